// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/TableRegistry.h"

#include "tables/generated/TableAbility.h"
#include "tables/generated/TableArtifact.h"
#include "tables/generated/TableArtifactGroup.h"
#include "tables/generated/TableArtifactStat.h"
#include "tables/generated/TableBuilding.h"
#include "tables/generated/TableBuildingStat.h"
#include "tables/generated/TableCapsule.h"
#include "tables/generated/TableCapsuleGroup.h"
#include "tables/generated/TableCharacter.h"
#include "tables/generated/TableConditionStat.h"
#include "tables/generated/TableContent.h"
#include "tables/generated/TableCost.h"
#include "tables/generated/TableDefine.h"
#include "tables/generated/TableDrawItem.h"
#include "tables/generated/TableDrawRule.h"
#include "tables/generated/TableDropItem.h"
#include "tables/generated/TableEffect.h"
#include "tables/generated/TableExp.h"
#include "tables/generated/TableGrowth.h"
#include "tables/generated/TableItem.h"
#include "tables/generated/TableLevel.h"
#include "tables/generated/TableLocalize.h"
#include "tables/generated/TableMasterLevel.h"
#include "tables/generated/TablePECGroup.h"
#include "tables/generated/TablePassive.h"
#include "tables/generated/TablePlanet.h"
#include "tables/generated/TablePlanetDft.h"
#include "tables/generated/TablePlanetEvent.h"
#include "tables/generated/TablePlanetEventAction.h"
#include "tables/generated/TablePlanetEventCondition.h"
#include "tables/generated/TablePlanetEventGroup.h"
#include "tables/generated/TablePlanetGroup.h"
#include "tables/generated/TablePlanetPatrol.h"
#include "tables/generated/TablePlanetRule.h"
#include "tables/generated/TablePlanetWave.h"
#include "tables/generated/TableProjectile.h"
#include "tables/generated/TableProjectileStat.h"
#include "tables/generated/TableQuest.h"
#include "tables/generated/TableRange.h"
#include "tables/generated/TableShop.h"
#include "tables/generated/TableSkill.h"
#include "tables/generated/TableSkillAction.h"
#include "tables/generated/TableSkillCondition.h"
#include "tables/generated/TableSkillExtension.h"
#include "tables/generated/TableSkillStat.h"
#include "tables/generated/TableSound.h"
#include "tables/generated/TableSpawnGroup.h"
#include "tables/generated/TableSpawnPack.h"
#include "tables/generated/TableStarUp.h"
#include "tables/generated/TableStat.h"
#include "tables/generated/TableStatGroup.h"
#include "tables/generated/TableTarget.h"
#include "tables/generated/TableTargetStat.h"
#include "tables/generated/TableUnit.h"
#include "tables/generated/TableUnitStat.h"
#include "tables/generated/TableUpgrade.h"
#include "tables/generated/TableUpgradeGroup.h"
#include "tables/generated/TableWeapon.h"
#include "tables/generated/TableWeaponPivot.h"

