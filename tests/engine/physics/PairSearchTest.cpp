// The pair search keeps per-shape neighbour lists that change only when a shape's box in the broad
// phase changes; these tests move, teleport, toggle and destroy colliders to catch a list that
// misses a neighbour or keeps a dead one.
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;

// Keeps the (own object, other object) pairs that are currently entered, as the handlers heard them.
class PairBook : public Behaviour, public ITriggerHandler2D {
 public:
  PairBook(std::set<std::pair<int, int>>* pairs, std::vector<std::string>* journal)
      : pairs_(pairs), journal_(journal) {}
  void OnTriggerEnter2D(Collider2D& other) override {
    const bool added =
        pairs_->insert({gameObject().GetInstanceID(), other.gameObject().GetInstanceID()}).second;
    if (!added) journal_->push_back("double enter " + gameObject().name() + " " + other.gameObject().name());
    journal_->push_back(gameObject().name() + " enter " + other.gameObject().name());
  }
  void OnTriggerExit2D(Collider2D& other) override {
    const size_t erased = pairs_->erase({gameObject().GetInstanceID(), other.gameObject().GetInstanceID()});
    if (erased == 0) journal_->push_back("exit without enter " + gameObject().name());
    journal_->push_back(gameObject().name() + " exit " + other.gameObject().name());
  }

 private:
  std::set<std::pair<int, int>>* pairs_;
  std::vector<std::string>* journal_;
};

class PairSearch : public wvtest::EngineTest {
 protected:
  CircleCollider2D* Circle(const std::string& name, Vector2 at, float radius, bool trigger) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition({at.x, at.y, 0});
    auto* c = go->AddComponent<CircleCollider2D>();
    c->SetRadius(radius);
    c->SetIsTrigger(trigger);
    go->AddComponent<PairBook>(&pairs, &journal);
    return c;
  }
  std::set<std::pair<int, int>> pairs;
  std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(PairSearch, HeardPairsMatchABruteForceCheckThroughMovesTeleportsTogglesAndDestroys) {
  // Shapes live in one broad phase per layer and list only the neighbours they may touch, so layer, trigger
  // and matrix changes must be as safe as moves.
  constexpr int kLayers[] = {0, 3, 5};
  Physics2D::IgnoreLayerCollision(3, 5);
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  struct Mover {
    CircleCollider2D* collider;
    Vector2 velocity;
  };
  std::vector<Mover> movers;
  int made = 0;
  const auto make = [&] {
    const Vector2 at{unit(rng) * 20.0f, unit(rng) * 20.0f};
    CircleCollider2D* c = Circle("c" + std::to_string(made++), at, 0.3f + unit(rng), unit(rng) < 0.7f);
    // A third stand still: their neighbour lists change only through the others' moves and changes.
    const bool still = made % 3 == 0;
    movers.push_back({c, still ? Vector2{0, 0} : Vector2{unit(rng) - 0.5f, unit(rng) - 0.5f}});
  };
  for (int i = 0; i < 60; ++i) make();

  for (int frame = 0; frame < 240; ++frame) {
    for (size_t i = 0; i < movers.size(); ++i) {
      Transform& t = movers[i].collider->transform();
      const Vector3 p = t.position();
      const float roll = unit(rng);
      if (roll < 0.01f) {
        t.SetPosition({unit(rng) * 20.0f, unit(rng) * 20.0f, 0});  // far jump: a fresh neighbourhood
      } else {
        t.SetPosition({p.x + movers[i].velocity.x, p.y + movers[i].velocity.y, 0});
        if (p.x < 0 || p.x > 20) movers[i].velocity.x = -movers[i].velocity.x;
        if (p.y < 0 || p.y > 20) movers[i].velocity.y = -movers[i].velocity.y;
      }
      if (roll > 0.99f) movers[i].collider->SetEnabled(!movers[i].collider->enabled());
      if (roll > 0.985f && roll <= 0.99f) movers[i].collider->SetRadius(0.3f + unit(rng));
      if (roll > 0.98f && roll <= 0.985f) movers[i].collider->SetIsTrigger(!movers[i].collider->isTrigger());
      if (roll > 0.975f && roll <= 0.98f)
        movers[i].collider->gameObject().SetLayer(kLayers[static_cast<size_t>(unit(rng) * 2.99f)]);
    }
    if (frame % 40 == 20) Physics2D::IgnoreLayerCollision(0, 5, !Physics2D::GetIgnoreLayerCollision(0, 5));
    if (unit(rng) < 0.1f) {
      const size_t victim =
          static_cast<size_t>(unit(rng) * static_cast<float>(movers.size())) % movers.size();
      GameObject* go = &movers[victim].collider->gameObject();
      const int id = go->GetInstanceID();
      Object::DestroyImmediate(go);
      // The destroyed side hears nothing more; its own entries go with it.
      std::erase_if(pairs, [id](const std::pair<int, int>& p) { return p.first == id; });
      movers.erase(movers.begin() + static_cast<std::ptrdiff_t>(victim));
      make();
    }
    RunFrames(1);

    for (size_t i = 0; i < movers.size(); ++i) {
      for (size_t k = i + 1; k < movers.size(); ++k) {
        CircleCollider2D* a = movers[i].collider;
        CircleCollider2D* b = movers[k].collider;
        const Vector3 pa = a->transform().position(), pb = b->transform().position();
        const float gap = std::hypot(pa.x - pb.x, pa.y - pb.y) - a->radius() - b->radius();
        if (std::fabs(gap) < 1e-3f) continue;  // too close to the edge to call
        const bool expected =
            gap < 0 && a->enabled() && b->enabled() && (a->isTrigger() || b->isTrigger()) &&
            !Physics2D::GetIgnoreLayerCollision(a->gameObject().layer(), b->gameObject().layer());
        const int ia = a->gameObject().GetInstanceID(), ib = b->gameObject().GetInstanceID();
        ASSERT_EQ(pairs.count({ia, ib}) == 1, expected)
            << "frame " << frame << " " << a->gameObject().name() << " / " << b->gameObject().name();
        ASSERT_EQ(pairs.count({ib, ia}) == 1, expected) << "frame " << frame;
      }
    }
  }
  for (const std::string& line : journal) {
    EXPECT_EQ(line.find("double enter"), std::string::npos) << line;
    EXPECT_EQ(line.find("exit without enter"), std::string::npos) << line;
  }
}

