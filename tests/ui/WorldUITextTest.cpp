/*
 * Takes an animated text from the world UI pool, lets its animation run out, and checks that it
 * went back to the pool by itself with its animator in the idle state.
 */
#include <gtest/gtest.h>

#include "app/PoolManager.h"
#include "app/PoolTemplates.h"
#include "app/UIManager.h"
#include "engine/anim/Animator.h"
#include "engine/ui/UIAnimatorBindings.h"
#include "tests/support/EngineTest.h"
#include "ui/widgets/WorldUITextAnim.h"

namespace {

class WorldUITextTest : public wvtest::EngineTest {};

TEST_F(WorldUITextTest, AnAnimatedTextBackInThePoolIsResetToIdle) {
  engine::RegisterUIAnimatorBindings();  // as the game's start-up does
  RegisterPoolTemplates();
  PoolManager::Instance()->Initialize().Forget();
  RunFrames(10);
  Pool* pool = PoolManager::WorldUIPool();
  ASSERT_NE(pool, nullptr);
  auto* text = pool->Get<WorldUITextAnim>("WorldUI_TextAnim", {});
  ASSERT_NE(text, nullptr);
  text->Play("damage");
  RunFrames(60);
  EXPECT_EQ(pool->ActiveCount(), 0u);
  const auto* animator = text->gameObject().GetComponent<engine::Animator>();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
  // The message is evaluated only when the expectation fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(Warnings().empty()) << Warnings().front();
}

}  // namespace
