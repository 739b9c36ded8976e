// Destroy, re-parent and activation orders that game callbacks can produce, each checked for the
// lifecycle calls that follow, the destroy tokens and the handles (run under the sanitizers, a read of
// a freed object fails the test).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Object;
using engine::Ref;
using V = std::vector<std::string>;

V g_events;

// Records its lifecycle as "<tag>.<hook>" and runs the hooks a case gives it. OnDisable reads the
// world position, as game code does, which walks the parent chain.
class Probe : public engine::Behaviour {
 public:
  explicit Probe(std::string tag) : tag_(std::move(tag)) {}
  std::function<void(Probe&)> onEnable, onDisable, onDestroy, onUpdate;
  engine::CancellationToken token;
  const std::string& tag() const { return tag_; }

 protected:
  void Awake() override {
    token = destroyCancellationToken();
    g_events.push_back(tag_ + ".Awake");
  }
  void OnEnable() override {
    g_events.push_back(tag_ + ".OnEnable");
    if (onEnable) onEnable(*this);
  }
  void Update() override {
    g_events.push_back(tag_ + ".Update");
    if (onUpdate) onUpdate(*this);
  }
  void OnDisable() override {
    (void)transform().position();
    g_events.push_back(tag_ + ".OnDisable");
    if (onDisable) onDisable(*this);
  }
  void OnDestroy() override {
    (void)transform().position();
    g_events.push_back(tag_ + ".OnDestroy");
    if (onDestroy) onDestroy(*this);
  }

 private:
  std::string tag_;
};

// A small scene of named objects, each with one Probe of the same name (components "<name>2" and
// "<name>3" where a case asks for several).
struct World {
  std::map<std::string, GameObject*> objects;
  std::map<std::string, Probe*> probes;
  std::map<std::string, Ref<GameObject>> refs;
  std::map<std::string, engine::CancellationToken> tokens;  // of every probe, kept past its life

  GameObject* Add(const std::string& name, const std::string& parent = {}, int components = 1) {
    GameObject* go = GameObject::Create(name, parent.empty() ? nullptr : &objects.at(parent)->transform());
    objects[name] = go;
    refs[name] = Ref<GameObject>(go);
    for (int i = 1; i <= components; ++i) {
      const std::string tag = i == 1 ? name : name + std::to_string(i);
      probes[tag] = go->AddComponent<Probe>(tag);
      tokens[tag] = probes[tag]->token;
    }
    return go;
  }
  ~World() {
    for (auto& [name, ref] : refs) {
      if (ref) Object::DestroyImmediate(ref.get());
    }
  }
  Probe& P(const std::string& tag) { return *probes.at(tag); }
  GameObject& O(const std::string& name) { return *objects.at(name); }
  bool Alive(const std::string& name) const { return static_cast<bool>(refs.at(name)); }
};

struct CallbackCase {
  const char* name;
  // Builds the world and arranges the hostile callback.
  std::function<void(World&)> arrange;
  // What happens next (the events logged so far are dropped first).
  std::function<void(World&)> act;
  // Checked after the act and one more frame, with the events since the act.
  std::function<void(World&, const V&)> check;
};

class HostileOrder : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_events.clear();
  }
  static V Take() { return std::exchange(g_events, {}); }
  void RunCallbackCases(const std::vector<CallbackCase>& cases) {
    for (const CallbackCase& c : cases) {
      SCOPED_TRACE(c.name);
      World w;
      c.arrange(w);
      Take();
      c.act(w);
      RunFrames(1);
      c.check(w, Take());
    }
    Take();
  }
  static V Only(const V& events, const std::string& hook) {
    V out;
    for (const std::string& e : events) {
      if (e.size() > hook.size() && e.compare(e.size() - hook.size(), hook.size(), hook) == 0)
        out.push_back(e);
    }
    return out;
  }
};

struct DestroyOrderCase {
  const char* name;
  std::vector<const char*> destroyed;  // Object::Destroy calls of one frame, in order
  V disables;                          // OnDisable calls, in order
  V destroys;                          // OnDestroy calls, in order
};

