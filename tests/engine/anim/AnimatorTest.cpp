#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/res/Resources.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;
using engine::Resources;

// Records the messages that clip events send, with the frame they arrived in.
class Recorder : public engine::Component {
 public:
  struct Call {
    std::string name;
    std::string argument;
    int64_t frame;
  };
  std::vector<Call> calls;
  std::function<void(std::string_view)> onCall;

  bool OnMessage(std::string_view name, const std::any& argument) override {
    std::string text;
    if (const int* i = std::any_cast<int>(&argument)) text = std::to_string(*i);
    if (const std::string* s = std::any_cast<std::string>(&argument)) text = *s;
    calls.push_back({std::string(name), text, engine::Time::frameCount()});
    if (onCall) onCall(name);
    return true;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const Call& c : calls) out.push_back(c.name + (c.argument.empty() ? "" : ":" + c.argument));
    return out;
  }
};

class Animating : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::RegisterAnimationLoaders();
    root = engine::GameObject::Create("Notice");
    body = engine::GameObject::Create("Body", &root->transform());
    badge = engine::GameObject::Create("Badge", &body->transform());
    recorder = root->AddComponent<Recorder>();
    animator = root->AddComponent<Animator>();
    controller = Resources::Load<AnimatorController>("Anim/TestNotice");
    ASSERT_NE(controller, nullptr);
    animator->SetController(controller);
  }
  std::shared_ptr<AnimationClip> ParseClip(const std::string& json) {
    std::string error;
    auto clip = AnimationClip::Parse(json, "mem.json", error);
    EXPECT_NE(clip, nullptr) << error;
    return clip;
  }

  engine::GameObject* root = nullptr;
  engine::GameObject* body = nullptr;
  engine::GameObject* badge = nullptr;
  Recorder* recorder = nullptr;
  Animator* animator = nullptr;
  std::shared_ptr<AnimatorController> controller;
};

TEST_F(Animating, LoadsClipsAndControllerFromContent) {
  const auto clip = Resources::Load<AnimationClip>("Anim/TestNoticeAction");
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length(), 1.6f);
  EXPECT_FALSE(clip->loop());
  ASSERT_EQ(clip->curves().size(), 3u);
  EXPECT_EQ(clip->curves()[1].path, "Body");
  EXPECT_EQ(clip->events().back().function, "OnEnd");
  ASSERT_EQ(controller->layers().size(), 1u);
  EXPECT_EQ(controller->layers()[0].states.size(), 3u);
  EXPECT_EQ(controller->layers()[0].states[1].clip, clip);           // one cached clip shared by states
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "idle");  // the default state
  EXPECT_TRUE(animator->HasState(0, "actionFast"));
  EXPECT_FALSE(animator->HasState(1, "idle"));
}

TEST_F(Animating, EventsFireOnceAtTheirFrame) {
  animator->Play("action");
  const int64_t start = engine::Time::frameCount();
  RunFrames(40);
  // 0.51 s and 0.55 s of 1/60 s frames: the 31st and the 33rd frame.
  ASSERT_EQ(recorder->Names(), (std::vector<std::string>{"OnShown:1", "OnShown:2"}));
  EXPECT_EQ(recorder->calls[0].frame - start, 31);
  EXPECT_EQ(recorder->calls[1].frame - start, 33);
  RunFrames(56);  // 1.6 s: the end event, in the frame that reaches the end
  EXPECT_EQ(recorder->Names().back(), "OnEnd");
  EXPECT_EQ(recorder->calls.back().frame - start, 96);
  RunFrames(60);  // the clip holds its end: nothing fires again
  EXPECT_EQ(recorder->calls.size(), 3u);
  EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

TEST_F(Animating, AFrameThatStepsOverEventsFiresEachOnceInOrder) {
  animator->Play("action");
  driver().SetStep(0.3f);
  RunFrames(1);
  EXPECT_TRUE(recorder->calls.empty());
  RunFrames(1);  // 0.6 s: both shown events at once
  EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"OnShown:1", "OnShown:2"}));
  RunFrames(10);
  EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"OnShown:1", "OnShown:2", "OnEnd"}));
}

