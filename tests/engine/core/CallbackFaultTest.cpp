// Game callbacks that throw, scene handles kept across loads, and loop systems added mid-frame.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Cancellation.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::LogType;
using engine::LoopPhase;
using engine::Object;

// Throws from the one hook it is told to, and counts its updates.
class Thrower : public engine::Behaviour {
 public:
  explicit Thrower(std::string hook) : hook_(std::move(hook)) {}
  int updates = 0;
  bool OnMessage(std::string_view name, const std::any&) override {
    Maybe("OnMessage");
    return name == "Ping";
  }
  void OnApplicationPause(bool) override { Maybe("OnApplicationPause"); }

 protected:
  void Awake() override { Maybe("Awake"); }
  void OnEnable() override { Maybe("OnEnable"); }
  void Start() override { Maybe("Start"); }
  void Update() override {
    ++updates;
    Maybe("Update");
  }
  void LateUpdate() override { Maybe("LateUpdate"); }
  void OnDisable() override { Maybe("OnDisable"); }
  void OnDestroy() override { Maybe("OnDestroy"); }

 private:
  void Maybe(const char* hook) const {
    if (hook_ == hook) throw std::runtime_error(std::string("boom in ") + hook);
  }
  std::string hook_;
};

class Counter : public engine::Behaviour {
 public:
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};

class CallbackFaults : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine().Scenes().RegisterScene(0, "Zero", [](engine::Scene) { GameObject::Create("zero"); });
    engine().Scenes().RegisterScene(1, "One", [](engine::Scene) { GameObject::Create("one"); });
  }
};

// The hook that throws, and what brings it about once the object "victim" exists (default: frames run,
// then the victim is destroyed).
struct ThrowCase {
  const char* hook;
  std::function<void(GameObject&)> provoke;
};

TEST_F(CallbackFaults, AThrowingCallbackIsLoggedWithItsObjectAndTheFrameGoesOn) {
  const auto destroy = [this](GameObject& victim) {
    RunFrames(2);
    Object::Destroy(&victim);
    RunFrames(1);
  };
  const std::vector<ThrowCase> cases = {
      {"Awake", nullptr},
      {"OnEnable", nullptr},
      {"Start", nullptr},
      {"Update", nullptr},
      {"LateUpdate", nullptr},
      {"OnDisable", nullptr},
      {"OnDestroy", nullptr},
      {"OnMessage",
       [](GameObject& victim) {
         EXPECT_TRUE(victim.SendMessage("Ping")) << "the next component still handles it";
       }},
      {"OnApplicationPause", [this](GameObject&) { engine().SetApplicationPause(true); }},
  };
  for (const ThrowCase& c : cases) {
    SCOPED_TRACE(c.hook);
    ClearLog();
    GameObject* victim = GameObject::Create("victim");
    victim->AddComponent<Thrower>(c.hook);
    auto* after = victim->AddComponent<Thrower>("none");  // the next component still gets its calls
    auto* other = GameObject::Create("bystander")->AddComponent<Counter>();
    engine::Ref<GameObject> ref(victim);
    if (c.provoke) {
      c.provoke(*victim);
      RunFrames(1);
    } else {
      destroy(*victim);
      EXPECT_FALSE(ref) << "the destroy went through";
    }
    EXPECT_TRUE(Logged(LogType::Error, std::string("boom in ") + c.hook));
    EXPECT_TRUE(Logged(LogType::Error, "victim"));
    EXPECT_FALSE(engine().Loop().InFrame());
    EXPECT_GE(other->updates, 1);
    if (ref) EXPECT_GE(after->updates, 1);
    if (ref) Object::DestroyImmediate(ref.get());
    Object::DestroyImmediate(&other->gameObject());
  }
}

TEST_F(CallbackFaults, ThrowingTokenCallbacksAndLoopSystemsLeaveTheLoopUsable) {
  // A token callback that throws: the others still run, and Cancel returns.
  engine::CancellationTokenSource cts;
  int ran = 0;
  auto first = cts.Token().Register([&] { ++ran; });
  auto throwing = cts.Token().Register([] { throw std::runtime_error("token boom"); });
  cts.Cancel();
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(Logged(LogType::Error, "token boom"));

  // A loop system that throws: the later systems of the frame run, the loop is not left in a frame,
  // and a scene load asked for in that frame still happens at its end.
  int lateRuns = 0;
  engine().Loop().AddSystem(LoopPhase::Update, 10, [] { throw std::runtime_error("system boom"); });
  engine().Loop().AddSystem(LoopPhase::LateUpdate, 10, [&] { ++lateRuns; });
  engine().Loop().AddSystem(LoopPhase::Update, 20, [this] {
    if (engine::Time::frameCount() == 2) engine().Scenes().LoadScene(1);
  });
  RunFrames(3);
  EXPECT_EQ(lateRuns, 3);
  EXPECT_TRUE(Logged(LogType::Error, "system boom"));
  EXPECT_FALSE(engine().Loop().InFrame());
  EXPECT_EQ(engine().Scenes().GetActiveScene().name(), "One");
}