// p has the child c, which has the grandchild g; s is a second root. Every object named or below one
// named goes at the end of the frame, parents before children, whatever order the calls came in.
TEST_F(HostileOrder, DestroysOfOneFrameInAnyOrderTearDownParentsFirst) {
  const std::vector<DestroyOrderCase> cases = {
      {"parent then child",
       {"p", "c"},
       {"p.OnDisable", "c.OnDisable", "g.OnDisable"},
       {"p.OnDestroy", "c.OnDestroy", "g.OnDestroy"}},
      {"child then parent",
       {"c", "p"},
       {"p.OnDisable", "c.OnDisable", "g.OnDisable"},
       {"p.OnDestroy", "c.OnDestroy", "g.OnDestroy"}},
      {"grandchild, parent, child",
       {"g", "p", "c"},
       {"p.OnDisable", "c.OnDisable", "g.OnDisable"},
       {"p.OnDestroy", "c.OnDestroy", "g.OnDestroy"}},
      {"grandchild then child", {"g", "c"}, {"c.OnDisable", "g.OnDisable"}, {"c.OnDestroy", "g.OnDestroy"}},
      {"child's component, then parent",
       {"c.component", "p"},
       {"p.OnDisable", "c.OnDisable", "g.OnDisable"},
       {"p.OnDestroy", "c.OnDestroy", "g.OnDestroy"}},
      {"other root between",
       {"g", "s", "p"},
       {"s.OnDisable", "p.OnDisable", "c.OnDisable", "g.OnDisable"},
       {"s.OnDestroy", "p.OnDestroy", "c.OnDestroy", "g.OnDestroy"}},
  };
  for (const DestroyOrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    w.Add("p");
    w.Add("c", "p");
    w.Add("g", "c");
    w.Add("s");
    Take();
    for (const std::string name : c.destroyed) {
      if (name == "c.component") {
        Object::Destroy(&w.P("c"));
      } else {
        Object::Destroy(&w.O(name));
      }
    }
    RunFrames(1);
    const V events = Take();
    EXPECT_EQ(Only(events, ".OnDisable"), c.disables);
    EXPECT_EQ(Only(events, ".OnDestroy"), c.destroys);
    for (const std::string name : {"p", "c", "g", "s"}) {
      const bool named =
          std::find(c.destroys.begin(), c.destroys.end(), name + ".OnDestroy") != c.destroys.end();
      EXPECT_EQ(w.Alive(name), !named) << name;
    }
    Take();
  }
}

// Objects a, b, c are children of p, each with one probe (a also has a2 and a3 on the same object).
void ArrangeFamily(World& w) {
  w.Add("p");
  w.Add("a", "p", 3);
  w.Add("b", "p");
  w.Add("c", "p");
}

struct AtOnceCase {
  const char* by;      // the probe whose hook destroys
  bool inOnDisable;    // else in OnDestroy
  const char* victim;  // a probe (destroyed alone) or an object
};

// While p is torn down, a hook destroys another entry of the list being walked at once (the next one,
// or one already done). Every other entry still gets OnDestroy and its destroy token.
TEST_F(HostileOrder, DestroysAtOnceInsideATeardownSkipNobody) {
  const std::vector<AtOnceCase> cases = {
      {"a", false, "a2"},        // the next component
      {"a2", false, "a"},        // the previous component
      {"a", false, "b object"},  // the next sibling object
      {"b", false, "a object"},  // an earlier sibling object
      {"a", true, "b object"},   // the next sibling, from OnDisable
  };
  for (const AtOnceCase& c : cases) {
    SCOPED_TRACE(std::string(c.by) + (c.inOnDisable ? ".OnDisable" : ".OnDestroy") + " destroys " + c.victim);
    World w;
    ArrangeFamily(w);
    const std::string victim = c.victim;
    auto destroyVictim = [&w, victim](Probe&) {
      if (victim.ends_with(" object")) {
        Object::DestroyImmediate(&w.O(victim.substr(0, victim.find(' '))));
      } else {
        Object::DestroyImmediate(&w.P(victim));
      }
    };
    (c.inOnDisable ? w.P(c.by).onDisable : w.P(c.by).onDestroy) = destroyVictim;
    Take();
    Object::Destroy(&w.O("p"));
    RunFrames(1);
    const V events = Take();
    for (const std::string tag : {"p", "a", "a2", "a3", "b", "c"}) {
      EXPECT_NE(std::find(events.begin(), events.end(), tag + ".OnDestroy"), events.end()) << tag;
    }
    for (const std::string name : {"p", "a", "b", "c"}) EXPECT_FALSE(w.Alive(name)) << name;
    for (const auto& [tag, token] : w.tokens) EXPECT_TRUE(token.IsCancellationRequested()) << tag;
  }
}

