#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "TestRig.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace {

using engine::AnimationState;
using engine::Skeleton;
using engine::TrackEntry;

constexpr float kEps = 1e-4f;

// Writes every notification of an entry as text: "start attack", "event shoot 7", "complete attack".
void Record(const std::shared_ptr<TrackEntry>& entry, std::vector<std::string>& log) {
  entry->Start().Add([&log](TrackEntry& e) { log.push_back("start " + e.animationName()); });
  entry->Complete().Add([&log](TrackEntry& e) { log.push_back("complete " + e.animationName()); });
  entry->End().Add([&log](TrackEntry& e) { log.push_back("end " + e.animationName()); });
  entry->EventFired().Add([&log](TrackEntry&, const engine::Event& ev) {
    log.push_back("event " + ev.name() + " " + std::to_string(ev.intValue));
  });
}

class AnimationStateTest : public ::testing::Test {
 protected:
  std::shared_ptr<engine::SkeletonData> data_ = skeletontest::LoadRig();
  Skeleton skeleton_{data_};
  AnimationState state_{data_};
  std::vector<std::string> log_;

  void Step(float delta) {
    state_.Update(delta);
    state_.Apply(skeleton_);
    skeleton_.UpdateWorldTransform();
  }
};

TEST_F(AnimationStateTest, EventsFireOnceAtTheirTimeWhateverTheSteps) {
  struct Case {
    const char* name;
    std::vector<float> steps;
    float stateScale = 1, entryScale = 1;
  };
  std::vector<float> frames(138, 1.0f / 60.0f);  // 2.3 s at 60 fps
  const Case cases[] = {
      {"60 fps", frames},
      {"one step over two loops", {2.3f}},
      {"steps landing on the keys", {0.25f, 0.75f, 1.0f, 0.3f}},
      {"steps just short of and past the keys", {0.2499f, 0.7502f, 0.9998f, 0.3001f}},
      {"state time scale 2", {0.3f, 0.5f, 0.35f}, 2.0f, 1.0f},
      {"entry time scale 0.5", {1.0f, 2.5f, 1.1f}, 1.0f, 0.5f},
  };
  const std::vector<std::string> expected = {"start attack",  "event shoot 7",   "event shoot 2",
                                             "event skill 0", "complete attack", "event shoot 7",
                                             "event shoot 2", "event skill 0",   "complete attack",
                                             "event shoot 7", "event shoot 2"};
  for (const Case& c : cases) {
    AnimationState state(data_);
    std::vector<std::string> log;
    state.SetTimeScale(c.stateScale);
    auto entry = state.SetAnimation(0, "attack", true);
    entry->SetTimeScale(c.entryScale);
    Record(entry, log);
    for (const float step : c.steps) state.Update(step);
    EXPECT_EQ(log, expected) << c.name;
    EXPECT_NEAR(entry->trackTime(), 2.3f, 1e-3f) << c.name;
  }
}

TEST_F(AnimationStateTest, ChangingTheTimeScaleMidwayFiresNothingTwice) {
  auto entry = state_.SetAnimation(0, "attack", false);
  Record(entry, log_);
  state_.Update(0.2f);
  entry->SetTimeScale(0.1f);
  state_.Update(0.4f);  // 0.24 s in: before the second key
  state_.SetTimeScale(0);
  state_.Update(5);  // frozen
  state_.SetTimeScale(1);
  entry->SetTimeScale(3);
  state_.Update(1);  // jumps past the end
  state_.Update(1);  // a finished single play completes once
  EXPECT_EQ(log_, (std::vector<std::string>{"start attack", "event shoot 7", "event shoot 2", "event skill 0",
                                            "complete attack"}));
  EXPECT_FLOAT_EQ(entry->animationTime(), 1.0f);
  EXPECT_EQ(state_.GetCurrent(0), entry);  // a single play holds its last pose
}

TEST_F(AnimationStateTest, CompleteOncePerLoop) {
  auto entry = state_.SetAnimation(0, "walk", true);
  int completes = 0;
  entry->Complete().Add([&](TrackEntry&) { ++completes; });
  for (int i = 0; i < 190; ++i) state_.Update(1.0f / 60.0f);  // 3.17 s of a 0.5 s loop
  EXPECT_EQ(completes, 6);
}

