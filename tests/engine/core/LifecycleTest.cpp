/*
 * Drives objects and components through creation, enabling, frames, messages and destruction, and
 * compares the engine's callbacks with exact expected sequences. The recording behaviours append
 * to one shared list that Take() empties, so an expectation covers what happened since the
 * previous Take(). RunFrames moves the engine on, and deferred destroys fall due inside it. The
 * ActiveProbe tests work differently: they apply seeded random changes and compare a flag with its
 * definition after each step and from inside callbacks.
 */
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::Transform;

// One list for all recording behaviours, so that calls on different objects keep their relative
// order.
std::vector<std::string> g_events;

// Records every lifecycle call as "<name>.<hook>".
class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  // Runs inside Update after the event is recorded, so whatever it sets off is listed behind
  // "<tag>.Update".
  std::function<void(Recorder&)> onUpdate;

 protected:
  void Awake() override { g_events.push_back(tag_ + ".Awake"); }
  void OnEnable() override { g_events.push_back(tag_ + ".OnEnable"); }
  void Start() override { g_events.push_back(tag_ + ".Start"); }
  void Update() override {
    g_events.push_back(tag_ + ".Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { g_events.push_back(tag_ + ".LateUpdate"); }
  void OnDisable() override { g_events.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { g_events.push_back(tag_ + ".OnDestroy"); }

 private:
  std::string tag_;
};

// The event list is a global and outlives each fixture, so it is emptied after the base set-up;
// leftovers of an earlier test would otherwise show in the first Take().
class Lifecycle : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_events.clear();
  }
  // Returns the events so far and leaves the list empty, so a second call straight after gives {}.
  std::vector<std::string> Take() { return std::exchange(g_events, {}); }
};

using V = std::vector<std::string>;

