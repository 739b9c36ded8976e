#include <gtest/gtest.h>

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
  progress->SetFillAmount(2.0f);
  EXPECT_EQ(progress->FillAmount(), 1.0f);
  progress->SetPosition({1.0f, 2.0f, 0.0f});
  EXPECT_EQ(progress->transform().position(), engine::Vector3(1.0f, 2.0f, 0.0f));
  progress->SetStar(3);
  EXPECT_EQ(progress->Star(), 3);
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
    const engine::Rect r = image->sprite()->rect();
    const auto& texture = *image->sprite()->texture();
    EXPECT_EQ(texture.GetPixel(static_cast<int>(r.x), static_cast<int>(r.y)).a, 0) << part << ": a corner";
    EXPECT_EQ(texture.GetPixel(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2)).a,
              255)
        << part << ": the centre";
  }
  engine::Templates::Clear();
}
