/*
 * Steps a fixed 60 fps clock and compares animated values with numbers worked out by hand. Ease
 * curves and punch offsets are checked as plain functions of normalized time; the other tests
 * create tweens or sequences, run frames, and look at values, callbacks and handles. Tweens write
 * through references to a test's locals or into transforms, so those locals have to outlive the
 * frames being run. A time scale set in a test stays until it is set again, and tweens not
 * switched to unscaled time stand still while it is 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/task/Task.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Tweens;
using engine::Vector3;

// For values computed in one go; values reached by summing many frame steps are compared with
// wider bounds such as 1e-3.
constexpr float kTol = 1e-4f;

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

TEST(EaseCurves, ValuesAtGivenTimes) {
  // The numbers follow from the closed forms. InExpo at 0.5 is 2^(10 * 0.5 - 10) = 2^-5 = 0.03125,
  // InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2, and InOutCubic at 0.75 is 1 - 0.5^3 / 2 = 0.9375.
  // The first arc of OutBounce is 7.5625 * t^2, which reaches 1 at t = 1 / 2.75.
  const EaseCase cases[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::InSine, 0.5f, 1.0f - std::cos(3.14159265f / 4.0f)},
      {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4.0f)},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::Unset, 0.5f, 0.75f},  // the default curve is OutQuad
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InCirc, 0.6f, 0.2f},
      {Ease::OutCirc, 0.4f, 0.8f},
      {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},  // dips below 0
      {Ease::OutBack, 0.5f, 1.0f - (2.70158f * 0.125f - 1.70158f * 0.25f)},
      {Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // first bounce touches the end
      {Ease::InBounce, 1.0f - 1.0f / 2.75f, 0.0f},
      {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::OutElastic, 0.075f, 1.0f + std::pow(2.0f, -0.75f) * 0.0f},  // crosses 1 at t = 0.075
      {Ease::InOutElastic, 0.5f, 0.5f},
  };
  for (const EaseCase& c : cases) {
    EXPECT_NEAR(engine::EvaluateEase(c.ease, c.t), c.expected, kTol)
        << static_cast<int>(c.ease) << " at " << c.t;
  }
  // Walks the enum by integer value, so the curves have to stay contiguous between Unset and
  // InOutBounce. A curve added after InOutBounce would not be covered here.
  for (int e = static_cast<int>(Ease::Unset); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    const Ease ease = static_cast<Ease>(e);
    EXPECT_NEAR(engine::EvaluateEase(ease, 0.0f), 0.0f, kTol) << e;
    EXPECT_NEAR(engine::EvaluateEase(ease, 1.0f), 1.0f, kTol) << e;
    // A NaN time has to give exactly 0, which keeps NaN out of the animated value.
    EXPECT_EQ(engine::EvaluateEase(ease, std::nanf("")), 0.0f) << e;
  }
  // Elastic and back overshoot past the end on the way out.
  EXPECT_GT(engine::EvaluateEase(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_GT(engine::EvaluateEase(Ease::OutElastic, 0.15f), 1.0f);
}

class Tweening : public wvtest::EngineTest {
 protected:
  // Getter and setter refer to value, so it must live for as long as the tween can update. The end
  // is an absolute value; the start is read through the getter.
  Tween FloatTween(float& value, float end, float duration) {
    return Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
  }
  // Runs frames until `seconds` of the fixed step have passed (0.5 s = 30 frames).
  void RunSecs(float seconds) { RunFrames(static_cast<int>(std::lround(seconds * 60.0f))); }
};

TEST_F(Tweening, ValueFollowsTheEaseOverTime) {
  struct Case {
    Ease ease;
    float at;
    float expected;
  };
  // Expected values are 10 times the curve, for example 10 * 0.875 = 8.75 for OutCubic. InBack
  // runs for twice its duration to show that the value stays at the end.
  const Case cases[] = {{Ease::Linear, 0.5f, 5.0f},  {Ease::Unset, 0.5f, 7.5f},
                        {Ease::InQuad, 0.5f, 2.5f},  {Ease::OutCubic, 0.5f, 8.75f},
                        {Ease::Linear, 1.0f, 10.0f}, {Ease::InBack, 2.0f, 10.0f}};
  for (const Case& c : cases) {
    float value = 0.0f;
    bool completed = false;
    Tween t = FloatTween(value, 10.0f, 1.0f).SetEase(c.ease).OnComplete([&] { completed = true; });
    RunSecs(c.at);
    EXPECT_NEAR(value, c.expected, 1e-3f) << static_cast<int>(c.ease) << " at " << c.at;
    EXPECT_EQ(completed, c.at >= 1.0f);
    EXPECT_EQ(t.IsActive(), c.at < 1.0f);
    // The tweens checked at 0.5 s are still running and refer to this iteration's value and
    // completed, so they have to go before those leave scope.
    Tweens::KillAll();
  }
}

TEST_F(Tweening, StartValueIsReadWhenTheTweenStartsAfterItsDelay) {
  float value = 0.0f;
  FloatTween(value, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  value = 4.0f;  // changed after creation: the tween starts from here
  RunSecs(0.5f);
  EXPECT_FLOAT_EQ(value, 4.0f);
  RunSecs(0.5f);
  // Halfway from 4 to 10 is 4 + 6 * 0.5 = 7. A start read at creation would give 5 instead.
  EXPECT_NEAR(value, 7.0f, 1e-3f);
}

TEST_F(Tweening, LoopsRestartYoyoAndEndless) {
  float restart = 0.0f, yoyo = 0.0f, endless = 0.0f;
  int restartDone = 0, yoyoDone = 0;
  FloatTween(restart, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2).OnComplete([&] { ++restartDone; });
  FloatTween(yoyo, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
    ++yoyoDone;
  });
  Tween forever = FloatTween(endless, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1);
  RunSecs(1.5f);
  // At 1.5 s both are halfway through their second loop, restart climbing from 0 and yoyo falling
  // from 1, so they agree here and part at 1.75 s.
  EXPECT_NEAR(restart, 0.5f, 1e-3f);
  EXPECT_NEAR(yoyo, 0.5f, 1e-3f);
  RunSecs(0.25f);
  EXPECT_NEAR(restart, 0.75f, 1e-3f);
  EXPECT_NEAR(yoyo, 0.25f, 1e-3f);  // on its way back
  RunSecs(0.5f);
  EXPECT_FLOAT_EQ(restart, 1.0f);
  EXPECT_FLOAT_EQ(yoyo, 0.0f);  // a yoyo with an even loop count ends where it started
  EXPECT_EQ(restartDone, 1);
  EXPECT_EQ(yoyoDone, 1);
  RunSecs(7.0f);
  EXPECT_TRUE(forever.IsActive());
  // 1.5 + 0.25 + 0.5 + 7 = 9.25 s have passed, a quarter of the way into the tenth loop.
  EXPECT_NEAR(endless, 0.25f, 1e-3f);
  // An endless tween has no total length, which is reported as -1.
  EXPECT_EQ(forever.Duration(), -1.0f);
}

TEST_F(Tweening, UnscaledTweensPlayAtTimeScaleZero) {
  float scaled = 0.0f, unscaled = 0.0f;
  FloatTween(scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
  FloatTween(unscaled, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  engine::Time::SetTimeScale(0.0f);
  RunSecs(0.5f);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-3f);
  engine::Time::SetTimeScale(2.0f);
  RunSecs(0.25f);
  // At scale 2 these 0.25 s add 0.5 s of scaled time to a tween that stood at 0, while the
  // unscaled one goes from 0.5 to 0.75.
  EXPECT_NEAR(scaled, 0.5f, 1e-3f);
  EXPECT_NEAR(unscaled, 0.75f, 1e-3f);
}

TEST_F(Tweening, KillByIdTargetAndHandle) {
  engine::GameObject* go = engine::GameObject::Create("target");
  float a = 0.0f, b = 0.0f, c = 0.0f;
  std::vector<std::string> events;
  Tween ta = FloatTween(a, 1.0f, 1.0f).SetId("fade").OnComplete([&] { events.push_back("a done"); });
  Tween tb = FloatTween(b, 1.0f, 1.0f).SetId(*go).OnComplete([&] { events.push_back("b done"); }).OnKill([&] {
    events.push_back("b killed");
  });
  // Here the object is the target, while for tb it is the id. The two are separate keys, so
  // Kill(go, true) below finds tb alone and leaves this one to KillTarget.
  Tween tc = FloatTween(c, 1.0f, 1.0f).SetTarget(go).OnKill([&] { events.push_back("c killed"); });
  RunSecs(0.25f);
  const float aBefore = a;

  EXPECT_EQ(Tweens::Kill("fade"), 1);  // without completing: the value stays
  EXPECT_EQ(Tweens::Kill("fade"), 0);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_EQ(Tweens::Kill(go, true), 1);  // by the object used as id, completing
  EXPECT_FLOAT_EQ(b, 1.0f);
  EXPECT_EQ(Tweens::KillTarget(go), 1);
  EXPECT_FALSE(tc.IsActive());
  RunSecs(1.0f);
  EXPECT_FLOAT_EQ(a, aBefore);
  // Completing by Kill runs OnComplete before OnKill. There is no "a done", because a kill without
  // completing skips OnComplete.
  EXPECT_EQ(events, (std::vector<std::string>{"b done", "b killed", "c killed"}));
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  tb.SetEase(Ease::Linear).Kill();  // an inactive handle ignores everything
}

// The searches by id skip tweens by a book of which ids are in use; it must follow tweens that share an
// id, tweens tagged again, and tweens that end and free their place.
TEST_F(Tweening, IdSearchesFollowSharedRetaggedAndEndedTweens) {
  float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
  FloatTween(a, 1.0f, 0.1f).SetId("x");
  FloatTween(b, 1.0f, 2.0f).SetId("x");
  // The second SetId replaces the first, so this tween answers to "y" and no longer counts under
  // "x".
  FloatTween(c, 1.0f, 2.0f).SetId("x").SetId("y");
  RunSecs(0.5f);  // the first "x" ends and is freed
  EXPECT_TRUE(Tweens::IsTweening("x"));
  EXPECT_EQ(Tweens::Pause("y"), 1);
  EXPECT_EQ(Tweens::Play("y"), 1);
  // One match, the tween on b: the one on a has ended and the one on c was retagged.
  EXPECT_EQ(Tweens::Kill("x"), 1);
  EXPECT_EQ(Tweens::Kill("y"), 1);
  RunSecs(0.1f);
  EXPECT_FALSE(Tweens::IsTweening("x"));
  FloatTween(d, 1.0f, 1.0f).SetId("x");  // an id freed by every tween can be used again
  EXPECT_EQ(Tweens::Kill("x"), 1);
}

TEST_F(Tweening, TweenOfADestroyedTargetStopsQuietly) {
  engine::GameObject* go = engine::GameObject::Create("mover");
  bool called = false;
  Tween t =
      engine::TweenMove(go->transform(), {5, 0, 0}, 1.0f).OnComplete([&] { called = true; }).OnKill([&] {
        called = true;
      });
  RunSecs(0.25f);
  // From here the tween ends without OnComplete or OnKill, so cleanup that has to happen can't
  // depend on these callbacks when the target may be destroyed.
  engine::Object::DestroyImmediate(go);
  RunSecs(1.0f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(called);
}

TEST_F(Tweening, AwaitingCompletionFromATask) {
  float value = 0.0f;
  std::vector<int> results;
  // A named closure, because the suspended coroutines reach results through its captures; a
  // temporary would be gone when they resume.
  auto await = [&](Tween t) -> engine::Task<> { results.push_back((co_await t.AwaitCompletion()) ? 1 : 0); };
  Tween completes = FloatTween(value, 1.0f, 0.5f);
  Tween killed = FloatTween(value, 1.0f, 5.0f);
  engine::Task<> first = await(completes);
  engine::Task<> second = await(killed);
  RunSecs(0.25f);
  EXPECT_TRUE(results.empty());
  RunSecs(0.25f);
  EXPECT_EQ(results, std::vector<int>{1});
  // Kill resumes the waiting task before it returns, so the false arrives without another frame.
  killed.Kill();
  EXPECT_EQ(results, (std::vector<int>{1, 0}));
  EXPECT_TRUE(first.IsCompleted());
  EXPECT_TRUE(second.IsCompleted());
  // A handle that is already gone resumes at once with false.
  engine::Task<> third = await(completes);
  // This tween did complete earlier, yet the late await gives false. The result tells whether
  // completion came during the wait, not how the tween ended.
  EXPECT_EQ(results, (std::vector<int>{1, 0, 0}));
}

TEST_F(Tweening, AwaitWithCancelledTokenThrowsAndLeavesTheTweenRunning) {
  float value = 0.0f;
  engine::CancellationTokenSource cts;
  bool canceled = false;
  auto await = [&](Tween t) -> engine::Task<> {
    try {
      co_await t.AwaitCompletion(cts.Token());
    } catch (const engine::OperationCanceled&) {
      canceled = true;
    }
  };
  Tween t = FloatTween(value, 1.0f, 1.0f);
  engine::Task<> waiting = await(t);
  cts.Cancel();
  EXPECT_TRUE(canceled);
  // Cancelling the token ends the wait and not the animation; stopping that takes a Kill.
  EXPECT_TRUE(t.IsActive());
}

TEST_F(Tweening, PunchShapes) {
  const Vector3 punch{0, 0, 5};
  // Vibrato 10 over 0.5 s: five swings, the first reaching the full punch.
  EXPECT_NEAR(engine::PunchOffset(punch, 0.5f, 10, 1.0f, 0.2f).z, 5.0f, kTol);
  EXPECT_NEAR(engine::PunchOffset(punch, 0.5f, 10, 1.0f, 0.4f).z, -4.0f, kTol);  // back with 4/5 reach
  // The sampled peaks lie a fifth of the duration apart, alternate in sign and lose a fifth of the
  // full reach at a time: 5, -4, 3. At both ends the offset is 0.
  EXPECT_NEAR(engine::PunchOffset(punch, 0.5f, 10, 1.0f, 0.6f).z, 3.0f, kTol);
  EXPECT_NEAR(engine::PunchOffset(punch, 0.5f, 10, 1.0f, 1.0f).z, 0.0f, kTol);
  EXPECT_NEAR(engine::PunchOffset(punch, 0.5f, 10, 1.0f, 0.0f).z, 0.0f, kTol);
  for (int i = 0; i <= 100; ++i) {
    const float t = static_cast<float>(i) / 100.0f;
    // Elasticity 0 never swings back past the start; no swing exceeds the punch.
    EXPECT_GE(engine::PunchOffset(punch, 0.5f, 10, 0.0f, t).z, -kTol) << t;
    EXPECT_LE(std::fabs(engine::PunchOffset(punch, 0.5f, 10, 1.0f, t).z), 5.0f + kTol) << t;
  }
  // A short punch still swings twice.
  EXPECT_NEAR(engine::PunchOffset(punch, 0.05f, 10, 1.0f, 0.5f).z, 5.0f, kTol);

  // The button's press feedback: unscaled, back to the exact start scale at the end.
  engine::GameObject* button = engine::GameObject::Create("button");
  button->transform().SetLocalScale({2, 2, 2});
  bool done = false;
  engine::TweenPunchScale(button->transform(), {-0.1f, -0.1f, -0.1f}, 0.1f, 10, 1.0f)
      .SetUpdate(true)
      .OnComplete([&] { done = true; });
  engine::Time::SetTimeScale(0.0f);
  // The punch is an offset on the scale found at the start, so 2 dips at once. It lasts 0.1 s, or
  // six frames, and the seventh frame run here is spare.
  RunFrames(1);
  EXPECT_LT(button->transform().localScale().x, 2.0f);
  RunFrames(6);
  EXPECT_TRUE(done);
  EXPECT_EQ(button->transform().localScale(), (Vector3{2, 2, 2}));

  // An endless wobble, killed and reset by its owner.
  engine::GameObject* capacity = engine::GameObject::Create("capacity");
  Tween wobble = engine::TweenPunchRotation(capacity->transform(), punch, 0.5f, 10, 0.0f)
                     .SetLoops(-1)
                     .SetEase(Ease::Linear);
  // The scale is still 0 from the button part. The wobble runs on scaled time and would not move
  // without this.
  engine::Time::SetTimeScale(1.0f);
  RunFrames(6);  // 0.1 s: the first swing's peak
  EXPECT_NEAR(capacity->transform().localEulerAngles().z, 5.0f, 1e-2f);
  RunSecs(1.0f);
  EXPECT_TRUE(wobble.IsActive());
  wobble.Kill();
  // Also shows that the button's finished tween is no longer counted.
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, JumpShape) {
  engine::GameObject* go = engine::GameObject::Create("coin");
  go->transform().SetPosition({0, 0, 0});
  engine::TweenJump(go->transform(), {4, 2, 0}, 0.5f, 2, 1.0f).SetEase(Ease::Linear);
  RunSecs(0.25f);  // top of the first hop
  EXPECT_NEAR(go->transform().position().x, 1.0f, 1e-3f);
  // The path is the straight line plus a hop. A quarter of the way along, the line is at y = 0.5
  // and the top of the hop adds the jump height of 0.5.
  EXPECT_NEAR(go->transform().position().y, 0.5f + 0.5f, 1e-3f);
  RunSecs(0.25f);  // between hops: on the straight line
  EXPECT_NEAR(go->transform().position().y, 1.0f, 1e-3f);
  RunSecs(0.5f);
  EXPECT_EQ(go->transform().position(), (Vector3{4, 2, 0}));
}

TEST_F(Tweening, SequenceTimingAppendJoinIntervalCallback) {
  // The toast: fade in and grow, hold, fade out and shrink, on real time.
  float alpha = 0.0f, height = 0.0f;
  std::vector<std::string> events;
  int heightUpdates = 0;
  engine::Sequence seq = Tweens::Sequence();
  // Append places an item at the end of the timeline and Join starts one beside the last appended
  // item. The fade in runs from 0 to 0.5 s, the hold to 3.5, where the callback sits, and the fade
  // out to 4.5. InsertCallback takes an absolute time, so it fires at 1 s although it is added
  // last.
  seq.Append(FloatTween(alpha, 1.0f, 0.5f).SetEase(Ease::Linear))
      .Join(FloatTween(height, 125.0f, 0.5f).SetEase(Ease::Linear).OnUpdate([&] { ++heightUpdates; }))
      .AppendInterval(3.0f)
      .AppendCallback([&] { events.push_back("hold over"); })
      .Append(FloatTween(alpha, 0.0f, 1.0f).SetEase(Ease::Linear))
      .Join(FloatTween(height, 0.0f, 1.0f).SetEase(Ease::Linear))
      .InsertCallback(1.0f, [&] { events.push_back("at 1 s"); });
  // Set on the sequence, this makes its items play at time scale 0 too, though none of them asks
  // for unscaled time itself.
  seq.SetUpdate(true).OnComplete([&] { events.push_back("done"); });
  EXPECT_FLOAT_EQ(seq.Duration(), 4.5f);
  engine::Time::SetTimeScale(0.0f);

  RunSecs(0.25f);
  EXPECT_NEAR(alpha, 0.5f, 1e-3f);
  EXPECT_NEAR(height, 62.5f, 1e-2f);
  // 0.25 s are 15 frames, with one update call in each.
  EXPECT_EQ(heightUpdates, 15);
  RunSecs(1.0f);
  EXPECT_FLOAT_EQ(alpha, 1.0f);
  EXPECT_FLOAT_EQ(height, 125.0f);
  EXPECT_EQ(events, std::vector<std::string>{"at 1 s"});
  RunSecs(2.75f);  // 4.0 s
  // Halfway through the fade from 1 to 0. The second alpha tween reads its start when the sequence
  // reaches it; read at creation, the start would be 0 and alpha would be 0 here.
  EXPECT_NEAR(alpha, 0.5f, 1e-3f);
  EXPECT_NEAR(height, 62.5f, 1e-2f);
  RunSecs(0.5f);
  EXPECT_FLOAT_EQ(alpha, 0.0f);
  EXPECT_FLOAT_EQ(height, 0.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"at 1 s", "hold over", "done"}));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(Tweening, AThrowingCallbackIsReportedAndTheTweensGoOn) {
  float a = 0.0f, b = 0.0f;
  std::vector<std::string> events;
  FloatTween(a, 1.0f, 0.5f)
      .SetEase(Ease::Linear)
      .OnUpdate([] { throw std::runtime_error("update boom"); })
      .OnComplete([&] { events.push_back("a done"); });
  engine::Sequence seq = Tweens::Sequence();
  // Throws at time 0, ahead of the appended tween, so the sequence has to move past it to finish.
  seq.AppendCallback([] { throw std::runtime_error("callback boom"); })
      .Append(FloatTween(b, 1.0f, 0.5f).SetEase(Ease::Linear))
      .OnComplete([&] { events.push_back("seq done"); });
  RunSecs(0.6f);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 1.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"a done", "seq done"}));
  EXPECT_TRUE(Logged(engine::LogType::Error, "update boom"));
  EXPECT_TRUE(Logged(engine::LogType::Error, "callback boom"));
}

TEST_F(Tweening, SequenceStepsOverItemsInOrderWithinOneFrame) {
  float x = 0.0f;
  std::vector<std::string> events;
  engine::Sequence seq = Tweens::Sequence();
  seq.Append(FloatTween(x, 1.0f, 0.1f).OnComplete([&] { events.push_back("first " + std::to_string(x)); }))
      .AppendCallback([&] { events.push_back("callback"); })
      .Append(FloatTween(x, 3.0f, 0.1f).SetEase(Ease::Linear));
  // One step of 0.3 s is longer than the whole 0.2 s timeline, so the items have to start and
  // finish in order inside a single update.
  driver().SetStep(0.3f);
  RunFrames(1);  // one frame passes the whole timeline
  EXPECT_FLOAT_EQ(x, 3.0f);
  // The first tween is brought to its end, x = 1, before the callback and the second tween get
  // their turn. std::to_string prints six decimals.
  EXPECT_EQ(events, (std::vector<std::string>{"first 1.000000", "callback"}));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(Tweening, EndlessSequenceRestartsFromTheFirstPosition) {
  // The tutorial finger: play "idle", wait, move, play "action", wait; again from the start.
  engine::GameObject* hand = engine::GameObject::Create("hand");
  std::vector<std::string> states;
  engine::Sequence seq = Tweens::Sequence();
  seq.AppendCallback([&] { states.push_back("idle"); })
      .AppendInterval(0.25f)
      .Append(engine::TweenMove(hand->transform(), {3, 0, 0}, 1.0f).SetEase(Ease::Linear))
      .AppendCallback([&] { states.push_back("action"); })
      .AppendInterval(0.35f);
  // One pass takes 0.25 + 1 + 0.35 = 1.6 s, so 0.75 s is halfway through the move.
  seq.SetLoops(-1);
  RunSecs(0.75f);
  EXPECT_NEAR(hand->transform().position().x, 1.5f, 1e-3f);
  RunSecs(0.9f);  // 1.65 s: one pass done, the next begins at the first position
  EXPECT_EQ(states, (std::vector<std::string>{"idle", "action", "idle"}));
  // At 0.05 s into the second pass the opening interval is running, and the hand is back where the
  // move began.
  EXPECT_NEAR(hand->transform().position().x, 0.0f, 1e-3f);
  RunSecs(0.7f);
  // 2.35 s in all, or 0.75 s into the second pass, which is halfway through the move again.
  EXPECT_NEAR(hand->transform().position().x, 1.5f, 1e-3f);
  EXPECT_TRUE(seq.IsActive());
  // Destroying the moved object leaves the sequence running without touching it.
  engine::Object::DestroyImmediate(hand);
  RunSecs(2.0f);
  // Between 2.35 and 4.35 s come "action" at 1.6 + 1.25 = 2.85 and "idle" at 3.2, which makes
  // five. The next "action" would fall at 4.45.
  EXPECT_EQ(states.size(), 5u);
  seq.Kill();
}

TEST_F(Tweening, YoyoSequencePlaysBackwards) {
  float x = 0.0f;
  engine::Sequence seq = Tweens::Sequence();
  seq.Append(FloatTween(x, 1.0f, 1.0f).SetEase(Ease::Linear))
      .Append(FloatTween(x, 2.0f, 1.0f).SetEase(Ease::Linear));
  // Two seconds forward, then two back: at time s in the second loop x has the value it had at 4 -
  // s, so 2.5 s gives 1.5 and 3.5 s gives 0.5.
  seq.SetLoops(2, LoopType::Yoyo);
  RunSecs(1.5f);
  EXPECT_NEAR(x, 1.5f, 1e-3f);
  RunSecs(1.0f);  // 2.5 s: back half way through the second tween
  EXPECT_NEAR(x, 1.5f, 1e-3f);
  RunSecs(1.0f);  // 3.5 s: back in the first tween
  EXPECT_NEAR(x, 0.5f, 1e-3f);
  RunSecs(1.0f);
  EXPECT_FLOAT_EQ(x, 0.0f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(Tweening, TransformShortcutsAndPause) {
  engine::GameObject* parent = engine::GameObject::Create("parent");
  parent->transform().SetPosition({10, 0, 0});
  engine::GameObject* child = engine::GameObject::Create("child", &parent->transform());
  engine::TweenLocalMove(child->transform(), {2, 0, 0}, 1.0f).SetEase(Ease::Linear);
  engine::TweenScale(child->transform(), 3.0f, 1.0f).SetEase(Ease::Linear);
  engine::TweenLocalRotate(child->transform(), {0, 0, 350}, 1.0f)
      .SetEase(Ease::Linear);  // the short way: -10
  RunSecs(0.5f);
  EXPECT_NEAR(child->transform().localPosition().x, 1.0f, 1e-3f);
  // The child is animated in local space, so the parent's 10 is added to its local 1.
  EXPECT_NEAR(child->transform().position().x, 11.0f, 1e-3f);
  EXPECT_NEAR(child->transform().localScale().y, 2.0f, 1e-3f);
  // Turning from 0 by -10 puts the halfway point at -5, which reads back as 355.
  EXPECT_NEAR(child->transform().localEulerAngles().z, 355.0f, 1e-2f);
  // The shortcuts register the transform itself as target, so one call finds the move, the scale
  // and the rotation.
  EXPECT_EQ(Tweens::PauseTarget(&child->transform()), 3);
  RunSecs(0.5f);
  EXPECT_NEAR(child->transform().localPosition().x, 1.0f, 1e-3f);
  Tweens::PlayTarget(&child->transform());
  RunSecs(0.5f);
  // Paused time doesn't count: the 0.5 s before the pause and the 0.5 s after it make up the full
  // second.
  EXPECT_EQ(child->transform().localPosition(), (Vector3{2, 0, 0}));
}

}  // namespace