namespace Tamborel::Table {
    // Lists the generated tables in one fixed array, so that a caller can walk them without naming
    // their classes. A row pairs a sheet name and a class name with a factory, and calling the
    // factory yields a new table behind an ITable pointer. Listing creates no table: that happens
    // when a caller runs a row's create. In the rows the class name is "Table" plus the sheet
    // name, as in "Quest" and "TableQuest", and the class built is the one named. A new table
    // needs both its include and its row here.
    std::span<const TableRegistration> TableRegistry() {
        // Static, because the returned span only points at the rows: a plain local array would be
        // gone once the function returns. It is set up once, on the first call. The lambdas
        // capture nothing, which lets them convert to the plain function pointer in create; a
        // capture would not compile. Their spelled-out return type is needed too, since
        // make_unique gives a pointer to the concrete class and the function pointer type must
        // match exactly. Rows are sorted by character code, capitals before small letters, so
        // "PECGroup" comes before "Passive" ('E' is 69, 'a' is 97).
        static const TableRegistration kTables[] = {
            {"Ability", "TableAbility", []() -> std::unique_ptr<ITable> { return std::make_unique<TableAbility>(); }},
            {"Artifact", "TableArtifact", []() -> std::unique_ptr<ITable> { return std::make_unique<TableArtifact>(); }},
            {"ArtifactGroup", "TableArtifactGroup", []() -> std::unique_ptr<ITable> { return std::make_unique<TableArtifactGroup>(); }},
            {"ArtifactStat", "TableArtifactStat", []() -> std::unique_ptr<ITable> { return std::make_unique<TableArtifactStat>(); }},
            {"Building", "TableBuilding", []() -> std::unique_ptr<ITable> { return std::make_unique<TableBuilding>(); }},
            {"BuildingStat", "TableBuildingStat", []() -> std::unique_ptr<ITable> { return std::make_unique<TableBuildingStat>(); }},
            {"Capsule", "TableCapsule", []() -> std::unique_ptr<ITable> { return std::make_unique<TableCapsule>(); }},
            {"CapsuleGroup", "TableCapsuleGroup", []() -> std::unique_ptr<ITable> { return std::make_unique<TableCapsuleGroup>(); }},
            {"Character", "TableCharacter", []() -> std::unique_ptr<ITable> { return std::make_unique<TableCharacter>(); }},
            {"ConditionStat", "TableConditionStat", []() -> std::unique_ptr<ITable> { return std::make_unique<TableConditionStat>(); }},
            {"Content", "TableContent", []() -> std::unique_ptr<ITable> { return std::make_unique<TableContent>(); }},
            {"Cost", "TableCost", []() -> std::unique_ptr<ITable> { return std::make_unique<TableCost>(); }},
            {"Define", "TableDefine", []() -> std::unique_ptr<ITable> { return std::make_unique<TableDefine>(); }},
            {"DrawItem", "TableDrawItem", []() -> std::unique_ptr<ITable> { return std::make_unique<TableDrawItem>(); }},
            {"DrawRule", "TableDrawRule", []() -> std::unique_ptr<ITable> { return std::make_unique<TableDrawRule>(); }},
            {"DropItem", "TableDropItem", []() -> std::unique_ptr<ITable> { return std::make_unique<TableDropItem>(); }},
            {"Effect", "TableEffect", []() -> std::unique_ptr<ITable> { return std::make_unique<TableEffect>(); }},
            {"Exp", "TableExp", []() -> std::unique_ptr<ITable> { return std::make_unique<TableExp>(); }},
            {"Growth", "TableGrowth", []() -> std::unique_ptr<ITable> { return std::make_unique<TableGrowth>(); }},
            {"Item", "TableItem", []() -> std::unique_ptr<ITable> { return std::make_unique<TableItem>(); }},
            {"Level", "TableLevel", []() -> std::unique_ptr<ITable> { return std::make_unique<TableLevel>(); }},
            {"Localize", "TableLocalize", []() -> std::unique_ptr<ITable> { return std::make_unique<TableLocalize>(); }},
            {"MasterLevel", "TableMasterLevel", []() -> std::unique_ptr<ITable> { return std::make_unique<TableMasterLevel>(); }},
            {"PECGroup", "TablePECGroup", []() -> std::unique_ptr<ITable> { return std::make_unique<TablePECGroup>(); }},
            {"Passive", "TablePassive", []() -> std::unique_ptr<ITable> { return std::make_unique<TablePassive>(); }},
            {"Planet", "TablePlanet", []() -> std::unique_ptr<ITable> { return std::make_unique<TablePlanet>(); }},
            {"PlanetDft", "TablePlanetDft", []() -> std::unique_ptr<ITable> { return std::make_unique<TablePlanetDft>(); }},
            {"PlanetEvent", "TablePlanetEvent", []() -> std::unique_ptr<ITable> { return std::make_unique<TablePlanetEvent>(); }},
            {"PlanetEventAction", "TablePlanetEventAction", []() -> std::unique_ptr<ITable> { return std::make_unique<TablePlanetEventAction>(); }},
            {"PlanetEventCondition", "TablePlanetEventCondition", []() -> std::unique_ptr<ITable> { return std::make_unique<TablePlanetEventCondition>(); }},
            {"PlanetEventGroup", "TablePlanetEventGroup", []() -> std::unique_ptr<ITable> { return std::make_unique<TablePlanetEventGroup>(); }},
            {"PlanetGroup", "TablePlanetGroup", []() -> std::unique_ptr<ITable> { return std::make_unique<TablePlanetGroup>(); }},
            {"PlanetPatrol", "TablePlanetPatrol", []() -> std::unique_ptr<ITable> { return std::make_unique<TablePlanetPatrol>(); }},
            {"PlanetRule", "TablePlanetRule", []() -> std::unique_ptr<ITable> { return std::make_unique<TablePlanetRule>(); }},
            {"PlanetWave", "TablePlanetWave", []() -> std::unique_ptr<ITable> { return std::make_unique<TablePlanetWave>(); }},
            {"Projectile", "TableProjectile", []() -> std::unique_ptr<ITable> { return std::make_unique<TableProjectile>(); }},
            {"ProjectileStat", "TableProjectileStat", []() -> std::unique_ptr<ITable> { return std::make_unique<TableProjectileStat>(); }},
            {"Quest", "TableQuest", []() -> std::unique_ptr<ITable> { return std::make_unique<TableQuest>(); }},
            {"Range", "TableRange", []() -> std::unique_ptr<ITable> { return std::make_unique<TableRange>(); }},
            {"Shop", "TableShop", []() -> std::unique_ptr<ITable> { return std::make_unique<TableShop>(); }},
            {"Skill", "TableSkill", []() -> std::unique_ptr<ITable> { return std::make_unique<TableSkill>(); }},
            {"SkillAction", "TableSkillAction", []() -> std::unique_ptr<ITable> { return std::make_unique<TableSkillAction>(); }},
            {"SkillCondition", "TableSkillCondition", []() -> std::unique_ptr<ITable> { return std::make_unique<TableSkillCondition>(); }},
            {"SkillExtension", "TableSkillExtension", []() -> std::unique_ptr<ITable> { return std::make_unique<TableSkillExtension>(); }},
            {"SkillStat", "TableSkillStat", []() -> std::unique_ptr<ITable> { return std::make_unique<TableSkillStat>(); }},
            {"Sound", "TableSound", []() -> std::unique_ptr<ITable> { return std::make_unique<TableSound>(); }},
            {"SpawnGroup", "TableSpawnGroup", []() -> std::unique_ptr<ITable> { return std::make_unique<TableSpawnGroup>(); }},
            {"SpawnPack", "TableSpawnPack", []() -> std::unique_ptr<ITable> { return std::make_unique<TableSpawnPack>(); }},
            {"StarUp", "TableStarUp", []() -> std::unique_ptr<ITable> { return std::make_unique<TableStarUp>(); }},
            {"Stat", "TableStat", []() -> std::unique_ptr<ITable> { return std::make_unique<TableStat>(); }},
            {"StatGroup", "TableStatGroup", []() -> std::unique_ptr<ITable> { return std::make_unique<TableStatGroup>(); }},
            {"Target", "TableTarget", []() -> std::unique_ptr<ITable> { return std::make_unique<TableTarget>(); }},
            {"TargetStat", "TableTargetStat", []() -> std::unique_ptr<ITable> { return std::make_unique<TableTargetStat>(); }},
            {"Unit", "TableUnit", []() -> std::unique_ptr<ITable> { return std::make_unique<TableUnit>(); }},
            {"UnitStat", "TableUnitStat", []() -> std::unique_ptr<ITable> { return std::make_unique<TableUnitStat>(); }},
            {"Upgrade", "TableUpgrade", []() -> std::unique_ptr<ITable> { return std::make_unique<TableUpgrade>(); }},
            {"UpgradeGroup", "TableUpgradeGroup", []() -> std::unique_ptr<ITable> { return std::make_unique<TableUpgradeGroup>(); }},
            {"Weapon", "TableWeapon", []() -> std::unique_ptr<ITable> { return std::make_unique<TableWeapon>(); }},
            {"WeaponPivot", "TableWeaponPivot", []() -> std::unique_ptr<ITable> { return std::make_unique<TableWeaponPivot>(); }},
        };
        // The span takes its length from the array type, so a row added or removed above changes
        // the size with no count to update: the present 59 rows give a span of size 59. Callers
        // share these same rows on each call and may keep the span until the program's statics are
        // destroyed. The rows are const, so they cannot be changed through it. A table made by a
        // row's create is different: it belongs to the caller through the unique_ptr, and a second
        // call of the same factory gives a second, separate table.
        return kTables;
    }
}  // namespace Tamborel::Table