TEST_F(Animating, LoopingStateFiresItsEventsEveryPass) {
  RunFrames(1);  // the default idle: its time-0 event fires in the first update
  EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"OnLoopStart"}));
  driver().SetStep(0.25f);
  RunFrames(8);  // to 2.0166 s: two more passes
  EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"OnLoopStart", "OnTick:tock", "OnLoopStart",
                                                         "OnTick:tock", "OnLoopStart"}));
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0167f, 1e-3f);
}

TEST_F(Animating, EndEventPlaysTheIdleState) {
  // The notice's pattern: the clip's last event returns it to "idle".
  recorder->onCall = [&](std::string_view name) {
    if (name == "OnEnd") animator->Play("idle");
  };
  animator->Play("action");
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("action"));  // at once
  ASSERT_TRUE(RunUntil([&] { return animator->GetCurrentAnimatorStateInfo(0).IsName("idle"); }, 200));
  RunFrames(1);
  EXPECT_EQ(recorder->Names().back(), "OnLoopStart");
}

TEST_F(Animating, EventHandlersMayRebuildTheLayers) {
  // A handler that adds a layer or swaps the controller reallocates the layers the update is walking;
  // the update stops there and the new layout plays from the next one.
  const struct {
    const char* name;
    std::function<void(Animator&)> change;
    int layers;
  } cases[] = {
      {"new layer",
       [](Animator& a) {
         for (int layer = 1; layer < 8; ++layer)
           a.AddState("extra", Resources::Load<AnimationClip>("Anim/TestNoticeIdle"), layer);
       },
       8},
      {"new controller", [this](Animator& a) { a.SetController(controller); }, 1},
      {"no controller", [](Animator& a) { a.SetController(nullptr); }, 0},
  };
  for (const auto& c : cases) {
    animator->SetController(controller);
    recorder->calls.clear();
    bool changed = false;
    recorder->onCall = [&](std::string_view name) {
      if (name != "OnLoopStart" || changed) return;
      changed = true;
      c.change(*animator);
    };
    RunFrames(3);
    EXPECT_TRUE(changed) << c.name;
    EXPECT_EQ(animator->layerCount(), c.layers) << c.name;
    // The swapped-in controller starts its idle again: its time-0 event fires once more.
    if (c.layers == 1) {
      EXPECT_EQ(recorder->Names().size(), 2u) << c.name;
    }
  }
  recorder->onCall = nullptr;
}

TEST_F(Animating, PoseFollowsTheCurves) {
  animator->Play("action", 0, 0.0f);
  RunFrames(6);  // 0.1 s
  const float t = 0.1f / 0.2f;
  const float hermite = 3 * t * t - 2 * t * t * t;  // flat tangents: ease in and out
  EXPECT_NEAR(root->transform().localScale().x, 1.2f * hermite, 1e-3f);
  EXPECT_NEAR(body->transform().localPosition().y, -75.0f, 1e-2f);  // linear
  EXPECT_FALSE(badge->activeSelf());                                // constant: held until 0.25 s
  RunFrames(12);                                                    // 0.3 s
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_NEAR(root->transform().localScale().x, 1.0f, 1e-4f);
  // Play from a normalised time.
  animator->Play("action", 0, 0.125f);  // 0.2 s
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.125f);
  RunFrames(1);
  EXPECT_NEAR(body->transform().localPosition().y, -100.0f + 100.0f * (0.2f + 1.0f / 60.0f) / 0.4f, 1e-2f);
}

TEST_F(Animating, PlayKeepsARunningStateUnlessATimeIsGiven) {
  animator->Play("action");
  RunFrames(12);
  const float before = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
  animator->Play("action");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
  animator->Play("action", 0, 0.0f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  animator->Play("missing");
  EXPECT_TRUE(Logged(engine::LogType::Warning, "no state \"missing\""));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("action"));
}

