// The broad phase holds each shape's box in one cell of one of several grid levels (or, when huge,
// far away or not finite, in a list of its own). These tests put shapes where that placement has its
// edges (cell borders, shapes spanning many cells, far and huge ones, layer changes, enables inside a
// step) and compare every answer with a brute-force check over all colliders.
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;

class BroadPhase : public wvtest::EngineTest {
 protected:
  Collider2D* Add(const std::string& name, Vector2 at, Vector2 size, bool circle, int layer = 0,
                  bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition({at.x, at.y, 0});
    go->SetLayer(layer);
    Collider2D* c = nullptr;
    if (circle) {
      auto* round = go->AddComponent<CircleCollider2D>();
      round->SetRadius(size.x * 0.5f);
      c = round;
    } else {
      auto* box = go->AddComponent<BoxCollider2D>();
      box->SetSize(size);
      c = box;
    }
    c->SetIsTrigger(trigger);
    made.push_back(c);
    return c;
  }
  // The colliders (in the order they were made) containing `p`, told one by one.
  std::vector<Collider2D*> BruteAt(Vector2 p) const {
    std::vector<Collider2D*> out;
    for (Collider2D* c : made) {
      if (c->enabled() && c->OverlapPoint(p)) out.push_back(c);
    }
    return out;
  }
  std::vector<Collider2D*> made;
  std::vector<std::string> heard;  // outlives the objects, which may still hear as the test ends
};

std::vector<Collider2D*> Got(std::span<const Ref<Collider2D>> buffer, int count) {
  std::vector<Collider2D*> out;
  for (int i = 0; i < count; ++i) out.push_back(buffer[static_cast<size_t>(i)].get());
  return out;
}

TEST_F(BroadPhase, PointAndCircleQueriesMatchABruteForceCheckForShapesOfEverySize) {
  // Sizes from a speck to larger than the largest cells; some on cell borders (multiples of 0.25),
  // some far away, so every level, the list of oversized boxes and cells of a search's edge are used.
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  constexpr float kSizes[] = {0.01f, 0.2f, 0.5f, 1.0f, 3.0f, 17.0f, 300.0f, 9000.0f};
  for (int i = 0; i < 120; ++i) {
    const float size = kSizes[static_cast<size_t>(unit(rng) * 7.99f)];
    Vector2 at{unit(rng) * 40.0f - 20.0f, unit(rng) * 40.0f - 20.0f};
    if (i % 5 == 0) at = {std::round(at.x) * 0.25f, std::round(at.y) * 0.25f};  // on a border
    if (i % 17 == 0) at = {at.x * 1e7f, -at.y * 1e7f};                          // beyond the grid
    Add("c" + std::to_string(i), at, {size, size * (0.5f + unit(rng))}, unit(rng) < 0.5f,
        unit(rng) < 0.3f ? 4 : 0);
  }
  RunFrames(1);
  std::array<Ref<Collider2D>, 200> buffer;
  for (int probe = 0; probe < 400; ++probe) {
    Vector2 p{unit(rng) * 44.0f - 22.0f, unit(rng) * 44.0f - 22.0f};
    if (probe % 3 == 0) p = {std::round(p.x * 4.0f) * 0.25f, std::round(p.y * 4.0f) * 0.25f};
    if (probe % 50 == 0) p = made[static_cast<size_t>(probe / 50 * 17 % 120)]->transform().position();
    const std::vector<Collider2D*> expected = BruteAt(p);
    const int count = Physics2D::OverlapPoint(p, ContactFilter2D::NoFilter(), buffer);
    // Results come oldest collider first, which is the order the brute force makes them in.
    ASSERT_EQ(Got(buffer, count), expected) << "at " << p.x << ", " << p.y;
    // A radius-0 circle is the point as a shape.
    ASSERT_EQ(Physics2D::OverlapCircle(p, 0.0f, ContactFilter2D::NoFilter(), buffer), count);
  }
}

TEST_F(BroadPhase, AShortBufferGetsTheStartOfTheFullResultWhereverTheShapesAre) {
  // Shapes in different cells, levels and layers; queries stop early only at the full buffer.
  Add("oldest, huge", {0, 0}, {5000, 5000}, false, 3);
  Add("small", {0.24f, 0.0f}, {0.1f, 0.1f}, true);
  Add("middle", {-2.0f, 1.0f}, {6, 6}, false, 2);
  Add("newest", {0.25f, 0.25f}, {1, 1}, true);
  RunFrames(1);
  std::array<Ref<Collider2D>, 8> all;
  const int count = Physics2D::OverlapCircle({0.2f, 0.1f}, 0.3f, ContactFilter2D::NoFilter(), all);
  ASSERT_EQ(Got(all, count), made);
  for (int n = 1; n <= 3; ++n) {
    std::vector<Ref<Collider2D>> part(static_cast<size_t>(n));
    ASSERT_EQ(Physics2D::OverlapCircle({0.2f, 0.1f}, 0.3f, ContactFilter2D::NoFilter(), part), n);
    EXPECT_EQ(Got(part, n), std::vector<Collider2D*>(made.begin(), made.begin() + n));
  }
  EXPECT_EQ(Physics2D::OverlapPoint({0.24f, 0.0f}, 1u << 0), made[1]);  // the single form: the oldest
}