TEST_F(AnimationStateTest, ALoopsTimeWrapsAtEveryEnd) {
  // 0.5 s loop: its end is the next loop's start, in the first loop as in later ones.
  auto entry = state_.SetAnimation(0, "walk", true);
  for (const float trackTime : {0.0f, 0.2f, 0.4999999f, 0.5f, 0.7f, 1.0f, 123.45f}) {
    entry->SetTrackTime(trackTime);
    EXPECT_EQ(std::bit_cast<uint32_t>(entry->animationTime()),
              std::bit_cast<uint32_t>(std::fmod(trackTime, 0.5f)))
        << trackTime;
  }
}

// Steps whose stored sum rounds up onto the end still cross it: 0.04 s steps of a 0.6 s play reach
// 0.6000000015 unrounded, then 0.6 exactly when stored.
TEST_F(AnimationStateTest, ASinglePlayCompletesWhateverTheStepSize) {
  std::string error;
  const auto rig = engine::SkeletonData::Parse(
      R"({"name": "r", "bones": [{"name": "root"}], "events": {"hit": {}},
          "animations": {"bite": {"duration": 0.6, "events": [{"time": 0.3, "name": "hit"}]}}})",
      "rig", error);
  ASSERT_NE(rig, nullptr) << error;
  for (const float step : {0.04f, 1.0f / 60.0f * 2.4f, 0.1f, 0.03f, 1.0f / 60.0f, 0.07f}) {
    AnimationState state(rig);
    auto entry = state.SetAnimation(0, "bite", false);
    std::vector<std::string> log;
    Record(entry, log);
    for (int i = 0; i * step < 2.0f; ++i) state.Update(step);
    EXPECT_EQ(log, (std::vector<std::string>{"start bite", "event hit 0", "complete bite"})) << step;
  }
}

TEST_F(AnimationStateTest, EmptyAnimationMixesOutToTheSetupPoseAndClearsTheTrack) {
  auto lift = state_.SetAnimation(0, "lift", true);
  Record(lift, log_);
  Step(0.1f);
  EXPECT_NEAR(skeleton_.FindBone("hand")->y, 1.0f, kEps);
  auto empty = state_.SetEmptyAnimation(0, 0.5f);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->IsEmptyAnimation());
  Record(empty, log_);
  Step(0.25f);
  EXPECT_NEAR(skeleton_.FindBone("hand")->y, 0.5f, kEps);  // half way out
  EXPECT_EQ(state_.GetCurrent(0), empty);
  Step(0.3f);
  EXPECT_EQ(state_.GetCurrent(0), nullptr);
  EXPECT_NEAR(skeleton_.FindBone("hand")->y, 0.0f, kEps);
  EXPECT_EQ(log_, (std::vector<std::string>{"start lift", "complete lift", "start <empty>", "end lift",
                                            "end <empty>"}));

  // The game's 0.01 s mix: one frame later the track is empty.
  state_.SetAnimation(0, "lift", true);
  Step(1.0f / 60.0f);
  state_.SetEmptyAnimation(0, 0.01f);
  Step(1.0f / 60.0f);
  EXPECT_EQ(state_.GetCurrent(0), nullptr);
  EXPECT_NEAR(skeleton_.FindBone("hand")->y, 0.0f, kEps);
}

