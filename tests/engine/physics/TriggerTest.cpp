#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;

// Writes "<own object> enter|exit <other object>" into a shared journal.
class Recorder : public Behaviour, public ITriggerHandler2D {
 public:
  explicit Recorder(std::vector<std::string>* journal) : journal_(journal) {}
  void OnTriggerEnter2D(Collider2D& other) override { Note("enter", other); }
  void OnTriggerExit2D(Collider2D& other) override { Note("exit", other); }
  std::function<void(Collider2D&)> onEnter;

 private:
  void Note(const char* what, Collider2D& other) {
    journal_->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    if (onEnter && std::string(what) == "enter") onEnter(other);
  }
  std::vector<std::string>* journal_;
};

// A Recorder that says it does not hear exits (its OnTriggerExit2D would still write one if called).
class EnterOnlyRecorder : public Recorder {
 public:
  using Recorder::Recorder;
  bool HearsTriggerExit() const override { return false; }
};

class Triggers : public wvtest::EngineTest {
 protected:
  CircleCollider2D* Circle(const char* name, Vector2 at, float radius, bool trigger) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition({at.x, at.y, 0});
    auto* c = go->AddComponent<CircleCollider2D>();
    c->SetRadius(radius);
    c->SetIsTrigger(trigger);
    go->AddComponent<Recorder>(&journal);
    return c;
  }
  std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(Triggers, MovingTriggerEntersAndExitsOncePerPassBothSidesHear) {
  CircleCollider2D* mover = Circle("a", {-5, 0}, 1, true);
  Circle("b", {0, 0}, 1, false);
  mover->gameObject().AddComponent<Recorder>(&journal);  // a second handler on the same object
  std::vector<size_t> sizes;
  for (int i = 0; i <= 100; ++i) {
    mover->transform().SetPosition({-5.0f + 0.1f * i, 0, 0});
    RunFrames(1);
    sizes.push_back(journal.size());
  }
  EXPECT_EQ(journal, (Journal{"a enter b", "a enter b", "b enter a", "a exit b", "a exit b", "b exit a"}));
  // Touching counts: the centres are 2 apart at x = -2 (frame 30) and x = 2 (frame 70).
  EXPECT_EQ(sizes[29], 0u);
  EXPECT_EQ(sizes[30], 3u);
  EXPECT_EQ(sizes[70], 3u);
  EXPECT_EQ(sizes[71], 6u);
}

// A handler that does not hear exits gets none, whether the contact ends by moving apart or by a
// disable; the other handlers (of its object or the other's) hear theirs in the usual order.
TEST_F(Triggers, AHandlerThatHearsNoExitsGetsOnlyEnters) {
  for (const bool byDisable : {false, true}) {
    SCOPED_TRACE(byDisable ? "disabled" : "moved apart");
    journal.clear();
    // a: only a handler without exits; b: a usual one and one without exits.
    GameObject* a = GameObject::Create("a");
    auto* trigger = a->AddComponent<CircleCollider2D>();
    trigger->SetIsTrigger(true);
    a->AddComponent<EnterOnlyRecorder>(&journal);
    CircleCollider2D* b = Circle("b", {0.5f, 0}, 1, false);
    b->gameObject().AddComponent<EnterOnlyRecorder>(&journal);
    RunFrames(1);
    if (byDisable) {
      trigger->SetEnabled(false);
    } else {
      a->transform().SetPosition({10, 0, 0});
      RunFrames(1);
    }
    EXPECT_EQ(journal, (Journal{"a enter b", "b enter a", "b enter a", "b exit a"}));
    Object::DestroyImmediate(a);
    Object::DestroyImmediate(&b->gameObject());
  }
}

TEST_F(Triggers, TwoSolidCollidersNeverTouch) {
  Circle("a", {0, 0}, 1, false);
  Circle("b", {0.5f, 0}, 1, false);
  RunFrames(3);
  EXPECT_TRUE(journal.empty());
}

TEST_F(Triggers, DisablingMidContactExitsAtOnceAndReenablingEntersAgain) {
  CircleCollider2D* a = Circle("a", {0, 0}, 1, true);
  Circle("b", {0.5f, 0}, 1, true);
  RunFrames(1);
  ASSERT_EQ(journal.size(), 2u);
  journal.clear();
  a->SetEnabled(false);
  EXPECT_EQ(journal, (Journal{"a exit b", "b exit a"}));
  journal.clear();
  RunFrames(2);
  EXPECT_TRUE(journal.empty());
  a->SetEnabled(true);
  RunFrames(1);
  EXPECT_EQ(journal, (Journal{"a enter b", "b enter a"}));
  journal.clear();
  a->gameObject().SetActive(false);  // deactivating the object disables the collider too
  EXPECT_EQ(journal, (Journal{"a exit b", "b exit a"}));
}

TEST_F(Triggers, DestroyedObjectGetsNothingButTheSurvivorHearsTheExit) {
  CircleCollider2D* a = Circle("a", {0, 0}, 1, true);
  Circle("b", {0.5f, 0}, 1, true);
  RunFrames(1);
  journal.clear();
  Object::Destroy(&a->gameObject());
  RunFrames(1);  // the destroy happens at the end of this frame
  EXPECT_EQ(journal, (Journal{"b exit a"}));
  journal.clear();
  RunFrames(2);
  EXPECT_TRUE(journal.empty());
}