TEST_F(Animating, SpeedAndUpdateMode) {
  animator->Play("actionFast");  // state speed 2
  animator->SetSpeed(1.5f);
  RunFrames(10);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 10.0f / 60.0f * 3.0f / 1.6f, 1e-4f);

  engine::Time::SetTimeScale(0.0f);
  animator->SetSpeed(1.0f);
  animator->Play("action", 0, 0.0f);
  RunFrames(30);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);  // scaled: held
  animator->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
  RunFrames(40);
  EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"OnShown:1", "OnShown:2"}));  // plays while paused
}

TEST_F(Animating, DisablingReturnsToTheDefaultState) {
  animator->Play("action");
  RunFrames(10);
  root->SetActive(false);
  RunFrames(10);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  root->SetActive(true);
  RunFrames(1);  // idle from its start again
  animator->Play("action");
  RunFrames(40);  // and the action from its start: its events fire again
  EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"OnLoopStart", "OnShown:1", "OnShown:2"}));
}

// Animators switched off, destroyed and switched on again among many others: each advances exactly
// while it is enabled, whatever leaves the list before or after it.
TEST_F(Animating, EachEnabledAnimatorAdvancesWhateverOthersLeave) {
  std::vector<engine::GameObject*> objects;
  std::vector<Animator*> animators;
  for (int i = 0; i < 6; ++i) {
    objects.push_back(engine::GameObject::Create("Notice" + std::to_string(i)));
    animators.push_back(objects.back()->AddComponent<Animator>());
    animators.back()->SetController(controller);
    animators.back()->Play("action", 0, 0.0f);
  }
  RunFrames(3);
  objects[1]->SetActive(false);
  objects[3]->SetActive(false);
  RunFrames(1);
  engine::Object::Destroy(objects[4]);
  RunFrames(2);
  objects[1]->SetActive(true);
  animators[1]->Play("action", 0, 0.0f);
  RunFrames(3);
  const auto played = [](int frames) { return static_cast<float>(frames) / 60.0f / 1.6f; };
  for (const int i : {0, 2, 5}) {
    EXPECT_TRUE(animators[static_cast<size_t>(i)]->GetCurrentAnimatorStateInfo(0).IsName("action")) << i;
    EXPECT_NEAR(animators[static_cast<size_t>(i)]->GetCurrentAnimatorStateInfo(0).normalizedTime, played(9),
                1e-4f)
        << i;
  }
  EXPECT_NEAR(animators[1]->GetCurrentAnimatorStateInfo(0).normalizedTime, played(3), 1e-4f);
  EXPECT_TRUE(animators[3]->GetCurrentAnimatorStateInfo(0).IsName("idle"));
  EXPECT_FLOAT_EQ(animators[3]->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);

  // One leaving and coming back among many (its old place not yet closed up) still advances once a
  // frame, and leaving again takes it out wherever it is listed.
  objects[2]->SetActive(false);
  objects[2]->SetActive(true);
  animators[2]->Play("action", 0, 0.0f);
  RunFrames(2);
  EXPECT_NEAR(animators[2]->GetCurrentAnimatorStateInfo(0).normalizedTime, played(2), 1e-4f);
  EXPECT_NEAR(animators[0]->GetCurrentAnimatorStateInfo(0).normalizedTime, played(11), 1e-4f);
  objects[2]->SetActive(false);
  objects[2]->SetActive(true);
  animators[2]->Play("action", 0, 0.0f);
  objects[0]->SetActive(false);
  RunFrames(1);
  EXPECT_NEAR(animators[2]->GetCurrentAnimatorStateInfo(0).normalizedTime, played(1), 1e-4f);
  EXPECT_FLOAT_EQ(animators[0]->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(Animating, PropertyBindingExtensionPoint) {
  // What the UI module does for its canvas groups: a named property bound to a component.
  class Fader : public engine::Component {
   public:
    float alpha = 1.0f;
  };
  engine::AnimatorBindings::Register("testFaderAlpha",
                                     [](engine::GameObject& go) -> engine::AnimatorBindings::Setter {
                                       Fader* fader = go.GetComponent<Fader>();
                                       if (!fader) return {};
                                       return [ref = engine::Ref<Fader>(fader)](const float* v, int) {
                                         if (ref) ref->alpha = v[0];
                                       };
                                     });
  Fader* fader = body->AddComponent<Fader>();
  auto clip = ParseClip(R"({"curves": [{"path": "Body", "property": "testFaderAlpha",
      "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
      {"path": "Nowhere", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}]}]})");
  animator->AddState("fade", clip);
  animator->Play("fade");
  RunFrames(15);
  EXPECT_NEAR(fader->alpha, 0.25f, 1e-4f);
  EXPECT_TRUE(Logged(engine::LogType::Warning, "\"Nowhere\""));  // a missing child is reported, not fatal
}

