/*
 * Sends the loading screen by name the messages its animation would raise, then reads back what
 * each graphic plays and whether EndAnim releases the scene loader. One test goes from activation
 * to the closing event; the other leaves that event out until the loader's wait times out with a
 * warning.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/res/Resources.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "tests/support/EngineTest.h"
#include "ui/screens/LoadingUI.h"

namespace {

class LoadingUITest : public wvtest::EngineTest {
 protected:
  engine::SkeletonGraphic* Graphic(const char* name) {
    auto* graphic = engine::GameObject::Create(name)->AddComponent<engine::SkeletonGraphic>();
    graphic->SetSkeletonData(engine::Resources::Load<engine::SkeletonData>("Skeleton/Shooter0001"));
    return graphic;
  }
  // Sums up track 0 as text such as "die once"; an empty track gives an empty string.
  static std::string Playing(engine::SkeletonGraphic* graphic) {
    const auto entry = graphic->animationState()->GetCurrent(0);
    return entry ? entry->animationName() + (entry->loop() ? " loop" : " once") : "";
  }
};

// Each event of the screen's own animation sets track 0 of its graphics, replacing what played there.
TEST_F(LoadingUITest, TheAnimationEventsDriveTheSceneAndTheLastOneReleasesTheLoader) {
  engine::SkeletonData::RegisterResourceLoader();
  engine::GameObject* screen = engine::GameObject::Create("LoadingUI");
  screen->SetActive(false);
  auto* loading = screen->AddComponent<LoadingUI>();
  engine::SkeletonGraphic* unit = Graphic("Unit");
  engine::SkeletonGraphic* weapon = Graphic("Weapon");
  engine::SkeletonGraphic* monster = Graphic("Monster");
  loading->UnitGraphic = unit;
  loading->WeaponGraphic = weapon;
  loading->MonsterGraphic = {monster};
  // Ending once before activation gives the next check its force: EndAnim has to fall back to
  // false, which a screen that had never ended could show without any reset.
  loading->OnAnimationEnd();
  screen->SetActive(true);  // shown again: the loader waits anew
  EXPECT_FALSE(loading->EndAnim());
  EXPECT_EQ(Playing(monster), "skill loop");

  // Rows list unit, weapon and monster, and build on one another: the monster keeps the "skill
  // loop" from activation until DeadMonster, which leaves the other two as OnAttackEnd set them.
  const std::vector<std::pair<const char*, std::vector<std::string>>> steps = {
      {"OnAttack", {"attack loop", "attack loop", "skill loop"}},
      {"OnAttackEnd", {"move loop", "idle loop", "skill loop"}},
      {"DeadMonster", {"move loop", "idle loop", "die once"}},
  };
  for (const auto& [event, playing] : steps) {
    screen->SendMessage(event, {});
    EXPECT_EQ((std::vector<std::string>{Playing(unit), Playing(weapon), Playing(monster)}), playing) << event;
  }
  loading->StartLanding();  // no capsule on this screen: skipped
  screen->SendMessage("OnAnimationEnd", {});
  EXPECT_TRUE(loading->EndAnim());
}

// A screen whose animation never reports its end holds the scene loader 10 s of real time, not for ever.
TEST_F(LoadingUITest, TheLoaderWaitsForTheEndEventAtMostTenSeconds) {
  auto* loading = engine::GameObject::Create("LoadingUI")->AddComponent<LoadingUI>();
  const engine::Ref<LoadingUI> screen = loading;
  bool waited = false, ended = true;
  // The coroutine reaches its captures through this lambda object, so the lambda is a named local
  // that outlives the wait, not a temporary.
  auto wait = [&]() -> engine::Task<> {
    ended = co_await SceneLoader::WaitUntilOrTimeout([screen] { return !screen || screen->EndAnim(); },
                                                     "the loading screen's animation", {});
    waited = true;
  };
  engine::Time::SetTimeScale(0);  // real time, whatever the game's time does
  wait().Forget();
  // The limit falls between the two runs at about 60 frames a second: 590 frames make some 9.8 s,
  // 610 some 10.2 s.
  RunFrames(590);
  EXPECT_FALSE(waited);
  RunFrames(20);
  EXPECT_TRUE(waited);
  EXPECT_FALSE(ended);
  EXPECT_TRUE(Logged(engine::LogType::Warning, "the loading screen's animation"));
}

}  // namespace