// A scene builder or a template builder that throws part-way: what it built is there and awake, the
// error names it, and the next load works.
TEST_F(CallbackFaults, ThrowingBuildersLeaveWhatTheyBuiltUsable) {
  engine().Scenes().RegisterScene(2, "Broken", [](engine::Scene) {
    GameObject::Create("built")->AddComponent<Counter>();
    throw std::runtime_error("scene boom");
  });
  engine::Templates::Register("Half", [](GameObject& root) {
    root.AddComponent<Counter>();
    throw std::runtime_error("template boom");
  });
  engine().Scenes().LoadScene(2);
  EXPECT_TRUE(Logged(LogType::Error, "scene boom"));
  EXPECT_TRUE(Logged(LogType::Error, "Broken"));
  GameObject* half = engine::Templates::InstantiateByName("Half");
  ASSERT_NE(half, nullptr);
  EXPECT_TRUE(half->activeInHierarchy());
  EXPECT_TRUE(Logged(LogType::Error, "template boom"));
  RunFrames(1);
  EXPECT_EQ(half->GetComponent<Counter>()->updates, 1);
  EXPECT_EQ(engine::FindObjectOfType<Counter>()->gameObject().name(), "built");
  engine().Scenes().LoadScene(1);
  EXPECT_EQ(engine().Scenes().GetActiveScene().name(), "One");
}

TEST_F(CallbackFaults, SceneHandlesOfUnloadedScenesReadAsInvalid) {
  engine().Scenes().LoadScene(0);
  const engine::Scene zero = engine().Scenes().GetActiveScene();
  ASSERT_TRUE(zero.IsValid());
  EXPECT_EQ(zero.name(), "Zero");
  EXPECT_EQ(zero.rootCount(), 1);
  engine().Scenes().LoadScene(1);
  const engine::Scene one = engine().Scenes().GetActiveScene();
  EXPECT_FALSE(zero.IsValid());
  EXPECT_FALSE(zero.isLoaded());
  EXPECT_EQ(zero.name(), "");
  EXPECT_EQ(zero.buildIndex(), -1);
  EXPECT_EQ(zero.rootCount(), 0);
  EXPECT_TRUE(zero.GetRootGameObjects().empty());
  EXPECT_FALSE(zero == one);
  EXPECT_TRUE(one == engine().Scenes().GetActiveScene());
  EXPECT_TRUE(engine().Scenes().persistentScene().IsValid());
  engine().Scenes().LoadScene(1);
  EXPECT_FALSE(one.IsValid()) << "a reload of the same scene is a new scene";
}

struct AddedSystemCase {
  LoopPhase addedIn;
  LoopPhase runsIn;
};

// A system added during a frame, in whatever phase and for whatever phase, first runs next frame.
TEST_F(CallbackFaults, SystemsAddedDuringAFrameFirstRunInTheNextFrame) {
  const std::vector<AddedSystemCase> cases = {
      {LoopPhase::Update, LoopPhase::LateUpdate}, {LoopPhase::Update, LoopPhase::Update},
      {LoopPhase::Update, LoopPhase::Input},      {LoopPhase::Time, LoopPhase::EndOfFrame},
      {LoopPhase::LateUpdate, LoopPhase::Render}, {LoopPhase::EndOfFrame, LoopPhase::EndOfFrame},
  };
  for (const AddedSystemCase& c : cases) {
    SCOPED_TRACE(std::string(engine::LoopPhaseName(c.addedIn)) + " adds for " +
                 engine::LoopPhaseName(c.runsIn));
    engine::Engine fresh;
    engine::HeadlessDriver driver(fresh);
    std::vector<int64_t> frames;
    bool added = false;
    fresh.Loop().AddSystem(c.addedIn, 50, [&] {
      if (added) return;
      added = true;
      fresh.Loop().AddSystem(c.runsIn, 60, [&] { frames.push_back(engine::Time::frameCount()); });
    });
    driver.RunFrames(3);
    EXPECT_EQ(frames, (std::vector<int64_t>{2, 3}));
  }
}

}  // namespace