TEST_F(Animating, ASetterMayChangeTheAnimatorUnderTheUpdate) {
  // A custom setter runs other code; this one does when its curve reaches 0.78 s. One that drops the
  // layers while the update writes the pose ends that update (the layer being sampled is gone) instead
  // of reading it further. One that plays another state has it start in the next update, as an event
  // handler's would: the new clip's events are not looked for between the old clip's times (idle has
  // one at 0.75 s).
  class Changer : public engine::Component {
   public:
    std::function<void(Animator&)> change;
    bool changed = false;
  };
  static const bool registered = [] {
    engine::AnimatorBindings::Register(
        "testChange", [](engine::GameObject& go) -> engine::AnimatorBindings::Setter {
          return [changer = engine::Ref<Changer>(go.GetComponent<Changer>()),
                  animator = engine::Ref<Animator>(go.GetComponent<Animator>())](const float* v, int) {
            if (!changer || !animator || changer->changed || v[0] < 0.5f) return;
            changer->changed = true;
            changer->change(*animator);
          };
        });
    return true;
  }();
  ASSERT_TRUE(registered);
  auto* changer = root->AddComponent<Changer>();
  auto clip = ParseClip(R"({"length": 1, "curves": [{"property": "testChange", "interpolation": "constant",
      "keys": [{"time": 0, "value": 0}, {"time": 0.78, "value": 1}]}], "events": [{"time": 0, "function": "OnStart"}]})");
  const struct {
    const char* name;
    std::function<void(Animator&)> change;
    int layers;
    std::vector<std::string> calls;
  } cases[] = {
      {"drops the layers", [](Animator& a) { a.SetController(nullptr); }, 0, {"OnStart"}},
      {"plays another state", [](Animator& a) { a.Play("idle"); }, 1, {"OnStart", "OnLoopStart"}},
  };
  for (const auto& c : cases) {
    animator->SetController(controller);
    animator->AddState("change", clip);
    changer->change = c.change;
    changer->changed = false;
    animator->Play("change");
    recorder->calls.clear();
    driver().SetStep(0.1f);
    RunFrames(10);
    EXPECT_TRUE(changer->changed) << c.name;
    EXPECT_EQ(animator->layerCount(), c.layers) << c.name;
    EXPECT_EQ(recorder->Names(), c.calls) << c.name;
  }
}