TEST_F(AnimationStateTest, AddQueuesAfterTheCurrentEntry) {
  auto walk = state_.SetAnimation(0, "walk", true);
  Record(walk, log_);
  state_.Update(0.3f);
  // Delay 0 on a loop: at the end of the loop in progress (0.5 s of track time).
  auto attack = state_.AddAnimation(0, "attack", false, 0);
  Record(attack, log_);
  EXPECT_FLOAT_EQ(attack->delay(), 0.5f);
  // A positive delay counts from the start of the entry before it.
  auto walkAgain = state_.AddAnimation(0, "walk", true, 0.3f);
  Record(walkAgain, log_);
  state_.Update(0.1f);
  EXPECT_EQ(state_.GetCurrent(0), walk);
  state_.Update(0.15f);
  ASSERT_EQ(state_.GetCurrent(0), attack);
  EXPECT_NEAR(attack->trackTime(), 0.05f, kEps);  // the overshoot carries over
  state_.Update(0.3f);
  EXPECT_EQ(state_.GetCurrent(0), walkAgain);
  EXPECT_NEAR(walkAgain->trackTime(), 0.05f, kEps);
  EXPECT_EQ(log_, (std::vector<std::string>{"start walk", "event shoot 7", "complete walk", "end walk",
                                            "start attack", "event shoot 7", "event shoot 2", "end attack",
                                            "start walk"}));

  // On an empty track a delay holds the entry back: nothing plays or fires until it has passed.
  AnimationState state(data_);
  auto late = state.AddAnimation(1, "attack", false, 0.2f);
  int shots = 0;
  late->EventFired().Add([&](TrackEntry&, const engine::Event&) { ++shots; });
  state.Update(0.15f);
  EXPECT_EQ(shots, 0);
  EXPECT_FLOAT_EQ(late->trackTime(), 0);
  state.Update(0.1f);
  EXPECT_EQ(shots, 1);
  EXPECT_NEAR(late->trackTime(), 0.05f, kEps);

  // Set drops what was queued: those entries never start.
  auto queued = state.AddAnimation(1, "walk", true, 0);
  state.SetAnimation(1, "lift", false);
  EXPECT_EQ(late->next(), nullptr);
  int queuedStarts = 0;
  queued->Start().Add([&](TrackEntry&) { ++queuedStarts; });
  state.Update(5);
  EXPECT_EQ(queuedStarts, 0);
  EXPECT_EQ(state.GetCurrent(1)->animationName(), "lift");
}

TEST_F(AnimationStateTest, AddEmptyQueuesAMixOutAfterTheEntry) {
  auto attack = state_.SetAnimation(0, "attack", false);
  Record(attack, log_);
  auto empty = state_.AddEmptyAnimation(0, 0.01f, 0);
  EXPECT_NEAR(empty->delay(), 0.99f, kEps);
  for (int i = 0; i < 70; ++i) Step(1.0f / 60.0f);
  EXPECT_EQ(state_.GetCurrent(0), nullptr);
  EXPECT_NEAR(skeleton_.FindBone("arm")->rotation, 90, kEps);
  EXPECT_EQ(log_.back(), "end attack");
  EXPECT_NE(std::find(log_.begin(), log_.end(), "complete attack"), log_.end());
}

TEST_F(AnimationStateTest, HandlersMayRemoveThemselvesAndOthersDuringTheirCall) {
  auto entry = state_.SetAnimation(0, "attack", true);
  int selfRemoving = 0, removedByOther = 0, steady = 0, addedLate = 0;
  engine::SkeletonCallbackId selfId = 0, victimId = 0;
  selfId = entry->EventFired().Add([&](TrackEntry& e, const engine::Event&) {
    ++selfRemoving;
    EXPECT_TRUE(e.EventFired().Remove(selfId));
    EXPECT_TRUE(e.EventFired().Remove(victimId));
    e.EventFired().Add([&](TrackEntry&, const engine::Event&) { ++addedLate; });
  });
  victimId = entry->EventFired().Add([&](TrackEntry&, const engine::Event&) { ++removedByOther; });
  entry->EventFired().Add([&](TrackEntry&, const engine::Event&) { ++steady; });
  state_.Update(0.5f);  // two events
  EXPECT_EQ(selfRemoving, 1);
  EXPECT_EQ(removedByOther, 0);  // removed before its turn in the same delivery
  EXPECT_EQ(steady, 2);
  EXPECT_EQ(addedLate, 1);  // not called for the event that added it
  EXPECT_FALSE(entry->EventFired().Remove(selfId));

  // A completion handler that replaces the animation (the attack loop) sees its new entry start.
  AnimationState state(data_);
  std::vector<std::string> log;
  auto first = state.SetAnimation(0, "walk", false);
  engine::SkeletonCallbackId onComplete = 0;
  onComplete = first->Complete().Add([&](TrackEntry& e) {
    e.Complete().Remove(onComplete);
    auto again = state.SetAnimation(0, "attack", false);
    Record(again, log);
  });
  state.Update(0.6f);
  EXPECT_EQ(log, (std::vector<std::string>{"start attack"}));
  EXPECT_EQ(state.GetCurrent(0)->animationName(), "attack");
  state.Update(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"start attack", "event shoot 7"}));
}

