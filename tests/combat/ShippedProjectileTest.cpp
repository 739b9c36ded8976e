#include <gtest/gtest.h>

#include <cstdlib>

#include "combat/projectiles/ProjectileMotions.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/RenderResources.h"
#include "engine/res/Resources.h"
#include "tables/TableAsset.h"
#include "tables/TableProjectileData.h"
#include "tables/generated/TableAccess_TableProjectile.h"
#include "tests/support/EngineTest.h"

namespace {

class ShippedProjectileTest : public wvtest::EngineTest {};

bool IsKind(const BaseProjectile* p, ShootType type) {
  switch (type) {
    case ShootType::Direct:
      return dynamic_cast<const DirectProjectile*>(p) != nullptr;
    case ShootType::Guide:
      return dynamic_cast<const GuideProjectile*>(p) != nullptr;
    case ShootType::Arc:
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
  Tamborel::Table::TableCache::ResetAll();
  RegisterProjectileTemplates();
  const auto* rows = Tamborel::Table::TableAccess::GetTableProjectileDictionary();
  ASSERT_NE(rows, nullptr);
  int kinds = 0;
  for (const auto& [key, row] : *rows) {
    const engine::GameObjectTemplate* tmpl = engine::Templates::Find(row.prefab());
    ASSERT_NE(tmpl, nullptr) << key;
    engine::GameObject* instance = engine::Templates::Instantiate(*tmpl);
    const auto* projectile = instance->GetComponent<BaseProjectile>();
    ASSERT_NE(projectile, nullptr) << key;
    EXPECT_TRUE(IsKind(projectile, row.shootType())) << key;
    ++kinds;
  }
  EXPECT_GE(kinds, 5);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
  Tamborel::Table::TableCache::ResetAll();
  engine::Templates::Clear();
}
