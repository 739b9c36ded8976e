// The broad phase holds each shape's box in one cell of one of several grid levels (or, when huge,
// far away or not finite, in a list of its own). These tests put shapes where that placement has its
// edges (cell borders, shapes spanning many cells, far and huge ones, layer changes, enables inside a
// step, colliders disabled after a query found them) and compare every answer with a brute-force check
// over all colliders; the last one drives the broad phase alone through scripts of inserts, moves and
// removes.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BroadPhase2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsInternal.h"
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
    // Now and then the colliders found are disabled as a game does with a query's results, and later
    // enabled again where they stand: the next searches must neither see them nor miss them.
    if (probe % 40 == 39) {
      for (int i = 0; i < count; ++i) buffer[static_cast<size_t>(i)]->SetEnabled(false);
    } else if (probe % 120 == 100) {
      for (Collider2D* c : made) c->SetEnabled(true);
    }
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

// The broad phase alone, against a brute force over the boxes it holds: scripts of inserts, moves
// and removes per kind of box, each followed by a search that must find exactly the overlapping
// boxes, each once.
TEST(BroadPhaseGrid, SearchesFindExactlyTheOverlappingBoxesThroughInsertsMovesAndRemoves) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    float minSize, maxSize;  // box sides, drawn on a log scale
    float field;             // boxes and searches lie within +-field
    float snap;              // positions on multiples of this (0: anywhere)
    float strangeShare;      // boxes infinite, not finite or beyond any cell's coordinates
    float stepShare;         // moves that nudge a box by up to a cell instead of putting it anywhere
    int everyEmptied;        // every this many operations all boxes go (0: never)
    int population;
  };
  const Case cases[] = {
      {"specks on cell borders", 0.01f, 0.25f, 4.0f, 0.25f, 0.0f, 0.3f, 0, 300},
      {"every level at once", 0.01f, 5000.0f, 200.0f, 0.0f, 0.0f, 0.3f, 0, 300},
      {"huge, far and not finite", 1000.0f, 1e9f, 1e9f, 0.0f, 0.3f, 0.3f, 0, 120},
      {"movers crossing cells", 0.2f, 1.5f, 10.0f, 0.0f, 0.0f, 0.95f, 0, 200},
      {"emptied and refilled", 0.05f, 40.0f, 50.0f, 0.0f, 0.05f, 0.5f, 150, 100},
      {"thousands of cells", 0.01f, 0.2f, 300.0f, 0.0f, 0.0f, 0.2f, 0, 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const auto size = [&] { return c.minSize * std::pow(c.maxSize / c.minSize, unit(rng)); };
    const auto coordinate = [&] {
      const float v = (unit(rng) * 2.0f - 1.0f) * c.field;
      return c.snap > 0.0f ? std::round(v / c.snap) * c.snap : v;
    };
    const auto anywhere = [&] {
      b2AABB box;
      box.lowerBound.Set(coordinate(), coordinate());
      box.upperBound = box.lowerBound + b2Vec2(size(), size());
      if (unit(rng) < c.strangeShare) {
        const float pick = unit(rng);
        if (pick < 0.25f)
          box.upperBound.x = kInf;
        else if (pick < 0.5f)
          box.lowerBound.Set(-kInf, -kInf);
        else if (pick < 0.75f)
          box.lowerBound.y = kNaN;
        else
          box.lowerBound.x = box.upperBound.x = 5e8f;  // a point past the coordinates cells name
      }
      return box;
    };
    std::vector<ShapeProxy2D> proxies(static_cast<size_t>(c.population),
                                      ShapeProxy2D(nullptr, nullptr, false));
    std::vector<bool> live(proxies.size(), false);
    BroadPhase2D grid;
    for (int op = 0; op < 3000; ++op) {
      if (c.everyEmptied > 0 && op % c.everyEmptied == c.everyEmptied - 1) {
        for (size_t i = 0; i < proxies.size(); ++i) {
          if (live[i]) grid.Remove(proxies[i]);
          live[i] = false;
        }
      } else {
        const size_t i = std::uniform_int_distribution<size_t>(0, proxies.size() - 1)(rng);
        ShapeProxy2D& p = proxies[i];
        if (!live[i]) {
          p.fat = anywhere();
          grid.Insert(p);
          live[i] = true;
        } else if (unit(rng) < 0.15f) {
          grid.Remove(p);
          live[i] = false;
        } else {
          if (unit(rng) < c.stepShare) {
            const float reach = std::max(p.fat.upperBound.x - p.fat.lowerBound.x, 0.3f);
            const b2Vec2 nudge((unit(rng) - 0.5f) * reach, (unit(rng) - 0.5f) * reach);
            p.fat.lowerBound += nudge;
            p.fat.upperBound += nudge;
          } else {
            p.fat = anywhere();
          }
          grid.Move(p);
        }
      }
      // Searches of every size, from a point to wider than the field (which reads the cells in use).
      b2AABB box;
      box.lowerBound.Set(coordinate(), coordinate());
      const float extent = unit(rng) < 0.2f ? 0.0f : size() * (unit(rng) < 0.1f ? 1e3f : 1.0f);
      box.upperBound = box.lowerBound + b2Vec2(extent, extent * unit(rng));
      if (op % 97 == 0) box.lowerBound.Set(-kInf, -kInf);
      std::vector<int> expected, found;
      for (size_t k = 0; k < proxies.size(); ++k) {
        if (live[k] && b2TestOverlap(proxies[k].fat, box)) expected.push_back(static_cast<int>(k));
      }
      grid.Query(box, [&](const GridEntry2D& e) {
        found.push_back(static_cast<int>(e.proxy - proxies.data()));
        EXPECT_EQ(std::memcmp(&e.box, &e.proxy->fat, sizeof(b2AABB)), 0);  // moved in place or anew
        return true;
      });
      std::sort(found.begin(), found.end());  // duplicates stay, and fail the comparison
      ASSERT_EQ(found, expected) << "operation " << op;
      int visits = 0;
      grid.Query(box, [&](const GridEntry2D&) { return ++visits < 2; });
      ASSERT_EQ(visits, std::min<int>(2, static_cast<int>(expected.size()))) << "operation " << op;
    }
  }
}

}  // namespace
