/*
 * Checks the shipped rigs themselves rather than the animation code: that they contain the names
 * the units rely on, that no pose extends past the reach used for culling, and that the shooter
 * still draws as recorded. Rigs are loaded through the resource system by name, so the fixture
 * registers the skeleton loader first. The reach test poses skeletons by hand, while the image
 * test builds a scene of components and reads back an offscreen frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/res/Resources.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonPrimitives.h"
#include "tests/support/EngineTest.h"
#include "tests/support/golden/GoldenImage.h"

namespace {

using engine::SkeletonData;

class RigTest : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Has to happen before the first call to Rig, which asks Resources for a SkeletonData.
    SkeletonData::RegisterResourceLoader();
  }
  static std::shared_ptr<SkeletonData> Rig(const char* name) {
    auto data = engine::Resources::Load<SkeletonData>(std::string("Skeleton/") + name);
    // A fatal ASSERT needs a function returning void, so a failed load is only recorded here and
    // null is returned. Callers have to check the result before using it.
    EXPECT_TRUE(data) << name;
    return data;
  }
};

TEST_F(RigTest, RigsHaveWhatTheUnitsPlay) {
  struct Need {
    const char* rig;
    std::vector<const char*> animations, bones, events, skins;
  };
  // An empty list asks for nothing: its loop below simply runs zero times.
  const Need needs[] = {
      {"shooter",
       {"idle", "move", "attack", "attack_up", "attack_down", "skill", "die", "reload"},
       {"aim", "gun_point", "gun"},
       {"shoot", "skill"},
       {}},
      {"weapon",
       {"idle", "attack"},
       {"gun_point"},
       {},
       {"gun00", "Smg", "Rifle", "Shotgun", "Sniper", "Launcher", "Laser"}},
      {"monster", {"idle", "move", "attack", "die"}, {"gun_point"}, {}, {}},
  };
  for (const Need& need : needs) {
    const auto data = Rig(need.rig);
    ASSERT_TRUE(data);
    for (const char* a : need.animations) EXPECT_TRUE(data->FindAnimation(a)) << need.rig << " " << a;
    for (const char* b : need.bones) EXPECT_TRUE(data->FindBone(b)) << need.rig << " " << b;
    for (const char* e : need.events) EXPECT_TRUE(data->FindEvent(e)) << need.rig << " " << e;
    for (const char* s : need.skins) EXPECT_TRUE(data->FindSkin(s)) << need.rig << " " << s;
    // Every attack shoots at least once; the skill casts at its "skill" event.
    for (const engine::Animation& a : data->animations()) {
      // The substring match also takes in attack_up and attack_down. The weapon rig is exempt
      // because its attack is not required to carry events; the body's animation supplies the
      // shot.
      if (a.name.find("attack") != std::string::npos && std::string(need.rig) != "weapon") {
        EXPECT_FALSE(a.events.empty()) << need.rig << " " << a.name;
      }
    }
  }
  const auto shooter = Rig("shooter");
  const engine::Animation* skill = shooter->FindAnimation("skill");
  ASSERT_EQ(skill->events.size(), 1u);
  EXPECT_EQ(skill->events[0].name(), "skill");
  EXPECT_TRUE(Errors().empty());
}

// The shooter with the standard carbine in three poses (idle, the shot's muzzle flash, dead), drawn offscreen
// by the render system the way the game draws it.
// What culls a skeleton out of view must never cull one that shows: every pose of every animation of
// every shipped rig, with every skin, stays within the reach its data gives.
TEST_F(RigTest, EveryPoseOfEveryShippedRigStaysWithinItsReach) {
  const char* content = std::getenv("WV_CONTENT_DIR");
  // Stops the test when the variable is unset, before a path is built from a null pointer.
  ASSERT_NE(content, nullptr);
  int rigs = 0;
  for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(content) / "Skeleton")) {
    if (file.path().extension() != ".json") continue;
    // The resource name is the file name without its extension: shooter.json is loaded as
    // "Skeleton/shooter".
    const auto data = Rig(file.path().stem().string().c_str());
    if (!data) continue;
    ++rigs;
    for (const engine::Skin& skin : data->skins()) {
      for (const engine::Animation& animation : data->animations()) {
        // A new skeleton and state for each pair of skin and animation keep one pose from leaking
        // into the next measurement.
        engine::Skeleton skeleton(data);
        skeleton.SetSkin(skin.name);
        engine::AnimationState state(data);
        state.SetAnimation(0, animation, true);
        // Forty steps span the whole animation, so a 0.6 s one is sampled every 0.015 s. The 0.1 s
        // floor keeps the step above zero for an animation of no length.
        const float step = std::max(animation.duration, 0.1f) / 40.0f;
        for (int i = 0; i <= 40; ++i) {
          // The first pass advances by nothing, so the pose at time zero is measured too, giving
          // 41 samples in total.
          state.Update(i == 0 ? 0.0f : step);
          state.Apply(skeleton);
          skeleton.UpdateWorldTransform();
          std::vector<engine::SkeletonPrimitive> shapes;
          engine::BuildSkeletonPrimitives(skeleton, {}, {}, shapes);
          // A point counts with its distance from the skeleton's origin plus the shape's radius
          // and line width, since a thick shape shows beyond its points. The small tolerance
          // absorbs float rounding.
          for (const engine::SkeletonPrimitive& shape : shapes)
            for (const engine::Vector2 p : shape.points)
              EXPECT_LE(std::hypot(p.x, p.y) + shape.radius + shape.width, data->poseReach() + 1e-3f)
                  << data->name() << " " << skin.name << " " << animation.name << " at " << i * step;
        }
      }
    }
  }
  // Guards against passing without having measured anything, for example when the folder holds no
  // rigs or they fail to load.
  EXPECT_GT(rigs, 10);
}

TEST_F(RigTest, ShooterInThreePosesMatchesTheGoldenImage) {
  std::string error;
  auto device = engine::SdlRenderDevice::CreateOffscreen(300, 120, &error);
  ASSERT_TRUE(device) << error;
  engine::RenderSystem::Get().SetDevice(std::move(device));
  auto* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform().SetPosition({0, 0.55f, -10});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(0.75f);
  camera->SetBackgroundColor(engine::Color(0.78f, 0.82f, 0.74f, 1));

  const auto body = Rig("shooter");
  const auto weaponData = Rig("weapon");
  ASSERT_TRUE(body && weaponData);
  // These three arrays are read by the same index: the attack, for instance, is shown at 0.07 s
  // and stands at x = 0.15.
  const char* poses[] = {"idle", "attack", "die"};
  const float times[] = {0.3f, 0.07f, 0.8f};
  const float xs[] = {-1.0f, 0.15f, 0.8f};
  for (int i = 0; i < 3; ++i) {
    auto* unit = engine::GameObject::Create(poses[i]);
    unit->transform().SetPosition({xs[i], 0, 0});
    auto* view = unit->AddComponent<engine::SkeletonAnimation>();
    view->SetSkeletonData(body);
    view->SetSortingOrder(20);
    auto* weaponObject = engine::GameObject::Create("weapon");
    auto* weapon = weaponObject->AddComponent<engine::SkeletonAnimation>();
    weapon->SetSkeletonData(weaponData);
    weapon->SetSortingOrder(19);           // under the body: the hand closes over the grip
    weapon->skeleton()->SetSkin("gun00");  // the skin that fires from the rig's own muzzle
    // Comes after SetSkin so that the slots start from their setup state with the chosen skin
    // already in place.
    weapon->skeleton()->SetSlotsToSetupPose();
    auto* follower = weaponObject->AddComponent<engine::BoneFollower>();
    follower->SetSkeleton(view);
    ASSERT_TRUE(follower->SetBone("gun"));
    auto entry = view->animationState()->SetAnimation(0, poses[i], false);
    ASSERT_TRUE(entry);
    // Jumps straight to the wanted moment instead of running frames up to it, so the pose does not
    // depend on frame length.
    entry->SetTrackTime(times[i]);
    if (std::string(poses[i]) == "attack") {
      // The weapon has an attack animation of its own, set to the same moment as the body's so
      // that the two match in the picture.
      weapon->animationState()->SetAnimation(0, "attack", false)->SetTrackTime(times[i]);
    } else if (std::string(poses[i]) == "die") {
      weaponObject->SetActive(false);  // the view hides the weapon of a dead unit
    }
  }
  // Skeleton animations follow scaled time, so at zero the tracks stay where SetTrackTime put them
  // while the frames below still pose, follow and draw.
  engine::Time::SetTimeScale(0);  // hold the poses
  RunFrames(2);
  const auto frame = engine::RenderSystem::Get().device().ReadPixels();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(wvtest::MatchesGolden(*frame, "skeleton_shooter_poses"));
}

}  // namespace
