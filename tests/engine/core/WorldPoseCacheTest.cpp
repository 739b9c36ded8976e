// The cached world pose against a walk of the parent chain made from the local values alone: after
// every kind of change to the hierarchy, each transform's world values must be exactly (bit for bit)
// what the walk gives. A change that forgets to mark a transform stale shows up as a difference.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

class WorldPoseCache : public wvtest::EngineTest {};

Vector3 WalkPoint(const Transform& t, Vector3 local) {
  const Vector3 inParent = t.localPosition() + t.localRotation() * Vector3::Scale(t.localScale(), local);
  const Transform* p = t.parent();
  return p ? WalkPoint(*p, inParent) : inParent;
}
Vector3 WalkPosition(const Transform& t) {
  const Transform* p = t.parent();
  return p ? WalkPoint(*p, t.localPosition()) : t.localPosition();
}
Quaternion WalkRotation(const Transform& t) {
  const Transform* p = t.parent();
  return p ? WalkRotation(*p) * t.localRotation() : t.localRotation();
}
Vector3 WalkScale(const Transform& t) {
  const Transform* p = t.parent();
  return p ? Vector3::Scale(WalkScale(*p), t.localScale()) : t.localScale();
}

bool SameBits(float a, float b) {
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
bool SameBits(Vector3 a, Vector3 b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}
bool SameBits(Quaternion a, Quaternion b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
}

enum Read : unsigned { kPosition = 1, kRotation = 2, kScale = 4, kAll = 7 };

// Empty when the cached values chosen by `reads` match the walk, else the first mismatch. Each value
// is cached on its own, so reading only some of them leaves the others stale.
std::string CompareWithWalk(const Transform& t, unsigned reads = kAll) {
  const std::string who = t.gameObject().name();
  if ((reads & kPosition) && !SameBits(t.position(), WalkPosition(t))) return who + ": position";
  if ((reads & kRotation) && !SameBits(t.rotation(), WalkRotation(t))) return who + ": rotation";
  if ((reads & kScale) && !SameBits(t.lossyScale(), WalkScale(t))) return who + ": lossy scale";
  return {};
}

// Empty when the transform's children, as GetChild lists them, are its object's child objects in the
// same order, each naming it as its parent; else what differs.
std::string CompareChildLists(const Transform& t) {
  const auto& objects = t.gameObject().childObjects();
  const std::string who = t.gameObject().name();
  if (t.childCount() != static_cast<int>(objects.size())) return who + ": child count";
  for (size_t i = 0; i < objects.size(); ++i) {
    const Transform* child = t.GetChild(static_cast<int>(i));
    if (child != &objects[i]->transform()) return who + ": child " + std::to_string(i);
    if (child->parent() != &t || child->GetSiblingIndex() != static_cast<int>(i)) {
      return who + ": child " + std::to_string(i) + " names another parent or place";
    }
  }
  return {};
}

struct Scene {
  Scene(uint32_t seed, std::function<void()> runFrame) : rng(seed), runFrame(std::move(runFrame)) {}

  std::mt19937 rng;
  std::function<void()> runFrame;  // the frame that carries out deferred destroys
  std::vector<Ref<GameObject>> objects;
  int created = 0;

  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  bool Coin() { return std::uniform_int_distribution<int>(0, 1)(rng) == 1; }
  Vector3 Point() { return {Uniform(-20, 20), Uniform(-20, 20), Uniform(-5, 5)}; }
  Quaternion Turn() { return Quaternion::Euler(Uniform(-180, 180), Uniform(-180, 180), Uniform(-180, 180)); }
  Vector3 Scale() {
    const auto one = [this] { return (Coin() ? 1.0f : -1.0f) * Uniform(0.25f, 3.0f); };
    return {one(), one(), one()};
  }
  void Prune() {
    std::erase_if(objects, [](const Ref<GameObject>& o) { return !o; });
  }
  Transform& Any() {
    Prune();
    return objects[std::uniform_int_distribution<size_t>(0, objects.size() - 1)(rng)]->transform();
  }
  // A transform with both a parent and a child, if there is one.
  Transform* Middle() {
    Prune();
    std::vector<Transform*> middles;
    for (const auto& o : objects) {
      if (o->transform().parent() && o->transform().childCount() > 0) middles.push_back(&o->transform());
    }
    if (middles.empty()) return nullptr;
    return middles[std::uniform_int_distribution<size_t>(0, middles.size() - 1)(rng)];
  }
  GameObject* Add(Transform* parent) {
    GameObject* go = GameObject::Create("n" + std::to_string(created++), parent);
    go->transform().SetLocalPosition(Point());
    go->transform().SetLocalRotation(Turn());
    go->transform().SetLocalScale(Scale());
    objects.emplace_back(go);
    return go;
  }
};

struct Mutation {
  const char* name;
  std::function<void(Scene&)> apply;
};

TEST_F(WorldPoseCache, MatchesAWalkOfTheChainAfterEveryKindOfChange) {
  const std::vector<Mutation> mutations = {
      {"SetLocalPosition", [](Scene& s) { s.Any().SetLocalPosition(s.Point()); }},
      {"SetLocalRotation", [](Scene& s) { s.Any().SetLocalRotation(s.Turn()); }},
      {"SetLocalScale", [](Scene& s) { s.Any().SetLocalScale(s.Scale()); }},
      {"SetLocalEulerAngles",
       [](Scene& s) {
         s.Any().SetLocalEulerAngles({0, 0, s.Uniform(-90, 90)});
       }},
      {"SetPosition", [](Scene& s) { s.Any().SetPosition(s.Point()); }},
      {"SetRotation", [](Scene& s) { s.Any().SetRotation(s.Turn()); }},
      {"SetEulerAngles",
       [](Scene& s) {
         s.Any().SetEulerAngles({s.Uniform(-90, 90), 0, 0});
       }},
      {"SetPositionAndRotation", [](Scene& s) { s.Any().SetPositionAndRotation(s.Point(), s.Turn()); }},
      {"Translate", [](Scene& s) { s.Any().Translate(s.Point()); }},
      {"Rotate",
       [](Scene& s) {
         s.Any().Rotate({s.Uniform(-45, 45), s.Uniform(-45, 45), 0});
       }},
      {"SetParent keeping the world pose",
       [](Scene& s) { s.Any().SetParent(s.Coin() ? &s.Any() : nullptr, true); }},
      {"SetParent keeping the local values",
       [](Scene& s) { s.Any().SetParent(s.Coin() ? &s.Any() : nullptr, false); }},
      {"Set the same local values again, and a zero of the other sign",
       [](Scene& s) {
         Transform& t = s.Any();
         t.SetLocalPosition(t.localPosition());
         t.SetLocalRotation(t.localRotation());
         t.SetLocalScale(t.localScale());
         Vector3 p = t.localPosition();
         p.x = 0.0f;
         t.SetLocalPosition(p);
         (void)t.position();
         p.x = -0.0f;
         t.SetLocalPosition(p);
         EXPECT_TRUE(SameBits(t.localPosition(), p));
       }},
      {"At the parent's origin, under a parent with a zero of either sign",
       [](Scene& s) {
         Transform& t = s.Any();
         t.SetLocalPosition({});
         if (Transform* p = t.parent()) {
           Vector3 at = p->localPosition();
           at.z = s.Coin() ? 0.0f : -0.0f;
           p->SetLocalPosition(at);
           if (s.Coin()) p->SetLocalScale(engine::Vector3::one());
         }
       }},
      {"Back to the identity (so a chain of them may form), then a world point holding -0 below it",
       [](Scene& s) {
         Transform& t = s.Any();
         t.SetLocalPosition({});
         t.SetLocalRotation(s.Coin() ? Quaternion() : Quaternion(0, 0, 0, -1));
         t.SetLocalScale(Vector3::one());
         if (t.childCount() > 0)
           t.GetChild(0)->SetPosition({-0.0f, s.Uniform(-3, 3), s.Coin() ? -0.0f : 1.5f});
         if (s.Coin()) t.SetLocalPosition({-0.0f, 0.0f, 0.0f});
       }},
      {"SetSiblingIndex", [](Scene& s) { s.Any().SetAsFirstSibling(); }},
      {"SetSiblingIndex to any place, or past the end",
       [](Scene& s) { s.Any().SetSiblingIndex(std::uniform_int_distribution<int>(-1, 6)(s.rng)); }},
      {"DetachChildren", [](Scene& s) { s.Any().DetachChildren(); }},
      {"Create under a parent", [](Scene& s) { s.Add(s.Coin() ? &s.Any() : nullptr); }},
      {"DestroyImmediate of a middle node",
       [](Scene& s) {
         if (Transform* m = s.Middle()) engine::Object::DestroyImmediate(&m->gameObject());
       }},
      {"Destroy of a middle node at the end of the frame",
       [](Scene& s) {
         if (Transform* m = s.Middle()) engine::Object::Destroy(&m->gameObject());
         s.runFrame();
       }},
      {"Destroy of every other child of one parent in one frame",
       [](Scene& s) {
         Transform* m = s.Middle();
         if (!m) return;
         for (int i = 0; i < m->childCount(); i += 2) engine::Object::Destroy(&m->GetChild(i)->gameObject());
         s.runFrame();
       }},
  };

  for (const uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Scene scene(seed, [this] { RunFrames(1); });
    for (int i = 0; i < 12; ++i) scene.Add(i == 0 || scene.Coin() ? nullptr : &scene.Any());
    for (int step = 0; step < 400; ++step) {
      const Mutation& m =
          mutations[std::uniform_int_distribution<size_t>(0, mutations.size() - 1)(scene.rng)];
      m.apply(scene);
      scene.Prune();
      while (scene.objects.size() < 8) scene.Add(scene.Coin() ? &scene.Any() : nullptr);
      // Read in a shuffled order, so children are sometimes refreshed before their parents, and only
      // some values of some transforms, so stale values are left behind for the next change to meet.
      std::vector<Ref<GameObject>> order = scene.objects;
      std::shuffle(order.begin(), order.end(), scene.rng);
      for (const auto& o : order) {
        const unsigned reads = std::uniform_int_distribution<unsigned>(0, kAll)(scene.rng);
        const std::string diff = CompareWithWalk(o->transform(), reads);
        ASSERT_EQ(diff, "") << "after " << m.name << " (step " << step << ")";
        ASSERT_EQ(CompareChildLists(o->transform()), "") << "after " << m.name << " (step " << step << ")";
      }
    }
    for (const auto& o : scene.objects) {
      if (o) engine::Object::DestroyImmediate(o.get());
    }
  }
}

// Runs `hook` from OnDestroy.
class OnDestroyHook : public engine::Component {
 public:
  std::function<void(Transform&)> hook;

 protected:
  void OnDestroy() override {
    if (hook) hook(transform());
  }
};

// While a destroyed tree is torn down its objects still name their old parent, which no longer lists
// them; their world values must still follow that parent's moves.
TEST_F(WorldPoseCache, ATreeBeingDestroyedFollowsItsFormerParent) {
  for (const bool deferred : {false, true}) {
    SCOPED_TRACE(deferred ? "Destroy" : "DestroyImmediate");
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({3, 4, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* dying = GameObject::Create("dying", &parent->transform());
    dying->transform().SetLocalPosition({1, 0, 0});
    GameObject* child = GameObject::Create("child", &dying->transform());
    child->transform().SetLocalPosition({0, 1, 0});
    GameObject* elsewhere = GameObject::Create("elsewhere");
    Ref<GameObject> rescued(child);
    std::vector<std::string> diffs;
    const auto check = [&diffs](const Transform& t) {
      if (std::string d = CompareWithWalk(t); !d.empty()) diffs.push_back(d);
    };
    for (const Transform* t : {&parent->transform(), &dying->transform(), &child->transform()}) check(*t);

    dying->AddComponent<OnDestroyHook>()->hook = [&](Transform& self) {
      self.parent()->SetPosition({-7, 2, 0});
      check(self);
      check(self.GetChild(0)->gameObject().transform());
      // Made under the dying object: it goes with the tree but reads its pose meanwhile.
      GameObject* late = GameObject::Create("late", &self);
      late->transform().SetLocalPosition({5, 5, 0});
      check(late->transform());
      self.parent()->SetRotation(Quaternion::Euler(0, 0, 30));
      check(late->transform());
      // Moved out before its own teardown: it lives on under a live parent.
      Transform& c = child->transform();
      c.SetParent(&elsewhere->transform(), false);
      elsewhere->transform().SetPosition({1, 1, 1});
      check(c);
    };
    if (deferred) {
      engine::Object::Destroy(dying);
      RunFrames(1);
    } else {
      engine::Object::DestroyImmediate(dying);
    }
    EXPECT_EQ(diffs, std::vector<std::string>{});
    ASSERT_TRUE(rescued);
    EXPECT_EQ(rescued->transform().parent(), &elsewhere->transform());
    elsewhere->transform().SetLocalScale({3, 1, 1});
    EXPECT_EQ(CompareWithWalk(rescued->transform()), "");
    engine::Object::DestroyImmediate(parent);
    engine::Object::DestroyImmediate(elsewhere);
  }
}

// A child of a chain of identities takes a world position as its local one; once any ancestor stops
// being an identity (or it moves under one that is not), the same call must go through the chain.
// The child's position is read first each time, so it is fresh when the ancestor changes.
TEST_F(WorldPoseCache, SetPositionFollowsTheParentChainAsItChanges) {
  struct Change {
    const char* name;
    std::function<void(Transform& top, Transform& holder, Transform& other)> apply;
  };
  const std::vector<Change> changes = {
      {"the top turns",
       [](Transform& top, Transform&, Transform&) { top.SetLocalRotation(Quaternion::Euler(0, 0, 30)); }},
      {"the top is scaled",
       [](Transform& top, Transform&, Transform&) {
         top.SetLocalScale({2, 1, 1});
       }},
      {"the holder moves",
       [](Transform&, Transform& holder, Transform&) {
         holder.SetLocalPosition({1, -2, 0});
       }},
      {"the holder goes under a moved object",
       [](Transform&, Transform& holder, Transform& other) { holder.SetParent(&other, false); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    GameObject* top = GameObject::Create("top");
    GameObject* holder = GameObject::Create("holder", &top->transform());
    GameObject* other = GameObject::Create("other");
    other->transform().SetLocalPosition({4, 4, 0});
    Transform& child = GameObject::Create("child", &holder->transform())->transform();
    const Vector3 world{0.3f, -1.7f, 0.0f};
    child.SetPosition(world);
    EXPECT_TRUE(SameBits(child.localPosition(), world));
    (void)child.position();
    change.apply(top->transform(), holder->transform(), other->transform());
    (void)child.position();
    child.SetPosition(world);
    EXPECT_TRUE(SameBits(child.localPosition(), holder->transform().InverseTransformPoint(world)));
    EXPECT_EQ(CompareWithWalk(child), "");
    // And back: the whole chain is identities again.
    holder->transform().SetParent(&top->transform(), false);
    top->transform().SetLocalRotation(Quaternion());
    top->transform().SetLocalScale(Vector3::one());
    holder->transform().SetLocalPosition({});
    (void)child.position();
    child.SetPosition(world);
    EXPECT_TRUE(SameBits(child.localPosition(), world));
    engine::Object::DestroyImmediate(top);
    engine::Object::DestroyImmediate(other);
  }
}

// A child at its parent's origin takes the parent's position only while the parent's scale and
// rotation keep +0 at +0; a scale or rotation that stops doing so (and then does again) must be seen.
TEST_F(WorldPoseCache, AChildAtTheOriginFollowsItsParentsScaleAndRotationTurningNonFinite) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Step {
    const char* name;
    std::function<void(Transform& parent)> apply;
  };
  const std::vector<Step> steps = {
      {"infinite scale",
       [&](Transform& p) {
         p.SetLocalScale({inf, 1, 1});
       }},
      {"scale back",
       [](Transform& p) {
         p.SetLocalScale({2, 1, 1});
       }},
      {"negative scale",
       [](Transform& p) {
         p.SetLocalScale({-1, 1, 1});
       }},
      {"rotation holding NaN", [&](Transform& p) { p.SetLocalRotation(Quaternion(0, 0, nan, 1)); }},
      {"rotation back", [](Transform& p) { p.SetLocalRotation(Quaternion::Euler(0, 0, 45)); }},
      {"scale back again", [](Transform& p) { p.SetLocalScale(Vector3::one()); }},
  };
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetLocalPosition({1.5f, 0.0f, 0.0f});
  Transform& child = GameObject::Create("child", &parent->transform())->transform();
  for (const Step& step : steps) {
    step.apply(parent->transform());
    parent->transform().SetLocalPosition(parent->transform().localPosition() + Vector3{0.25f, 0, 0});
    EXPECT_EQ(CompareWithWalk(child, kPosition), "") << step.name;
  }
  engine::Object::DestroyImmediate(parent);
}

// An object moved under a chain of identities (a bullet under its pool) while its position is fresh
// gets its world position as it is set; what lies below it must still follow, and so must it when an
// ancestor changes afterwards. -0 is where a root and a child differ: a root keeps it, a child's
// world position is its local one plus +0.
TEST_F(WorldPoseCache, AnObjectMovedUnderIdentitiesKeepsItsDescendantsInStep) {
  const float negativeZero = -0.0f;
  const std::vector<Vector3> moves = {
      {1.5f, -2.0f, 0.0f}, {negativeZero, 3.0f, negativeZero}, {0.25f, 0.25f, 1.0f}, {negativeZero, 0, 0}};
  GameObject* top = GameObject::Create("top");
  GameObject* holder = GameObject::Create("holder", &top->transform());
  Transform& mover = GameObject::Create("mover", &holder->transform())->transform();
  Transform& atOrigin = GameObject::Create("at origin", &mover)->transform();
  Transform& offset = GameObject::Create("offset", &mover)->transform();
  offset.SetLocalPosition({0.5f, 0.0f, 0.0f});
  Transform& below = GameObject::Create("below", &atOrigin)->transform();
  const std::vector<Transform*> all = {
      &top->transform(), &holder->transform(), &mover, &atOrigin, &offset, &below};
  const auto compareAll = [&] {
    for (const Transform* t : all) EXPECT_EQ(CompareWithWalk(*t, kPosition), "");
  };
  // The mover plain, turned (its origin still maps to its position) and mirrored (it does not).
  for (const auto& [turn, scale] :
       {std::pair{Quaternion(), Vector3::one()}, std::pair{Quaternion::Euler(0, 0, 30), Vector3::one()},
        std::pair{Quaternion(), Vector3{-1.0f, 1.0f, 1.0f}}}) {
    mover.SetLocalRotation(turn);
    mover.SetLocalScale(scale);
    for (const Vector3& move : moves) {
      for (Transform* moved : {&mover, &top->transform()}) {
        compareAll();  // everything fresh before the move
        moved->SetLocalPosition(move);
        compareAll();
        moved->SetPosition(move + Vector3{1.0f, 0.0f, 0.0f});
        compareAll();
        moved->SetLocalPosition({});
      }
    }
  }
  mover.SetLocalRotation(Quaternion());
  mover.SetLocalScale(Vector3::one());
  // The chain stops being one of identities after the mover was moved while fresh.
  (void)mover.position();
  mover.SetLocalPosition({2.0f, 1.0f, 0.0f});
  holder->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
  compareAll();
  mover.SetLocalPosition({3.0f, 1.0f, 0.0f});
  compareAll();
  EXPECT_TRUE(SameBits(mover.position(), Vector3{6.0f, 2.0f, 0.0f}));
  engine::Object::DestroyImmediate(top);
}

}  // namespace