// A callback moves or destroys an entry of the list being walked while an object wakes or sleeps;
// every other entry must still get its calls.
TEST_F(HostileOrder, CallbacksThatChangeTheListBeingWalkedSkipNobody) {
  const std::vector<CallbackCase> cases = {
      {"OnEnable of a child re-parents it to the root",
       [](World& w) {
         ArrangeFamily(w);
         w.O("p").SetActive(false);
         w.P("a").onEnable = [](Probe& self) {
           self.onEnable = nullptr;
           self.transform().SetParent(nullptr);
         };
       },
       [](World& w) { w.O("p").SetActive(true); },
       [](World& w, const V&) {
         for (const std::string name : {"a", "b", "c"}) EXPECT_TRUE(w.O(name).activeInHierarchy()) << name;
         for (const std::string tag : {"a", "a2", "a3", "b", "c"})
           EXPECT_TRUE(w.P(tag).isActiveAndEnabled()) << tag;
         EXPECT_EQ(w.O("a").parentObject(), nullptr);
       }},
      {"OnDisable of a child re-parents it to the root",
       [](World& w) {
         ArrangeFamily(w);
         w.P("a").onDisable = [](Probe& self) {
           self.onDisable = nullptr;
           self.transform().SetParent(nullptr);
         };
       },
       [](World& w) { w.O("p").SetActive(false); },
       [](World& w, const V& events) {
         for (const std::string name : {"b", "c"}) EXPECT_FALSE(w.O(name).activeInHierarchy()) << name;
         EXPECT_NE(std::find(events.begin(), events.end(), "c.OnDisable"), events.end());
       }},
      {"OnEnable destroys an earlier component at once",
       [](World& w) {
         ArrangeFamily(w);
         w.O("a").SetActive(false);
         w.P("a2").onEnable = [&w](Probe& self) {
           self.onEnable = nullptr;
           Object::DestroyImmediate(&w.P("a"));
         };
       },
       [](World& w) { w.O("a").SetActive(true); },
       [](World& w, const V&) { EXPECT_TRUE(w.P("a3").isActiveAndEnabled()); }},
      // The first entries of the list live inside the object: this one outgrows them mid-walk.
      {"OnEnable adds components past the object's own slots and destroys one during the walk",
       [](World& w) {
         ArrangeFamily(w);
         w.O("a").SetActive(false);
         w.P("a2").onEnable = [&w](Probe& self) {
           self.onEnable = nullptr;
           for (int i = 4; i <= 8; ++i) {
             const std::string tag = "a" + std::to_string(i);
             w.probes[tag] = self.gameObject().AddComponent<Probe>(tag);
           }
           Object::Destroy(&w.P("a3"));
           Object::DestroyImmediate(&w.P("a"));
         };
       },
       [](World& w) { w.O("a").SetActive(true); },
       [](World& w, const V& events) {
         EXPECT_EQ(Only(events, ".OnEnable"),
                   (V{"a.OnEnable", "a2.OnEnable", "a4.OnEnable", "a5.OnEnable", "a6.OnEnable", "a7.OnEnable",
                      "a8.OnEnable", "a3.OnEnable"}));
         EXPECT_EQ(w.O("a").components().size(), 7u);  // the transform, a2 and a4..a8
         for (int i = 4; i <= 8; ++i) EXPECT_TRUE(w.P("a" + std::to_string(i)).isActiveAndEnabled()) << i;
       }},
  };
  RunCallbackCases(cases);
}

// A component added to an object whose teardown is over (from a child's OnDestroy, since parents go
// first) never wakes, and its destroy token is born cancelled instead of never ending.
TEST_F(HostileOrder, AComponentAddedToAnObjectAlreadyTornDownGetsACancelledToken) {
  World w;
  w.Add("p");
  w.Add("c", "p");
  engine::CancellationToken late;
  w.P("c").onDestroy = [&w, &late](Probe&) {
    late = w.O("p").AddComponent<Probe>("late")->destroyCancellationToken();
  };
  Take();
  Object::Destroy(&w.O("p"));
  RunFrames(1);
  EXPECT_TRUE(late.CanBeCanceled());
  EXPECT_TRUE(late.IsCancellationRequested());
  EXPECT_EQ(Only(Take(), ".Awake"), V{});
  EXPECT_FALSE(w.Alive("p"));
}