TEST(AnimationCurve, ARememberedSegmentSamplesAsASearchDoes) {
  // An animator remembers where each curve was sampled last; whatever order the times come in, the
  // values must be the same bits as a fresh search gives.
  std::string error;
  const auto clip = AnimationClip::Parse(R"({"curves": [
      {"property": "scale", "interpolation": "curve", "keys": [{"time": 0, "value": [0.4, 0.4, 1]},
          {"time": 0.12, "value": [1.3, 1.3, 1], "out": 2}, {"time": 0.25, "value": [1, 1, 1], "in": -1},
          {"time": 0.25, "value": [2, 2, 1]}, {"time": 0.6, "value": [0.8, 0.8, 1]}]},
      {"property": "alpha", "keys": [{"time": 0.1, "value": 1}, {"time": 0.4, "value": 1}, {"time": 0.6, "value": 0}]},
      {"property": "active", "interpolation": "constant", "keys": [{"time": 0, "value": 0}, {"time": 0.3, "value": 1}]},
      {"property": "position", "keys": [{"time": 0.1, "value": [-0.0, 1, 2]}, {"time": 0.3, "value": [1, 1, 2]}]}]})",
                                         "mem.json", error);
  ASSERT_NE(clip, nullptr) << error;
  const std::vector<std::vector<float>> runs = {
      {0.0f, 0.016f, 0.05f, 0.11f, 0.12f, 0.2f, 0.25f, 0.26f, 0.5f, 0.6f, 0.7f},  // forward
      {0.7f, 0.55f, 0.3f, 0.25f, 0.249f, 0.1f, 0.0f},                             // backward
      {0.05f, 0.5f, 0.13f, 0.59f, 0.0f, 0.3f, 0.121f},                            // jumps
  };
  for (const AnimationClip::CurveData& curve : clip->curves()) {
    for (const std::vector<float>& times : runs) {
      size_t segment = 0;
      for (const float t : times) {
        float remembered[4] = {}, searched[4] = {};
        curve.SampleFrom(t, remembered, segment);
        curve.Sample(t, searched);
        for (int i = 0; i < curve.components; ++i)
          EXPECT_EQ(std::bit_cast<uint32_t>(remembered[i]), std::bit_cast<uint32_t>(searched[i]))
              << curve.property << " at " << t;
      }
    }
  }
}

TEST(AnimationCurve, EachComponentRoundsAsItsOwnFormula) {
  // Poses feed seeded scenarios and golden images: however the components are computed together,
  // each must come out as the same bits as its own scalar formula, in every interpolation.
  struct Case {
    const char* interpolation;
    float (*expected)(const AnimationClip::Key& a, const AnimationClip::Key& b, float t, int lane);
  };
  const Case cases[] = {
      {"constant",
       [](const AnimationClip::Key& a, const AnimationClip::Key&, float, int i) { return a.value[i]; }},
      {"linear",
       [](const AnimationClip::Key& a, const AnimationClip::Key& b, float t, int i) {
         const float s = (t - a.time) / (b.time - a.time);
         return a.value[i] + (b.value[i] - a.value[i]) * s;
       }},
      {"curve",
       [](const AnimationClip::Key& a, const AnimationClip::Key& b, float t, int i) {
         const float span = b.time - a.time;
         const float s = (t - a.time) / span;
         const float s2 = s * s, s3 = s2 * s;
         const float h00 = 2 * s3 - 3 * s2 + 1, h10 = (s3 - 2 * s2 + s) * span;
         const float h01 = -2 * s3 + 3 * s2, h11 = (s3 - s2) * span;
         return h00 * a.value[i] + h10 * a.outTangent[i] + h01 * b.value[i] + h11 * b.inTangent[i];
       }},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto clip =
        AnimationClip::Parse(std::string(R"({"curves": [{"property": "color", "interpolation": ")") +
                                 c.interpolation + R"(", "keys": [
        {"time": 0.1, "value": [0.3, -7.25, 1e-3, 0.9], "out": [2, -1, 0.5, 3]},
        {"time": 0.37, "value": [1.7, 3.1, -2e-3, 0.1], "in": [-0.75, 4, 1, -2]}]}]})",
                             "mem.json", error);
    ASSERT_NE(clip, nullptr) << error;
    const AnimationClip::CurveData& curve = clip->curves()[0];
    for (const float t : {0.1000001f, 0.13f, 0.2f, 0.29f, 0.3699999f}) {
      float sampled[4] = {};
      curve.Sample(t, sampled);
      for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(sampled[i]),
                  std::bit_cast<uint32_t>(c.expected(curve.keys[0], curve.keys[1], t, i)))
            << c.interpolation << " at " << t << ", component " << i;
    }
  }
}