TEST_F(Triggers, AThrowingHandlerIsReportedAndEveryOtherHandlerStillHears) {
  CircleCollider2D* a = Circle("a", {0, 0}, 1, true);
  Circle("b", {0.5f, 0}, 1, true);
  auto* second = a->gameObject().AddComponent<Recorder>(&journal);
  a->gameObject().GetComponent<Recorder>()->onEnter = [](Collider2D&) {
    throw std::runtime_error("trigger boom");
  };
  RunFrames(1);
  EXPECT_EQ(journal, (Journal{"a enter b", "a enter b", "b enter a"}));
  EXPECT_TRUE(Logged(LogType::Error, "trigger boom"));
  EXPECT_TRUE(Logged(LogType::Error, "OnTriggerEnter2D of 'a'"));
  journal.clear();
  second->gameObject().transform().SetPosition({5, 0, 0});
  RunFrames(1);
  EXPECT_EQ(journal.size(), 3u) << "the contact that threw on entering still exits";
}

TEST_F(Triggers, HandlersAddedOrRemovedBetweenEventsHearFromTheNextEventOn) {
  CircleCollider2D* a = Circle("a", {0, 0}, 1, true);
  Circle("b", {0.5f, 0}, 1, false);
  RunFrames(1);
  EXPECT_EQ(journal, (Journal{"a enter b", "b enter a"}));
  journal.clear();
  // The object's handlers change after it has heard: the next event reaches exactly the new set.
  Journal late;
  GameObject& go = a->gameObject();
  Object::DestroyImmediate(go.GetComponent<Recorder>());
  go.AddComponent<Recorder>(&late);
  go.transform().SetPosition({5, 0, 0});
  RunFrames(1);
  EXPECT_EQ(journal, (Journal{"b exit a"}));
  EXPECT_EQ(late, (Journal{"a exit b"}));
  late.clear();
  journal.clear();
  go.AddComponent<Recorder>(&journal);
  go.transform().SetPosition({0, 0, 0});
  RunFrames(1);
  EXPECT_EQ(late, (Journal{"a enter b"}));
  EXPECT_EQ(journal, (Journal{"a enter b", "b enter a"}));
  Object::DestroyImmediate(&go);  // before `late` goes out of scope
}

TEST_F(Triggers, PendingEventsOfAnObjectDestroyedByAnEarlierHandlerAreDropped) {
  CircleCollider2D* hub = Circle("hub", {0, 0}, 1, true);
  CircleCollider2D* x = Circle("x", {0.5f, 0}, 1, true);
  CircleCollider2D* y = Circle("y", {-0.5f, 0}, 1, true);
  // Whichever of x and y the hub meets first destroys the other at once.
  for (auto* c : hub->gameObject().GetComponents<Recorder>()) {
    c->onEnter = [&, x, y](Collider2D& other) {
      GameObject* victim = &other == x ? &y->gameObject() : &x->gameObject();
      if (victim && !victim->IsDestroyRequested()) Object::DestroyImmediate(victim);
    };
  }
  RunFrames(1);
  // x and y also touch each other; every event naming the destroyed one after the destroy is gone.
  ASSERT_GE(journal.size(), 1u);
  const std::string first = journal[0];
  const std::string survivor = first == "hub enter x" ? "x" : "y";
  const std::string victim = survivor == "x" ? "y" : "x";
  for (size_t i = 1; i < journal.size(); ++i) {
    EXPECT_EQ(journal[i].find(victim + " enter"), std::string::npos) << journal[i];
    EXPECT_EQ(journal[i].find("enter " + victim), std::string::npos) << journal[i];
  }
  EXPECT_NE(std::find(journal.begin(), journal.end(), survivor + " enter hub"), journal.end());
}

TEST_F(Triggers, CollisionMatrixAndTimeScaleGateTheEvents) {
  LayerMask::SetLayerName(8, "PlayerUnit");
  LayerMask::SetLayerName(9, "EnemyUnit");
  CircleCollider2D* a = Circle("a", {0, 0}, 1, true);
  CircleCollider2D* b = Circle("b", {0.5f, 0}, 1, true);
  a->gameObject().SetLayer(LayerMask::NameToLayer("PlayerUnit"));
  b->gameObject().SetLayer(LayerMask::NameToLayer("EnemyUnit"));
  Physics2D::IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
  RunFrames(2);
  EXPECT_TRUE(journal.empty());
  Physics2D::IgnoreLayerCollision(8, 9, false);
  Time::SetTimeScale(0.0f);
  RunFrames(2);
  EXPECT_TRUE(journal.empty());
  Time::SetTimeScale(1.0f);
  RunFrames(1);
  EXPECT_EQ(journal.size(), 2u);
  journal.clear();
  Physics2D::IgnoreLayerCollision(8, 9);  // ignoring a touching pair ends it
  RunFrames(1);
  EXPECT_EQ(journal, (Journal{"a exit b", "b exit a"}));
}

TEST_F(Triggers, GrowingRadiusKeepsTheContactAndShrinkingEndsIt) {
  CircleCollider2D* a = Circle("a", {0, 0}, 1, true);
  Circle("b", {1.5f, 0}, 1, true);
  RunFrames(1);
  journal.clear();
  a->SetRadius(2.0f);
  RunFrames(2);
  EXPECT_TRUE(journal.empty());
  a->SetRadius(0.2f);
  RunFrames(1);
  EXPECT_EQ(journal, (Journal{"a exit b", "b exit a"}));
  journal.clear();
  a->transform().SetLocalScale({10, 10, 1});  // the object's scale grows the shape
  RunFrames(1);
  EXPECT_EQ(journal, (Journal{"a enter b", "b enter a"}));
}

}  // namespace