TEST_F(PairSearch, ATriggerCrossingSeveralCellsOfOneTileMapEntersAndExitsOnce) {
  GameObject* map = GameObject::Create("map");
  auto* tiles = map->AddComponent<TilemapCollider2D>();
  tiles->SetCells({{0, 0}, {1, 0}, {2, 0}}, {1, 1});
  map->AddComponent<PairBook>(&pairs, &journal);
  CircleCollider2D* t = Circle("t", {-1, 0.5f}, 0.2f, true);
  for (int i = 0; i <= 50; ++i) {
    t->transform().SetPosition({-1.0f + 0.1f * i, 0.5f, 0});
    RunFrames(1);
  }
  EXPECT_EQ(journal, (Journal{"map enter t", "t enter map", "map exit t", "t exit map"}));
}

TEST_F(PairSearch, LayerAndTriggerChangesOfATouchingPairTakeEffectAtTheNextStep) {
  CircleCollider2D* a = Circle("a", {0, 0}, 1, true);
  Circle("b", {0.5f, 0}, 1, false);
  RunFrames(1);
  ASSERT_EQ(journal, (Journal{"a enter b", "b enter a"}));
  journal.clear();

  Physics2D::IgnoreLayerCollision(0, 12);
  a->gameObject().SetLayer(12);  // the object's layer is read at every step
  EXPECT_TRUE(journal.empty());
  RunFrames(1);
  EXPECT_EQ(journal, (Journal{"a exit b", "b exit a"}));
  journal.clear();
  a->gameObject().SetLayer(0);
  RunFrames(1);
  EXPECT_EQ(journal, (Journal{"a enter b", "b enter a"}));
  journal.clear();

  a->SetIsTrigger(false);  // two solids do not touch
  RunFrames(1);
  EXPECT_EQ(journal, (Journal{"a exit b", "b exit a"}));
  journal.clear();
  a->SetIsTrigger(true);
  RunFrames(1);
  EXPECT_EQ(journal, (Journal{"a enter b", "b enter a"}));
}

TEST_F(PairSearch, EventsOfAStepComeInTheOrderTheCollidersWereMade) {
  // All three overlap; the older collider of each pair hears first and the oldest one's pairs lead.
  Circle("hub", {0, 0}, 1, true);
  Circle("x", {0.5f, 0}, 1, true);
  Circle("y", {-0.5f, 0}, 1, true);
  RunFrames(1);
  EXPECT_EQ(journal,
            (Journal{"hub enter x", "x enter hub", "hub enter y", "y enter hub", "x enter y", "y enter x"}));
}

}  // namespace
