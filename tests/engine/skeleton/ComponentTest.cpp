/*
 * Runs skeleton components inside the engine's frame loop and checks what a scene sees of them:
 * time, events, bone positions and drawn shapes. A component owns a skeleton and an animation
 * state built from shared data; a frame advances the state, which fires handlers and poses the
 * bones that followers and world-point queries read. Rebuilding or swapping the data replaces both
 * objects, so entries and bone references taken earlier stop working. One test also compares a rig
 * in view with one whose pose is left pending until something reads it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "TestRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::SkeletonAnimation;
using engine::TrackEntry;

class SkeletonComponentTest : public wvtest::EngineTest {
 protected:
  std::shared_ptr<engine::SkeletonData> data_ = skeletontest::LoadRig();
};

TEST_F(SkeletonComponentTest, UpdatesInTheAnimationPhaseAndFiresHandlers) {
  GameObject* unit = GameObject::Create("unit");
  auto* view = unit->AddComponent<SkeletonAnimation>();
  view->SetSkeletonData(data_);
  ASSERT_TRUE(view->valid());
  auto entry = view->animationState()->SetAnimation(0, "walk", true);
  int started = 0, shots = 0;
  entry->Start().Add([&](TrackEntry&) { ++started; });
  entry->EventFired().Add([&](TrackEntry&, const engine::Event&) { ++shots; });
  // Frames here last 1/60 s, so six of them make 0.1 s of the 0.5 s walk loop. That is enough to
  // pass its one early event and too short to reach the second loop.
  RunFrames(6);  // 0.1 s
  EXPECT_EQ(started, 1);
  EXPECT_EQ(shots, 1);
  EXPECT_NEAR(view->skeleton()->FindBone("root")->x, 0.2f, 1e-3f);
  // The component's time scale and the global one both slow it down.
  view->SetTimeScale(0.5f);
  // The two scales multiply: 0.5 * 0.5 = 0.25, so 24 frames (0.4 s) add 0.1 s and the track goes
  // from 0.1 to 0.2 s.
  engine::Time::SetTimeScale(0.5f);
  RunFrames(24);  // 0.4 s of frames, 0.1 s of animation
  EXPECT_NEAR(entry->trackTime(), 0.2f, 1e-3f);
  // A disabled component does not advance.
  view->SetEnabled(false);
  RunFrames(10);
  EXPECT_NEAR(entry->trackTime(), 0.2f, 1e-3f);
}

TEST_F(SkeletonComponentTest, ReinitialiseAndDataSwapDropTheOldEntriesHandlers) {
  GameObject* unit = GameObject::Create("unit");
  auto* view = unit->AddComponent<SkeletonAnimation>();
  view->SetSkeletonData(data_);
  int oldCalls = 0;
  auto old = view->animationState()->SetAnimation(0, "attack", true);
  old->EventFired().Add([&](TrackEntry&, const engine::Event&) { ++oldCalls; });
  // Listening to End as well shows that a rebuild discards the old entry silently instead of
  // ending it, since oldCalls must stay at zero.
  old->End().Add([&](TrackEntry&) { ++oldCalls; });
  // Both values differ from the setup pose (white, 90 degrees), so the checks after the forced
  // rebuild can tell a new skeleton from the old one.
  view->skeleton()->color = engine::Color::red();
  view->skeleton()->FindBone("arm")->rotation = 5;

  view->Initialize(false);  // already built for this data: nothing changes
  EXPECT_EQ(view->animationState()->GetCurrent(0), old);

  view->Initialize(true);
  EXPECT_EQ(view->animationState()->GetCurrent(0), nullptr);
  EXPECT_EQ(view->skeleton()->color, engine::Color::white());
  EXPECT_FLOAT_EQ(view->skeleton()->FindBone("arm")->rotation, 90);
  // Ninety frames are 1.5 s, longer than the 1 s attack, so an old entry that was still playing
  // would have fired its events by then.
  RunFrames(90);
  EXPECT_EQ(oldCalls, 0);

  // Swapping data from inside a handler: the delivery in progress stops, nothing else of the old
  // state fires, and the new data plays.
  auto second = view->animationState()->SetAnimation(0, "attack", true);
  auto other = skeletontest::LoadRig();
  int afterSwap = 0;
  // Registered before the counting handler on purpose: handlers run in order, so the swap happens
  // while the second one is still waiting for the same event. The Complete handler covers what
  // would have come later, at 1 s.
  second->EventFired().Add([&](TrackEntry&, const engine::Event&) { view->SetSkeletonData(other); });
  second->EventFired().Add([&](TrackEntry&, const engine::Event&) { ++afterSwap; });
  second->Complete().Add([&](TrackEntry&) { ++afterSwap; });
  RunFrames(90);
  EXPECT_EQ(afterSwap, 0);
  EXPECT_EQ(view->skeletonData(), other);
  EXPECT_EQ(view->skeleton()->dataPtr(), other);
  EXPECT_TRUE(view->animationState()->SetAnimation(0, "walk", true));
  RunFrames(1);

  // Null data is a valid request: it takes the component back to having no state at all, and the
  // frame that follows must cope with that.
  view->SetSkeletonData(nullptr);
  EXPECT_FALSE(view->valid());
  EXPECT_EQ(view->animationState(), nullptr);
  RunFrames(1);
}

TEST_F(SkeletonComponentTest, BoneWorldPointAndFollowerTrackTheMirroredRig) {
  GameObject* unit = GameObject::Create("unit");
  unit->transform().SetPosition({10, 5, 0});
  auto* view = unit->AddComponent<SkeletonAnimation>();
  view->SetSkeletonData(data_);
  GameObject* weapon = GameObject::Create("weapon");
  auto* follower = weapon->AddComponent<engine::BoneFollower>();
  follower->SetSkeleton(view);
  EXPECT_FALSE(follower->SetBone("missing"));
  ASSERT_TRUE(follower->SetBone("hand"));

  RunFrames(1);
  // The hand sits at (1, 2) in the rig's own space, so with the unit at (10, 5) it lands on (11,
  // 7). Mirroring negates the rig's x, which puts it at 10 - 1 = 9 further down.
  EXPECT_NEAR(weapon->transform().position().x, 11, 1e-4f);
  EXPECT_NEAR(weapon->transform().position().y, 7, 1e-4f);
  EXPECT_NEAR(weapon->transform().eulerAngles().z, 90, 1e-3f);

  view->skeleton()->scaleX = -1;  // faces the other way
  RunFrames(1);
  const engine::Vector3 gun = view->BoneWorldPoint(*view->skeleton()->FindBone("gun_point"));
  EXPECT_NEAR(gun.x, 9, 1e-4f);
  EXPECT_NEAR(gun.y, 7.5f, 1e-4f);
  EXPECT_NEAR(weapon->transform().position().x, 9, 1e-4f);
  // A rotation alone cannot express a mirror image, so the follower also flips its y scale.
  EXPECT_LT(weapon->transform().localScale().y, 0);

  // A rebuild is noticed: the follower looks its bone up again.
  view->Initialize(true);
  RunFrames(1);
  EXPECT_TRUE(follower->valid());
  EXPECT_NEAR(weapon->transform().position().x, 11, 1e-4f);

  // Primitives come out in world space.
  view->skeleton()->SetSkin("gun01");
  const auto shapes = view->BuildPrimitives();
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_NEAR(shapes[1].points[0].x, 11, 1e-4f);
  EXPECT_NEAR(shapes[1].points[0].y, 7, 1e-4f);

  engine::Object::DestroyImmediate(unit);
  RunFrames(1);  // a follower whose skeleton is gone stays put
  EXPECT_NEAR(weapon->transform().position().x, 11, 1e-4f);
}

// Two rigs playing the same tracks, one under the main camera and one far outside its view: the one
// out of view leaves its pose for later, yet fires the same events at the same frames and shows the
// same pose to whatever reads it (bones, a held bone, a mirroring set meanwhile), cross-fades included.
TEST_F(SkeletonComponentTest, ARigOutOfViewFiresOnTimeAndShowsTheSamePoseWhenRead) {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition({0, 0, -10});
  camera->AddComponent<engine::Camera>()->SetOrthographicSize(3);
  struct Rig {
    SkeletonAnimation* view;
    std::vector<std::string> events;
  };
  std::array<Rig, 2> rigs{};
  for (size_t i = 0; i < rigs.size(); ++i) {
    GameObject* unit = GameObject::Create(i == 0 ? "seen" : "unseen");
    // The units differ only in position. Bone values are compared in the rig's own space, so the
    // 100 units between them do not show up in the comparison.
    unit->transform().SetPosition({i == 0 ? 0.0f : 100.0f, 0, 0});
    rigs[i].view = unit->AddComponent<SkeletonAnimation>();
    rigs[i].view->SetSkeletonData(data_);
    engine::AnimationState& state = *rigs[i].view->animationState();
    state.SetDefaultMix(0.2f);
    // The handlers keep this reference for the rest of the test, which works because the array has
    // a fixed size and its elements never move.
    std::vector<std::string>& log = rigs[i].events;
    // The attack is queued 0.6 s after the walk starts and fades in over the default 0.2 s mix, so
    // a cross-fade runs from about frame 36 to frame 48.
    for (auto entry : {state.SetAnimation(0, "walk", true), state.AddAnimation(0, "attack", false, 0.6f),
                       state.SetAnimation(1, "pose", true)}) {
      entry->EventFired().Add([&log](TrackEntry& e, const engine::Event& ev) {
        // The frame number is part of the text, so equal logs mean equal timing as well as equal
        // order.
        log.push_back(e.animationName() + ":" + ev.name() + "@" + std::to_string(engine::Time::frameCount()));
      });
    }
  }
  const engine::BoneRef held = rigs[1].view->GetBoneRefByName("gun_point");
  ASSERT_TRUE(held);
  EXPECT_FALSE(rigs[1].view->GetBoneRefByName("missing"));

  auto expectSamePose = [&](int frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    const engine::Skeleton& seen = *rigs[0].view->skeleton();
    const engine::Skeleton& unseen = *rigs[1].view->skeleton();
    for (size_t b = 0; b < seen.bones().size(); ++b) {
      const engine::Bone& s = seen.bones()[b];
      const engine::Bone& u = unseen.bones()[b];
      // Exact comparison is intended: a pose worked out late has to give the same floats as one
      // worked out on every frame, not merely close ones.
      EXPECT_EQ(s.x, u.x);
      EXPECT_EQ(s.y, u.y);
      EXPECT_EQ(s.rotation, u.rotation);
      EXPECT_EQ(s.worldX(), u.worldX());
      EXPECT_EQ(s.worldY(), u.worldY());
      EXPECT_EQ(s.a(), u.a());
    }
    for (size_t k = 0; k < seen.slots().size(); ++k) {
      EXPECT_EQ(seen.slots()[k].color, unseen.slots()[k].color);
      EXPECT_EQ(seen.slots()[k].attachmentName(), unseen.slots()[k].attachmentName());
    }
  };
  bool leftForLater = false, mixedAtOnce = false;
  for (int frame = 1; frame <= 120; ++frame) {
    RunFrames(1);
    EXPECT_FALSE(rigs[0].view->posePending());
    // GetCurrent(0) is never null here: the walk loops until the attack takes over, and a single
    // play stays on the track holding its last pose.
    const bool mixing = rigs[1].view->animationState()->GetCurrent(0)->mixingFrom() != nullptr;
    // Sampled before anything below reads the skeleton, because a read completes the pose and
    // clears the flag.
    leftForLater |= rigs[1].view->posePending();
    mixedAtOnce |= mixing && !rigs[1].view->posePending();
    if (frame == 20) {
      // Turning round between updates moves no bone until the next update.
      for (Rig& rig : rigs) rig.view->SetSkeletonScale({-1, 1});
      EXPECT_TRUE(rigs[1].view->posePending());
      expectSamePose(frame);
    }
    // Reading only now and then leaves stretches of frames whose poses were never worked out, so
    // each read has to catch up over several updates at once.
    if (frame % 7 == 0) expectSamePose(frame);
    if (frame % 11 == 0) {
      // Going through the held reference is enough to bring the pose up to date; the next check
      // confirms that nothing is left pending.
      EXPECT_EQ(held.get()->worldX(), rigs[0].view->skeleton()->FindBone("gun_point")->worldX());
      EXPECT_FALSE(rigs[1].view->posePending());
    }
  }
  EXPECT_TRUE(leftForLater);
  // While a cross-fade runs the pose is applied at once even out of view, so the flag must have
  // been seen clear during the mix.
  EXPECT_TRUE(mixedAtOnce);
  EXPECT_FALSE(rigs[0].events.empty());
  EXPECT_EQ(rigs[0].events, rigs[1].events);

  // A rebuilt rig lets go of the bones handed out before.
  rigs[1].view->Initialize(true);
  EXPECT_EQ(held.get(), nullptr);
}

TEST_F(SkeletonComponentTest, UiSkeletonFollowsUnscaledTime) {
  GameObject* portrait = GameObject::Create("portrait");
  auto* graphic = portrait->AddComponent<engine::SkeletonGraphic>();
  graphic->SetSkeletonData(data_);
  auto entry = graphic->animationState()->SetAnimation(0, "walk", true);
  engine::Time::SetTimeScale(0);
  // With the global scale at zero these six frames still add 0.1 s, because the graphic runs on
  // unscaled time by default. Once that is turned off, the next six add nothing.
  RunFrames(6);
  EXPECT_NEAR(entry->trackTime(), 0.1f, 1e-3f);
  graphic->SetUnscaledTime(false);
  RunFrames(6);
  EXPECT_NEAR(entry->trackTime(), 0.1f, 1e-3f);
}

}  // namespace