// Start comes once, ahead of the first Update. Destroy is called between frames, so the object
// still gets one whole frame of Update and LateUpdate before OnDisable and OnDestroy.
TEST_F(Lifecycle, OrderFromCreationToDestroy) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>("a");
  EXPECT_EQ(Take(), (V{"a.Awake", "a.OnEnable"}));
  RunFrames(2);
  EXPECT_EQ(Take(), (V{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
  engine::Object::Destroy(go);
  EXPECT_TRUE(Take().empty()) << "Destroy is deferred to the end of the frame";
  RunFrames(1);
  EXPECT_EQ(Take(), (V{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  RunFrames(1);
  EXPECT_TRUE(Take().empty());
}

// Behaviours that override only some of the passes, directly, through a base class or privately.
class UpdateOnly : public Behaviour {
 public:
  explicit UpdateOnly(std::string tag) : tag_(std::move(tag)) {}

 protected:
  void Update() override { g_events.push_back(tag_ + ".Update"); }
  std::string tag_;
};
// The override is private, so it can be reached through a virtual call but not by naming it on
// this class from outside.
class LateFromBase : public UpdateOnly {
 public:
  using UpdateOnly::UpdateOnly;

 private:
  void LateUpdate() override { g_events.push_back(tag_ + ".LateUpdate"); }
};
// Declares no hook of its own: Update comes from two classes up, LateUpdate from one.
class InheritsBoth : public LateFromBase {
 public:
  using LateFromBase::LateFromBase;
};
// Overrides no per-frame pass, so after its Start it must not appear in a frame's events again.
class StartOnly : public Behaviour {
 protected:
  void Start() override { g_events.push_back("s.Start"); }
};

// Each pass visits, in the order they were enabled, the behaviours that override its hook (whichever
// class of theirs does); one overriding nothing still starts.
TEST_F(Lifecycle, PassesVisitTheBehavioursThatOverrideTheirHookInEnableOrder) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<UpdateOnly>("u");
  go->AddComponent<StartOnly>();
  go->AddComponent<InheritsBoth>("i");
  go->AddComponent<Recorder>("r");
  go->AddComponent<LateFromBase>("l");
  // Drops r.Awake and r.OnEnable; the other classes record neither.
  Take();
  RunFrames(1);
  // Enabled in the order u, s, i, r, l. Each pass keeps that order and leaves out those without
  // the hook: u has no LateUpdate, so that pass begins with i.
  EXPECT_EQ(Take(), (V{"s.Start", "r.Start", "u.Update", "i.Update", "r.Update", "l.Update", "i.LateUpdate",
                       "r.LateUpdate", "l.LateUpdate"}));
  go->GetComponent<UpdateOnly>()->SetEnabled(false);
  go->GetComponent<UpdateOnly>()->SetEnabled(true);  // re-enabled: now the last one enabled
  go->GetComponent<Recorder>()->SetEnabled(false);
  RunFrames(1);
  // r.OnDisable comes from SetEnabled itself, before the frame. With u moved behind l, Update runs
  // i, l, u.
  EXPECT_EQ(Take(), (V{"r.OnDisable", "i.Update", "l.Update", "u.Update", "i.LateUpdate", "l.LateUpdate"}));
}

// Checks, from inside every callback it gets, that each live probe's isActiveAndEnabled() is its
// enabled flag and its object's active-in-hierarchy flag as they stand at that moment. With `meddle`
// set, its OnEnable, OnDisable and Update also change the tree while the engine is walking it.
class ActiveProbe : public Behaviour {
 public:
  // Weak references, because probes die during a run; a dead one tests false and is skipped. A
  // probe is added only after AddComponent returns, so it is not yet checked during its own first
  // Awake and OnEnable.
  static inline std::vector<engine::Ref<ActiveProbe>> all;
  // Collected here instead of asserted on the spot, since the checks run deep inside engine
  // callbacks; the step loop asserts that it is empty.
  static inline std::vector<std::string> faults;
  static inline std::function<void(ActiveProbe&)> meddle;
  // Looks at every listed probe and not just the caller, because a half-finished cascade could
  // leave some other object's flag stale.
  static void CheckAll(const char* when) {
    for (const auto& p : all) {
      if (p && p->isActiveAndEnabled() != (p->enabled() && p->gameObject().activeInHierarchy())) {
        faults.push_back(p->gameObject().name() + " in " + when);
      }
    }
  }

 protected:
  // Awake and OnDestroy only check; changes to the tree are made from the three hooks that go
  // through Check.
  void Awake() override { CheckAll("Awake"); }
  void OnEnable() override { Check("OnEnable"); }
  void OnDisable() override { Check("OnDisable"); }
  void Update() override { Check("Update"); }
  void OnDestroy() override { CheckAll("OnDestroy"); }

 private:
  // One level deep: what a meddling callback sets off only checks, so no probe is destroyed while a
  // method of its own is running.
  void Check(const char* when) {
    // Checked before and after the change: first the state the engine shows in the middle of its
    // walk, then the state the change leaves. The static flag is shared by all probes, so
    // callbacks set off by the change return after the first check.
    CheckAll(when);
    static bool meddling = false;
    if (!meddle || meddling) return;
    meddling = true;
    meddle(*this);
    meddling = false;
    CheckAll(when);
  }
};

// Random changes to a small forest of probed objects; with `meddling`, callbacks change it too: they
// add probes to the object whose components are being walked, destroy other probes at once, flip and
// move objects while a cascade runs, and destroy objects during the update pass.
void RunActiveProbeSteps(uint32_t seed, bool meddling, const std::function<void()>& runFrame) {
  ActiveProbe::all.clear();
  ActiveProbe::faults.clear();
  std::mt19937 rng(seed);
  // Gives an index from 0 to n - 1, so n must be at least 1; pick(3) == 0 holds about one time in
  // three. The same seed repeats the same run, though another standard library may map the numbers
  // differently.
  const auto pick = [&rng](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  std::vector<engine::Ref<GameObject>> objects;
  // Forgets destroyed objects and probes, so that an index picked afterwards leads to something
  // that can be dereferenced.
  const auto live = [&] {
    std::erase_if(objects, [](const engine::Ref<GameObject>& o) { return !o; });
    std::erase_if(ActiveProbe::all, [](const engine::Ref<ActiveProbe>& p) { return !p; });
  };
  // Creates a root about one time in three, otherwise a child of a random object. The object is
  // listed before its probe is added, so a callback fired by AddComponent can already pick it.
  const auto add = [&] {
    Transform* parent =
        objects.empty() || pick(3) == 0 ? nullptr : &objects[pick(objects.size())]->transform();
    GameObject* go = GameObject::Create("o" + std::to_string(objects.size()), parent);
    objects.emplace_back(go);
    ActiveProbe::all.emplace_back(go->AddComponent<ActiveProbe>());
  };
  ActiveProbe::meddle = nullptr;
  if (meddling) {
    ActiveProbe::meddle = [&](ActiveProbe& self) {
      // A callback can come long after the last step's clean-up, with objects destroyed in
      // between, so the lists are swept before anything is picked.
      live();
      if (objects.empty() || pick(3) != 0) return;
      GameObject& other = *objects[pick(objects.size())];
      switch (pick(5)) {
        case 0:
          ActiveProbe::all.emplace_back(self.gameObject().AddComponent<ActiveProbe>());
          break;
        // DestroyImmediate takes effect inside this call, so the probe whose method is running
        // must not be the victim.
        case 1: {
          ActiveProbe* victim = ActiveProbe::all[pick(ActiveProbe::all.size())].get();
          if (victim != &self) engine::Object::DestroyImmediate(victim);
          break;
        }
        case 2:
          other.SetActive(!other.activeSelf());
          break;
        case 3:
          if (&other != &self.gameObject()) other.transform().SetParent(&self.transform());
          break;
        // Destroy is deferred, so here the running probe may pick itself. The cast gives both arms
        // of the conditional one type, as GameObject* and ActiveProbe* do not convert to each
        // other.
        default:
          engine::Object::Destroy(pick(2) == 0 ? static_cast<engine::Object*>(&other) : &self);
          break;
      }
    };
  }
  for (int i = 0; i < 10; ++i) add();
  for (int step = 0; step < 300; ++step) {
    // Sweeps, then tops the forest up to six objects, so the picks below have something to choose
    // from however many died.
    live();
    while (objects.size() < 6) add();
    GameObject& go = *objects[pick(objects.size())];
    switch (pick(6)) {
      case 0:
        go.SetActive(!go.activeSelf());
        break;
      case 1: {
        ActiveProbe& p = *ActiveProbe::all[pick(ActiveProbe::all.size())];
        p.SetEnabled(!p.enabled());
        break;
      }
      case 2:
        ActiveProbe::all.emplace_back(go.AddComponent<ActiveProbe>());
        break;
      case 3:
        go.transform().SetParent(pick(3) == 0 ? nullptr : &objects[pick(objects.size())]->transform());
        break;
      // The one step that runs a frame, so Update callbacks and pending destroys happen here. `go`
      // may be gone once runFrame returns and is not used again.
      case 4:
        engine::Object::Destroy(&go);
        runFrame();
        break;
      default:
        add();
        break;
    }
    live();
    ActiveProbe::CheckAll("step");
    // Comparing with an empty list, instead of asking empty(), makes a failure print which probe
    // went wrong in which callback.
    ASSERT_EQ(ActiveProbe::faults, std::vector<std::string>{}) << "step " << step;
  }
  // The closure refers to this function's locals; probes that live on after the return go back to
  // checking only.
  ActiveProbe::meddle = nullptr;
}

// Without meddling, the tree changes only between callbacks, so a failure here points at the plain
// bookkeeping and not at re-entrancy.
TEST_F(Lifecycle, IsActiveAndEnabledFollowsTheObjectItsAncestorsAndTheBehaviour) {
  RunActiveProbeSteps(7, false, [this] { RunFrames(1); });
}

// Each seed gives a different run of changes, and the trace names the one that failed.
TEST_F(Lifecycle, IsActiveAndEnabledStaysTrueWhileCallbacksChangeTheTreeBeingWalked) {
  for (const uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RunActiveProbeSteps(seed, true, [this] { RunFrames(1); });
  }
}

// A probe that, when destroyed, looks up a component added after it (so destroyed before it).
class Marker : public Behaviour {
 public:
  explicit Marker(int id) : id_(id) {}
  int id() const { return id_; }

 private:
  int id_;
};
// Writes its finding through a reference, since the component itself is gone by the time the test
// can look. The lookup needs the owning object to still answer GetComponent while its components
// are being destroyed.
class LooksUpWhenDestroyed : public engine::Component {
 public:
  explicit LooksUpWhenDestroyed(bool& sawMarker) : sawMarker_(sawMarker) {}
  ~LooksUpWhenDestroyed() override { sawMarker_ = gameObject().GetComponent<Marker>() != nullptr; }

 private:
  bool& sawMarker_;
};

// GetComponent remembers answers; every change of the components shows in the next answer.
TEST_F(Lifecycle, GetComponentFollowsAddedDestroyedAndTornDownComponents) {
  GameObject* go = GameObject::Create("a");
  // -1 stands for "no marker", so the ids used here are not negative.
  const auto markerId = [&] {
    const Marker* m = go->GetComponent<Marker>();
    return m ? m->id() : -1;
  };
  EXPECT_EQ(markerId(), -1);
  go->AddComponent<Marker>(1);
  Marker* second = go->AddComponent<Marker>(2);
  EXPECT_EQ(markerId(), 1);
  // More types than are remembered, asked in turn, still get their own answers.
  go->AddComponent<UpdateOnly>("u");
  go->AddComponent<StartOnly>();
  // Each type is asked again after the others have been asked in between, including one that is
  // absent, whose answer must stay null.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(markerId(), 1);
    EXPECT_NE(go->GetComponent<UpdateOnly>(), nullptr);
    EXPECT_NE(go->GetComponent<StartOnly>(), nullptr);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(go->GetComponent<engine::Transform>(), &go->transform());
  }
  // Destroys marker 1, the first added, so marker 2 becomes the answer once the frame has run.
  engine::Object::Destroy(go->GetComponent<Marker>());
  EXPECT_EQ(markerId(), 1) << "a deferred destroy keeps the component until it is due";
  RunFrames(1);
  EXPECT_EQ(markerId(), 2);
  engine::Object::DestroyImmediate(second);
  EXPECT_EQ(markerId(), -1);

  // Starts as true, so the check at the end passes only if the destructor ran and found nothing.
  bool sawMarker = true;
  GameObject* other = GameObject::Create("b");
  other->AddComponent<LooksUpWhenDestroyed>(sawMarker);
  other->AddComponent<Marker>(3);
  // Asks once before the teardown, so there is a found answer to remember; if it were kept too
  // long, the destructor would still see the marker.
  EXPECT_NE(other->GetComponent<Marker>(), nullptr);
  engine::Object::DestroyImmediate(other);
  EXPECT_FALSE(sawMarker) << "a component destroyed before it is no longer found";
}

// The child is switched off before its component is added, so that Awake waits for the first
// activation. Switching the parent off later leaves the child's own flag true and only its
// effective state false.
TEST_F(Lifecycle, SetActiveCascadesThroughChildrenAndDefersAwakeOfInactiveObjects) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", &parent->transform());
  child->SetActive(false);
  child->AddComponent<Recorder>("c");
  parent->AddComponent<Recorder>("p");
  EXPECT_EQ(Take(), (V{"p.Awake", "p.OnEnable"})) << "an inactive object's component does not wake";

  child->SetActive(true);
  EXPECT_EQ(Take(), (V{"c.Awake", "c.OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(Take(), (V{"p.OnDisable", "c.OnDisable"}));
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  RunFrames(1);
  EXPECT_TRUE(Take().empty()) << "inactive objects get no updates";
  parent->SetActive(true);
  EXPECT_EQ(Take(), (V{"p.OnEnable", "c.OnEnable"})) << "Awake runs once";
  RunFrames(1);
  // Start comes only now, because the earlier frame ran while both were inactive. Each pass covers
  // parent and child before the next pass begins.
  EXPECT_EQ(Take(), (V{"p.Start", "c.Start", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}));
}

// The component wakes enabled and is then disabled before any frame, so Start is still owed; it is
// paid in the first frame after re-enabling.
TEST_F(Lifecycle, DisabledBehaviourAwakesButDoesNotStartUntilEnabled) {
  GameObject* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>("a");
  r->SetEnabled(false);
  Take();
  RunFrames(1);
  EXPECT_TRUE(Take().empty());
  r->SetEnabled(true);
  RunFrames(1);
  EXPECT_EQ(Take(), (V{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyDuringUpdateAndComponentsAddedDuringUpdate) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  auto* ra = a->AddComponent<Recorder>("a");
  b->AddComponent<Recorder>("b");
  // Uses up both Starts, so the next frame's list shows only what the hook causes.
  RunFrames(1);
  Take();
  ra->onUpdate = [b](Recorder& self) {
    engine::Object::Destroy(b);
    self.gameObject().AddComponent<Recorder>("late");
    self.onUpdate = nullptr;
  };
  RunFrames(1);
  // b still updates this frame (its destroy is deferred); the new component waits for the next frame.
  EXPECT_EQ(Take(), (V{"a.Update", "late.Awake", "late.OnEnable", "b.Update", "a.LateUpdate", "b.LateUpdate",
                       "b.OnDisable", "b.OnDestroy"}));
  RunFrames(1);
  // The new component's Start runs ahead of every Update of the frame, even that of a, which was
  // enabled before it.
  EXPECT_EQ(Take(), (V{"late.Start", "a.Update", "late.Update", "a.LateUpdate", "late.LateUpdate"}));
}

TEST_F(Lifecycle, RefTestsFalseAfterDestroyAndDestroyTokenCancels) {
  GameObject* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>("a");
  engine::Ref<GameObject> ref(go);
  engine::Ref<Recorder> rref(r);
  engine::Ref<Behaviour> asBase = rref;
  // Taken while the behaviour lives and asked after it is gone, so the token must answer without
  // it.
  const engine::CancellationToken token = r->destroyCancellationToken();
  bool cancelled = false;
  auto reg = token.Register([&] { cancelled = true; });
  engine::Object::Destroy(go);
  EXPECT_TRUE(ref) << "still alive until the end of the frame";
  RunFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(rref);
  EXPECT_FALSE(asBase);
  EXPECT_EQ(ref, nullptr);
  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(token.IsCancellationRequested());
}

TEST_F(Lifecycle, DestroyImmediateAndDelayedDestroy) {
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Recorder>("a");
  GameObject* b = GameObject::Create("b");
  b->AddComponent<Recorder>("b");
  Take();
  engine::Ref<GameObject> ra(a), rb(b);
  engine::Object::DestroyImmediate(a);
  EXPECT_FALSE(ra);
  EXPECT_EQ(Take(), (V{"a.OnDisable", "a.OnDestroy"}));
  engine::Object::Destroy(b, 0.1f);
  RunFrames(5);  // 5/60 s < 0.1 s
  EXPECT_TRUE(rb);
  // Seven frames make 7/60 s, about 0.117 s. Six would land right on 0.1 s, where float rounding
  // decides, so the test steps over that point.
  RunFrames(2);
  EXPECT_FALSE(rb);
}

// Only the given component goes; the object and its Transform stay usable.
TEST_F(Lifecycle, DestroyingAComponentKeepsTheObject) {
  GameObject* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>("a");
  engine::Object::Destroy(r);
  RunFrames(1);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_NE(go->GetComponent<engine::Transform>(), nullptr);
}

// "built" comes first: no component wakes while the builder runs, so an Awake can rely on the
// finished tree. Waking then goes from root to child.
TEST_F(Lifecycle, TemplatesWakeTheWholeTreeAfterBuilding) {
  engine::Templates::Register("Unit", [](GameObject& root) {
    root.AddComponent<Recorder>("root");
    GameObject* child = GameObject::Create("Gun", &root.transform());
    child->AddComponent<Recorder>("gun");
    g_events.push_back("built");
  });
  GameObject* go = engine::Templates::Instantiate(*engine::Templates::Find("Unit"), {3, 4, 0});
  EXPECT_EQ(go->name(), "Unit");
  EXPECT_EQ(go->transform().position(), (engine::Vector3{3, 4, 0}));
  EXPECT_EQ(Take(), (V{"built", "root.Awake", "root.OnEnable", "gun.Awake", "gun.OnEnable"}));
  EXPECT_EQ(engine::Templates::InstantiateByName("Nope"), nullptr);
  EXPECT_TRUE(Logged(engine::LogType::Error, "Nope"));
}

// Returns true only for the one message it knows, which is how the sender learns that somebody
// handled it.
class Handler : public engine::Component {
 public:
  int calls = 0;
  bool OnMessage(std::string_view name, const std::any&) override {
    if (name != "OnAnimationEnd") return false;
    ++calls;
    return true;
  }
};

// The first handler's true does not stop the second from being called; when both return false, so
// does SendMessage.
TEST_F(Lifecycle, MessagesReachEveryHandlingComponent) {
  GameObject* go = GameObject::Create("a");
  auto* h1 = go->AddComponent<Handler>();
  auto* h2 = go->AddComponent<Handler>();
  EXPECT_TRUE(go->SendMessage("OnAnimationEnd"));
  EXPECT_FALSE(go->SendMessage("Other"));
  EXPECT_EQ(h1->calls, 1);
  EXPECT_EQ(h2->calls, 1);
}

// `out` is dereferenced without a check, so it must be set before the first application event.
class QuitWatcher : public engine::Component {
 public:
  std::vector<std::string>* out = nullptr;
  void OnApplicationPause(bool p) override { out->push_back(p ? "pause" : "resume"); }
  void OnApplicationFocus(bool f) override { out->push_back(f ? "focus" : "blur"); }
  void OnApplicationQuit() override { out->push_back("quit"); }
};

TEST_F(Lifecycle, ApplicationEventsReachComponents) {
  std::vector<std::string> out;
  GameObject::Create("a")->AddComponent<QuitWatcher>()->out = &out;
  // The events arrive inside these calls; no frame is run in between.
  engine().SetApplicationPause(true);
  engine().SetApplicationFocus(false);
  engine().Quit();
  EXPECT_EQ(out, (V{"pause", "blur", "quit"}));
  EXPECT_TRUE(engine().QuitRequested());
}

}  // namespace
