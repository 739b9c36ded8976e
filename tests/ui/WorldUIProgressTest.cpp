#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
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