// An animator samples each curve from the segment it used last; whatever moves the time (a loop
// wrapping, a seek back, another clip, a clip of no length) must still give the curve's value there.
TEST_F(Animating, SampledPoseFollowsWrapsSeeksAndClipChanges) {
  // A zigzag: sampling from a wrong segment extrapolates far from the right value.
  animator->AddState("zigzag", ParseClip(R"({"loop": true, "curves": [{"property": "position", "keys": [
      {"time": 0, "value": [0, 0, 0]}, {"time": 0.25, "value": [100, 0, 0]}, {"time": 0.5, "value": [0, 0, 0]},
      {"time": 0.75, "value": [100, 0, 0]}, {"time": 1, "value": [0, 0, 0]}]}]})"));
  animator->AddState("ramp", ParseClip(R"({"curves": [{"property": "position", "keys": [
      {"time": 0, "value": [10, 0, 0]}, {"time": 2, "value": [30, 0, 0]}]}]})"));
  animator->AddState("still", ParseClip(R"({"curves": [{"property": "position", "keys": [
      {"time": 0, "value": [7, 0, 0]}]}]})"));
  const auto zigzag = [](float t) {
    const float u = std::fmod(t, 0.5f) / 0.25f;
    return 100.0f * (u <= 1.0f ? u : 2.0f - u);
  };
  const auto x = [&] { return root->transform().localPosition().x; };
  driver().SetStep(0.1f);
  animator->Play("zigzag", 0, 0.0f);
  float t = 0.0f;
  for (int frame = 0; frame < 25; ++frame) {  // two and a half loops
    RunFrames(1);
    t += 0.1f;
    ASSERT_NEAR(x(), zigzag(std::fmod(t, 1.0f)), 1e-2f) << "at " << t;
  }
  animator->Play("zigzag", 0, 0.1f);  // back to an earlier segment
  RunFrames(1);
  EXPECT_NEAR(x(), zigzag(0.2f), 1e-2f);
  animator->Play("zigzag", 0, 0.9f);  // and forward past several
  RunFrames(1);
  EXPECT_NEAR(x(), zigzag(1.0f), 1e-2f);
  animator->Play("ramp");  // another clip with fewer keys on the same property
  RunFrames(5);
  EXPECT_NEAR(x(), 15.0f, 1e-3f);
  animator->Play("still");  // a clip of no length holds its only key
  RunFrames(2);
  EXPECT_FLOAT_EQ(x(), 7.0f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

TEST_F(Animating, EventsAtALoopBoundaryFireOncePerPass) {
  // A boundary is both the end of one pass and the start of the next: the events at the clip's end
  // and at its start each fire once for it, in that order, whether an update ends exactly on it,
  // steps over it or falls a rounding error short of it.
  const struct {
    float length, step;
  } cases[] = {{0.5f, 0.25f}, {0.5f, 0.5f}, {0.5f, 0.3f}, {0.1f, 1.0f / 60.0f}, {0.3f, 0.1f}, {0.1f, 0.7f}};
  for (const auto& c : cases) {
    const std::string length = std::to_string(c.length);
    const auto clip = ParseClip(R"({"loop": true, "length": )" + length + R"(, "events": [
        {"time": 0, "function": "Start"}, {"time": )" +
                                std::to_string(c.length / 2) + R"(, "function": "Mid"}, {"time": )" + length +
                                R"(, "function": "End"}]})");
    engine::GameObject* object = engine::GameObject::Create("Looper");
    auto* events = object->AddComponent<Recorder>();
    auto* looper = object->AddComponent<Animator>();
    looper->AddState("loop", clip);
    driver().SetStep(c.step);
    const int frames = 120;
    RunFrames(frames);
    const std::vector<std::string> names = events->Names();
    const std::string cycle[] = {"Start", "Mid", "End"};
    for (size_t i = 0; i < names.size(); ++i)
      ASSERT_EQ(names[i], cycle[i % 3]) << "call " << i << " of length " << c.length << " step " << c.step;
    // A frame's time is capped (Time::maximumDeltaTime), so the longer steps advance less than asked.
    const float passes =
        static_cast<float>(frames) * std::min(c.step, engine::Time::maximumDeltaTime()) / c.length;
    EXPECT_NEAR(static_cast<float>(names.size()) / 3.0f, passes, 1.0f) << c.length << " " << c.step;
    engine::Object::Destroy(object);
  }
}

TEST_F(Animating, ClipsOfNoLengthFireTheirEventsOnceAPlay) {
  for (const bool loop : {false, true}) {
    animator->AddState(loop ? "zeroLoop" : "zero",
                       ParseClip(std::string(R"({"loop": )") + (loop ? "true" : "false") +
                                 R"(, "events": [{"time": 0, "function": "OnZero"}]})"));
    recorder->calls.clear();
    animator->Play(loop ? "zeroLoop" : "zero");
    RunFrames(5);
    EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"OnZero"})) << loop;
    animator->Play(loop ? "zeroLoop" : "zero", 0, 0.0f);  // played again: once more
    RunFrames(5);
    EXPECT_EQ(recorder->Names().size(), 2u) << loop;
  }
}