// The rules for dying objects: a pending (delayed) destroy changes nothing until it is due; once the
// teardown of a tree has begun, its objects cannot wake again, but an object moved out of it before
// its own teardown lives on as an ordinary object (and a later Destroy of it works).
TEST_F(HostileOrder, DyingObjectsFollowTheWrittenRules) {
  const std::vector<CallbackCase> cases = {
      {"child moved out in the parent's OnDestroy and destroyed later",
       [](World& w) {
         w.Add("p");
         w.Add("c", "p");
         w.P("p").onDestroy = [&w](Probe&) {
           w.O("c").transform().SetParent(nullptr);
           Object::Destroy(&w.O("c"), 0.5f);
         };
         Object::Destroy(&w.O("p"));
       },
       [](World&) {},
       [this](World& w, const V& events) {
         EXPECT_FALSE(w.Alive("p"));
         ASSERT_TRUE(w.Alive("c")) << "moved out before its own teardown: it lives until its delay";
         EXPECT_TRUE(w.O("c").activeInHierarchy());
         EXPECT_FALSE(w.P("c").token.IsCancellationRequested());
         EXPECT_EQ(Only(events, ".OnDestroy"), (V{"p.OnDestroy"}));
         Take();
         RunFrames(10);
         EXPECT_EQ(Only(Take(), ".Update"), (V(10, "c.Update")));
         const engine::CancellationToken token = w.P("c").token;
         RunFrames(30);  // 0.5 s in all
         EXPECT_FALSE(w.Alive("c"));
         EXPECT_TRUE(token.IsCancellationRequested());
       }},
      {"child moved out in the parent's OnDisable survives",
       [](World& w) {
         w.Add("p");
         w.Add("c", "p");
         w.P("p").onDisable = [&w](Probe&) { w.O("c").transform().SetParent(nullptr); };
         Object::Destroy(&w.O("p"));
       },
       [](World&) {},
       [](World& w, const V& events) {
         EXPECT_FALSE(w.Alive("p"));
         ASSERT_TRUE(w.Alive("c"));
         EXPECT_TRUE(w.P("c").isActiveAndEnabled());
         EXPECT_EQ(Only(events, ".OnDestroy"), (V{"p.OnDestroy"}));
       }},
      {"a live object moved into a dying tree goes with it",
       [](World& w) {
         w.Add("p");
         w.Add("s");
         w.P("p").onDestroy = [&w](Probe& self) { w.O("s").transform().SetParent(&self.transform()); };
         Object::Destroy(&w.O("p"));
       },
       [](World&) {},
       [](World& w, const V& events) {
         EXPECT_FALSE(w.Alive("p"));
         EXPECT_FALSE(w.Alive("s"));
         EXPECT_EQ(Only(events, ".OnDestroy"), (V{"p.OnDestroy", "s.OnDestroy"}));
       }},
      {"a dying object cannot be woken by SetActive during its teardown",
       [](World& w) {
         w.Add("p");
         w.Add("c", "p");
         w.P("c").onDisable = [](Probe& self) {
           self.gameObject().SetActive(false);
           self.gameObject().SetActive(true);
           self.SetEnabled(false);
           self.SetEnabled(true);
         };
         Object::Destroy(&w.O("p"));
       },
       [](World&) {},
       [](World& w, const V& events) {
         EXPECT_FALSE(w.Alive("c"));
         EXPECT_EQ(Only(events, ".OnEnable"), V{});
       }},
      {"a delayed destroy does not block SetActive before it is due",
       [](World& w) {
         w.Add("p");
         Object::Destroy(&w.O("p"), 0.5f);
         w.O("p").SetActive(false);
       },
       [](World& w) { w.O("p").SetActive(true); },
       [this](World& w, const V& events) {
         EXPECT_TRUE(w.O("p").activeInHierarchy());
         EXPECT_EQ(Only(events, ".OnEnable"), (V{"p.OnEnable"}));
         RunFrames(40);
         EXPECT_FALSE(w.Alive("p"));
       }},
      {"a delayed destroy of a component does not block SetEnabled",
       [](World& w) {
         w.Add("p");
         Object::Destroy(&w.P("p"), 0.5f);
         w.P("p").SetEnabled(false);
       },
       [](World& w) { w.P("p").SetEnabled(true); },
       [this](World& w, const V&) {
         EXPECT_TRUE(w.P("p").isActiveAndEnabled());
         RunFrames(40);
         EXPECT_EQ(w.O("p").GetComponent<Probe>(), nullptr);
       }},
  };
  RunCallbackCases(cases);
}

}  // namespace
