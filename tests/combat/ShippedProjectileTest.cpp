/*
 * Checks the projectile tables under the directory in WV_CONTENT_DIR against the code that has to
 * serve them. One test builds an instance of the prefab in every Projectile row and compares its
 * class with the row's motion. The other walks from weapons, units, buildings and passives through
 * their skills and actions to the projectiles they fire. Both set the resource root before the
 * first table access and reset the shared table cache before and after use.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "combat/projectiles/ProjectileMotions.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/RenderResources.h"
#include "engine/res/Resources.h"
#include "tables/TableAsset.h"
#include "tables/TableBuildingStatData.h"
#include "tables/TablePassiveData.h"
#include "tables/TableProjectileData.h"
#include "tables/TableSkillActionData.h"
#include "tables/TableSkillData.h"
#include "tables/TableUnitStatData.h"
#include "tables/TableWeaponData.h"
#include "tables/generated/TableAccess_TableBuildingStat.h"
#include "tables/generated/TableAccess_TablePassive.h"
#include "tables/generated/TableAccess_TableProjectile.h"
#include "tables/generated/TableAccess_TableSkill.h"
#include "tables/generated/TableAccess_TableSkillAction.h"
#include "tables/generated/TableAccess_TableUnitStat.h"
#include "tables/generated/TableAccess_TableWeapon.h"
#include "tests/support/EngineTest.h"

namespace {

class ShippedProjectileTest : public wvtest::EngineTest {};

// Tells the motion by the component's class. A null pointer or a ShootType without a case here
// gives false, so a new motion needs its own case before its rows can pass.
bool IsKind(const BaseProjectile* p, ShootType type) {
  switch (type) {
    case ShootType::Direct:
      return dynamic_cast<const DirectProjectile*>(p) != nullptr;
    case ShootType::Guide:
      return dynamic_cast<const GuideProjectile*>(p) != nullptr;
    case ShootType::Arc:
      // A cast to a base class also succeeds for a derived one, so a bouncing projectile is ruled
      // out here and cannot pass for a plain arc.
      return dynamic_cast<const ArcProjectile*>(p) != nullptr &&
             dynamic_cast<const BounceProjectile*>(p) == nullptr;
    case ShootType::Bounce:
      return dynamic_cast<const BounceProjectile*>(p) != nullptr;
    case ShootType::Wobbling:
      return dynamic_cast<const WobblingProjectile*>(p) != nullptr;
    default:
      return false;
  }
}

}  // namespace

// Every shipped Projectile row names a registered template of the motion its row labels, whose
// sprite loads, and whose rows load without a report.
TEST_F(ShippedProjectileTest, EveryRowHasATemplateOfItsMotion) {
  const char* content = std::getenv("WV_CONTENT_DIR");
  ASSERT_NE(content, nullptr);
  engine::Resources::SetRoot(content);
  engine::RegisterRenderResourceLoaders();
  // Tables cached by an earlier test would hide the rows under the root just set.
  Tamborel::Table::TableCache::ResetAll();
  RegisterProjectileTemplates();
  const auto* rows = Tamborel::Table::TableAccess::GetTableProjectileDictionary();
  ASSERT_NE(rows, nullptr);
  int kinds = 0;
  for (const auto& [key, row] : *rows) {
    const engine::GameObjectTemplate* tmpl = engine::Templates::Find(row.prefab());
    ASSERT_NE(tmpl, nullptr) << key;
    // The motion is a component of the built object, so its class can only be checked on an
    // instance.
    engine::GameObject* instance = engine::Templates::Instantiate(*tmpl);
    const auto* projectile = instance->GetComponent<BaseProjectile>();
    ASSERT_NE(projectile, nullptr) << key;
    EXPECT_TRUE(IsKind(projectile, row.shootType())) << key;
    // Counts rows, not distinct motions. The lower bound below keeps an empty table from passing
    // with a loop that checked nothing.
    ++kinds;
  }
  EXPECT_GE(kinds, 5);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
  Tamborel::Table::TableCache::ResetAll();
  engine::Templates::Clear();
}

// Each motion is seen in play: following the skills that shipped weapons, units, buildings and
// passives cast (and the skills their projectiles carry), every motion is fired by one of them.
TEST_F(ShippedProjectileTest, EveryMotionIsFiredByAShippedWeaponOrSkill) {
  using namespace Tamborel::Table;
  const char* content = std::getenv("WV_CONTENT_DIR");
  ASSERT_NE(content, nullptr);
  engine::Resources::SetRoot(content);
  TableCache::ResetAll();
  // Work list of skill keys still to follow. Repeated and unknown keys may go in, as they are
  // dropped when taken out.
  std::vector<std::string> pending;
  for (const auto& [key, row] : *TableAccess::GetTableWeaponDictionary()) pending.push_back(row.skill());
  for (const auto& [key, row] : *TableAccess::GetTableUnitStatDictionary()) pending.push_back(row.skill());
  for (const auto& [key, row] : *TableAccess::GetTableBuildingStatDictionary())
    pending.push_back(row.skill());
  for (const auto& [key, row] : *TableAccess::GetTablePassiveDictionary()) pending.push_back(row.skill());
  std::set<std::string> seen;
  std::set<ShootType> fired;
  while (!pending.empty()) {
    // A copy, because pop_back destroys the element a reference would point to.
    const std::string key = pending.back();
    pending.pop_back();
    const TableSkillData* skill = TableAccess::GetTableSkillData(key);
    // The seen set ends the walk when a projectile carries a skill that leads back to itself.
    if (skill == nullptr || !seen.insert(key).second) continue;
    for (const std::string& actionKey : skill->actions()) {
      const TableSkillActionData* action = TableAccess::GetTableSkillActionData(actionKey);
      // Other action kinds use subKey for other tables, so it is read as a Projectile key only
      // here.
      if (action == nullptr || action->skillType() != SkillType::Projectile) continue;
      const TableProjectileData* projectile = TableAccess::GetTableProjectileData(action->subKey());
      ASSERT_NE(projectile, nullptr) << actionKey;
      fired.insert(projectile->shootType());
      // A skill carried by a projectile is followed too, so a motion fired only by such a skill
      // still counts.
      pending.push_back(projectile->skill());
    }
  }
  for (const ShootType type :
       {ShootType::Direct, ShootType::Guide, ShootType::Arc, ShootType::Bounce, ShootType::Wobbling})
    EXPECT_TRUE(fired.contains(type)) << "no shipped weapon or skill fires motion " << static_cast<int>(type);
  TableCache::ResetAll();
}