TEST_F(AnimationStateTest, MixingBlendsAndUnkeyedPropertiesReturnToSetup) {
  state_.SetDefaultMix(0.4f);
  state_.SetAnimation(0, "lift", true);
  Step(0.1f);
  auto attack = state_.SetAnimation(0, "attack", false);
  EXPECT_EQ(attack->mixingFrom()->animationName(), "lift");
  Step(0.2f);
  // Half way: the hand is half lifted, the arm half way between setup (90) and attack at 0.2 s (108).
  EXPECT_NEAR(skeleton_.FindBone("hand")->y, 0.5f, kEps);
  EXPECT_NEAR(skeleton_.FindBone("arm")->rotation, 99, kEps);
  Step(0.3f);
  EXPECT_EQ(attack->mixingFrom(), nullptr);
  EXPECT_NEAR(skeleton_.FindBone("hand")->y, 0.0f, kEps);
  EXPECT_NEAR(skeleton_.FindBone("arm")->rotation, 90 + 45, kEps);

  // With no mix the replaced animation's properties go straight back to the setup pose, while a
  // property that no animation keys keeps what the game set (the aim bone).
  state_.SetDefaultMix(0);
  skeleton_.FindBone("gun_point")->rotation = 33;
  state_.SetAnimation(0, "walk", true);
  Step(0.1f);
  EXPECT_NEAR(skeleton_.FindBone("arm")->rotation, 90, kEps);
  EXPECT_NEAR(skeleton_.FindBone("root")->x, 0.2f, kEps);
  EXPECT_FLOAT_EQ(skeleton_.FindBone("gun_point")->rotation, 33);
}

TEST_F(AnimationStateTest, TrackOneLaysOverTrackZero) {
  state_.SetAnimation(0, "walk", true);
  state_.SetAnimation(1, "lift", true);
  Step(0.25f);
  EXPECT_NEAR(skeleton_.FindBone("root")->x, 0.5f, kEps);
  EXPECT_NEAR(skeleton_.FindBone("hand")->y, 1.0f, kEps);
  state_.SetEmptyAnimation(1, 0.01f);
  Step(0.05f);
  EXPECT_EQ(state_.GetCurrent(1), nullptr);
  EXPECT_NEAR(skeleton_.FindBone("hand")->y, 0.0f, kEps);
  EXPECT_NEAR(skeleton_.FindBone("root")->x, 0.6f, kEps);

  // Slot timelines: colour and attachment, back to setup when the track clears.
  skeleton_.SetSkin("gun02");
  state_.SetAnimation(1, "pose", false);
  Step(0.01f);
  EXPECT_EQ(skeleton_.FindSlot("hand")->attachmentName(), "alt");
  EXPECT_EQ(skeleton_.FindSlot("hand")->color, engine::Color(0, 1, 0, 1));
  state_.ClearTrack(1);
  Step(0.01f);
  EXPECT_EQ(skeleton_.FindSlot("hand")->attachmentName(), "gun");
  EXPECT_EQ(skeleton_.FindSlot("hand")->color, engine::Color(1, 0, 0, 1));
}

TEST_F(AnimationStateTest, BadRequestsGiveNoEntry) {
  EXPECT_EQ(state_.SetAnimation(0, "fly", true), nullptr);
  EXPECT_EQ(state_.AddAnimation(0, "fly", true, 0), nullptr);
  EXPECT_EQ(state_.SetAnimation(AnimationState::kTrackCount, "walk", true), nullptr);
  EXPECT_EQ(state_.SetEmptyAnimation(-1, 0.01f), nullptr);
  EXPECT_EQ(state_.GetCurrent(99), nullptr);
  state_.Update(-1);  // negative and non-finite deltas do not run time backwards
  state_.Update(std::numeric_limits<float>::quiet_NaN());
}

}  // namespace