TEST_F(BroadPhase, ATriggerPairsWithShapesThatSpanManyCellsFarAwayAndOnAnotherLayer) {
  struct Ear : Behaviour, ITriggerHandler2D {
    explicit Ear(std::vector<std::string>* out) : out_(out) {}
    void OnTriggerEnter2D(Collider2D& other) override {
      out_->push_back("enter " + other.gameObject().name());
    }
    void OnTriggerExit2D(Collider2D& other) override { out_->push_back("exit " + other.gameObject().name()); }
    std::vector<std::string>* out_;
  };
  Add("wall", {50, 0}, {1, 400}, false);           // spans hundreds of the small cells
  Add("field", {0, 0}, {20000, 20000}, false, 0);  // larger than any cell
  Add("far", {1e8f, 1e8f}, {2, 2}, true);          // beyond the coordinates a cell can name
  Collider2D* bullet = Add("bullet", {0, 150}, {0.2f, 0.2f}, true, 6, true);
  bullet->gameObject().AddComponent<Ear>(&heard);
  RunFrames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"enter field"}));
  heard.clear();
  // A fast steady mover crossing the wall, through the wall's cells, enters and exits once.
  for (int i = 1; i <= 100; ++i) {
    bullet->transform().SetPosition({i * 1.0f, 150.0f, 0});
    RunFrames(1);
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"enter wall", "exit wall"}));
  heard.clear();
  // Far away, a layer the far shape's layer ignores, then allowed again.
  Physics2D::IgnoreLayerCollision(6, 0);
  bullet->transform().SetPosition({1e8f, 1e8f, 0});
  RunFrames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"exit field"}));
  heard.clear();
  Physics2D::IgnoreLayerCollision(6, 0, false);
  RunFrames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"enter far"}));
  heard.clear();
  bullet->gameObject().SetLayer(9);  // moves to another layer's broad phase; still touching
  bullet->transform().SetPosition({0, 0, 0});
  RunFrames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"enter field", "exit far"}));  // the older pair first
  EXPECT_EQ(Physics2D::OverlapPoint({1e8f, 1e8f}, ~0u), made[2]);
}

TEST_F(BroadPhase, CollidersEnabledAndDisabledByHandlersInsideAStepAreHeldWhereTheyStand) {
  // A handler moves colliders in and out of the broad phase while the step delivers its events.
  Collider2D* trap = Add("trap", {0, 0}, {1, 1}, false, 0, true);
  Collider2D* victim = Add("victim", {0.2f, 0}, {1, 1}, false, 0, true);
  Collider2D* spare = Add("spare", {10, 10}, {1, 1}, false, 0, true);
  spare->SetEnabled(false);
  struct Swap : Behaviour, ITriggerHandler2D {
    Collider2D* victim = nullptr;
    Collider2D* spare = nullptr;
    std::vector<std::string> heard;
    void OnTriggerEnter2D(Collider2D& other) override {
      heard.push_back("enter " + other.gameObject().name());
      if (&other != victim) return;
      victim->SetEnabled(false);
      spare->transform().SetPosition({0.3f, 0, 0});
      spare->SetEnabled(true);
    }
    void OnTriggerExit2D(Collider2D& other) override { heard.push_back("exit " + other.gameObject().name()); }
  };
  auto* swap = trap->gameObject().AddComponent<Swap>();
  swap->victim = victim;
  swap->spare = spare;
  RunFrames(1);
  std::array<Ref<Collider2D>, 4> buffer;
  const int count = Physics2D::OverlapPoint({0.1f, 0}, ContactFilter2D::NoFilter(), buffer);
  EXPECT_EQ(Got(buffer, count), (std::vector<Collider2D*>{trap, spare}));
  // The victim's exit was heard as it left; the spare, enabled where it now stands, enters next step.
  RunFrames(1);
  EXPECT_EQ(swap->heard, (std::vector<std::string>{"enter victim", "exit victim", "enter spare"}));
  EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}, 20.0f, ~0u).collider.get(), trap);
}

}  // namespace
