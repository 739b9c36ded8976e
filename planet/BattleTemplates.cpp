/*
 * Puts a battle's template registrations into one ordered call: RegisterPoolTemplates has to stay
 * ahead of the registrations that replace its plain views, because running it after them would put
 * the plain views back under those names.
 */
#include "planet/BattleTemplates.h"

#include "actors/BuildingTemplates.h"
#include "actors/HelperTemplates.h"
#include "actors/MonsterTemplates.h"
#include "actors/ShooterView.h"
#include "app/PoolTemplates.h"
#include "combat/effects/EffectTemplates.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "planet/MonsterSpawner.h"
#include "planet/ObjTemplates.h"
#include "ui/widgets/WorldUIProgress.h"

void RegisterBattleTemplates() {
  RegisterSpawnerTemplates();
  RegisterPoolTemplates();
  RegisterObjTemplates();
  RegisterEffectTemplates();
  RegisterWorldUIProgressTemplates();
  RegisterShooterTemplate();
  RegisterProjectileTemplates();
  RegisterMonsterTemplates();
  RegisterBuildingTemplates();
  RegisterHelperTemplates();
}
