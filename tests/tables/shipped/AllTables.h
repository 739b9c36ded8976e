#pragma once
// Every table of the game, for code that loads them all.
#define WV_ALL_TABLES(X)                                                                                   \
  X(TableAbility)                                                                                          \
  X(TableArtifact) X(TableArtifactGroup) X(TableArtifactStat) X(TableBuilding) X(TableBuildingStat)        \
      X(TableCapsule) X(TableCapsuleGroup) X(TableCharacter) X(TableConditionStat) X(TableContent)         \
          X(TableCost) X(TableDefine) X(TableDrawItem) X(TableDrawRule) X(TableDropItem) X(TableEffect)    \
              X(TableExp) X(TableGrowth) X(TableItem) X(TableLevel) X(TableLocalize) X(TableMasterLevel)   \
                  X(TablePECGroup) X(TablePassive) X(TablePlanet) X(TablePlanetDft) X(TablePlanetEvent)    \
                      X(TablePlanetEventAction) X(TablePlanetEventCondition) X(TablePlanetEventGroup)      \
                          X(TablePlanetGroup) X(TablePlanetPatrol) X(TablePlanetRule) X(TablePlanetWave)   \
                              X(TableProjectile) X(TableProjectileStat) X(TableQuest) X(TableRange)        \
                                  X(TableShop) X(TableSkill) X(TableSkillAction) X(TableSkillCondition)    \
                                      X(TableSkillExtension) X(TableSkillStat) X(TableSound)               \
                                          X(TableSpawnGroup) X(TableSpawnPack) X(TableStarUp) X(TableStat) \
                                              X(TableStatGroup) X(TableTarget) X(TableTargetStat)          \
                                                  X(TableUnit) X(TableUnitStat) X(TableUpgrade)            \
                                                      X(TableUpgradeGroup) X(TableWeapon)                  \
                                                          X(TableWeaponPivot)