TEST_F(Animating, MalformedClipsAreReportedWithFileAndPlace) {
  struct Case {
    const char* json;
    const char* place;
  };
  const Case cases[] = {
      {"{not json", "line 1"},
      {"[]", "document"},
      {R"({"curves": [{"keys": [{"time": 0, "value": 1}]}]})", "curves[0].property"},
      {R"({"curves": [{"property": "scale", "keys": []}]})", "curves[0].keys"},
      {R"({"curves": [{"property": "scale", "keys": [{"time": 1, "value": 1}, {"time": 0.5, "value": 2}]}]})",
       "curves[0].keys[1].time"},
      {R"({"curves": [{"property": "scale", "keys": [{"time": 0, "value": [1, 2]}, {"time": 1, "value": 2}]}]})",
       "curves[0].keys[1].value"},
      {R"({"curves": [{"property": "scale", "keys": [{"time": 0, "value": [1, 2, 3, 4, 5]}]}]})",
       "curves[0].keys[0].value"},
      {R"({"curves": [{"property": "scale", "interpolation": "cubic", "keys": [{"time": 0, "value": 1}]}]})",
       "curves[0].interpolation"},
      {R"({"events": [{"time": -1, "function": "OnEnd"}]})", "events[0].time"},
      {R"({"events": [{"time": 1, "function": ""}]})", "events[0].function"},
      {R"({"events": [{"time": 1, "function": "F", "int": 1, "string": "x"}]})", "events[0]"},
      {R"({"events": [{"time": 1, "function": "F", "int": 4294967297}]})", "events[0].int"},
      {R"({"length": 0.5, "events": [{"time": 1, "function": "F"}]})", "length"},
      {R"({"length": 1e999})", "line 1, column 12"},  // beyond a double: bad JSON, not an abort
  };
  Resources::SetRoot(tempDir());
  std::filesystem::create_directories(tempDir() / "Anim");
  int index = 0;
  for (const Case& c : cases) {
    const std::string name = "Bad" + std::to_string(index++);
    std::ofstream(tempDir() / "Anim" / (name + ".json")) << c.json;
    ClearLog();
    EXPECT_EQ(Resources::Load<AnimationClip>("Anim/" + name), nullptr) << c.json;
    ASSERT_EQ(Errors().size(), 1u) << c.json;
    EXPECT_NE(Errors()[0].find(name + ".json"), std::string::npos) << Errors()[0];
    EXPECT_NE(Errors()[0].find(c.place), std::string::npos) << Errors()[0];
  }
  // A controller whose clip is missing fails as a whole, naming the state.
  std::ofstream(tempDir() / "Anim" / "BadController.json")
      << R"({"layers": [{"states": [{"name": "idle", "clip": "Anim/Nope"}]}]})";
  ClearLog();
  EXPECT_EQ(Resources::Load<AnimatorController>("Anim/BadController"), nullptr);
  EXPECT_TRUE(Logged(engine::LogType::Error, "layers[0].states[0].clip"));
  std::ofstream(tempDir() / "Anim" / "HugeController.json")
      << R"({"layers": [{"states": [{"name": "idle", "speed": -1e999}]}]})";
  ClearLog();
  EXPECT_EQ(Resources::Load<AnimatorController>("Anim/HugeController"), nullptr);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("HugeController.json at line 1, column 51"), std::string::npos) << Errors()[0];
}

}  // namespace
