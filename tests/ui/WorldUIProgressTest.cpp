/*
 * Builds the world-space progress widgets from their registered templates and checks what a player
 * would see: the fill, the position, the star badge's sprite and the round shape of the reload
 * circle. Each test registers the templates before looking one up and clears the shared registry
 * at its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/ResourceManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "tests/support/EngineTest.h"
#include "ui/widgets/WorldUIProgress.h"

using WorldUIProgressTest = wvtest::EngineTest;

TEST_F(WorldUIProgressTest, BarsFillMoveAndShowStars) {
  RegisterWorldUIProgressTemplates();
  const auto* bar = engine::Templates::Find("WorldUI_ProgressBar_Star");
  ASSERT_NE(bar, nullptr);
  auto* progress = engine::Templates::Instantiate(*bar, {})->GetComponent<WorldUIProgressStar>();
  ASSERT_NE(progress, nullptr);
  progress->SetFillAmount(0.25f);
  EXPECT_EQ(progress->FillAmount(), 0.25f);
  // An overfull amount is cut to a full bar: 2.0 reads back as 1.0.
  progress->SetFillAmount(2.0f);
  EXPECT_EQ(progress->FillAmount(), 1.0f);
  progress->SetPosition({1.0f, 2.0f, 0.0f});
  EXPECT_EQ(progress->transform().position(), engine::Vector3(1.0f, 2.0f, 0.0f));
  engine::Templates::Clear();
}

TEST_F(WorldUIProgressTest, TheStarBadgeHasASpriteForOneToThreeStarsAndTheEmptyOneOtherwise) {
  auto* resources = engine::GameObject::Create("Resources")->AddComponent<ResourceManager>();
  resources->LoadSceneData();
  resources->Initialize().Forget();
  // Initialize runs as a task nobody awaits, so frames have to pass for it to make progress before
  // the badge asks for its sprites.
  RunFrames(5);
  RegisterWorldUIProgressTemplates();
  auto* progress =
      engine::Templates::InstantiateByName("WorldUI_ProgressBar_Star")->GetComponent<WorldUIProgressStar>();
  ASSERT_NE(progress, nullptr);
  const std::string empty = ResourceManager::StarName(0);
  // The values 4 and -1 lie just outside the range of badges: Star still returns them unchanged,
  // while the image falls back to the same sprite as zero stars.
  const std::vector<std::pair<int, std::string>> cases = {
      {0, empty}, {1, "ui_wittle_05"}, {2, "ui_wittle_06"}, {3, "ui_wittle_07"}, {4, empty}, {-1, empty}};
  for (const auto& [star, sprite] : cases) {
    progress->SetStar(star);
    EXPECT_EQ(progress->Star(), star);
    ASSERT_NE(progress->StarImg->sprite(), nullptr) << star;
    EXPECT_EQ(progress->StarImg->sprite()->name(), sprite) << star;
  }
  engine::Templates::Clear();
}

TEST_F(WorldUIProgressTest, TheReloadCircleIsRoundNotASquare) {
  RegisterWorldUIProgressTemplates();
  const auto* circle = engine::Templates::Find("WorldUI_ProgressCircle");
  ASSERT_NE(circle, nullptr);
  engine::GameObject* root = engine::Templates::Instantiate(*circle, {});
  for (const char* part : {"Track", "Fill"}) {
    engine::Transform* child = root->transform().Find(part);
    ASSERT_NE(child, nullptr) << part;
    const auto* image = child->gameObject().GetComponent<engine::Image>();
    ASSERT_TRUE(image->sprite() && image->sprite()->texture()) << part << " is drawn without a texture";
    // Pixels are looked up relative to the sprite's own rect, since a sprite may cover only part
    // of its texture. A round shape leaves the rect's corner fully transparent (alpha 0) and its
    // centre opaque (255); a plain square would fail at the corner.
    const engine::Rect r = image->sprite()->rect();
    const auto& texture = *image->sprite()->texture();
    EXPECT_EQ(texture.GetPixel(static_cast<int>(r.x), static_cast<int>(r.y)).a, 0) << part << ": a corner";
    EXPECT_EQ(texture.GetPixel(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2)).a,
              255)
        << part << ": the centre";
  }
  engine::Templates::Clear();
}
