/*
 * Checks the spatial queries (circle, box, point, ray and closest point) against hand-worked
 * geometry and, for circles around a box, a computed distance. Most tests place colliders with the
 * fixture's template helper, then query at once without running a frame, since a new collider and
 * a changed radius, size or enabled flag show up immediately. Moving an existing object or
 * changing its layer shows up only after a step, so the one test about that calls RunFrames
 * between the change and the query. Buffer forms return the number of entries written; single
 * forms return one collider or null.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;

class Queries : public wvtest::EngineTest {
 protected:
  template <class T>
  T* Make(const char* name, Vector2 at, int layer = 0, bool trigger = false, float angle = 0.0f) {
    // Position, angle and layer are set before the collider is added, so it starts out with them.
    // A layer set afterwards would reach masked queries only at the next step, and tests using
    // this helper could then query the wrong layer.
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition({at.x, at.y, 0});
    go->transform().SetEulerAngles({0, 0, angle});
    go->SetLayer(layer);
    T* c = go->AddComponent<T>();
    c->SetIsTrigger(trigger);
    return c;
  }
};

TEST_F(Queries, OverlapCircleFillsTheBufferAndStopsWhenFull) {
  // Centres run from 0 to 1.4, so all 15 circles lie well inside the radius 3 probe and the buffer
  // size alone decides the count.
  for (int i = 0; i < 15; ++i) Make<CircleCollider2D>("c", {0.1f * i, 0})->SetRadius(0.5f);
  std::array<Ref<Collider2D>, 10> buffer;
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 3.0f, ContactFilter2D::NoFilter(), buffer), 10);
  for (const auto& r : buffer) EXPECT_TRUE(r);
  std::array<Ref<Collider2D>, 100> big;
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 3.0f, ContactFilter2D::NoFilter(), big), 15);
  EXPECT_FALSE(big[15]);  // untouched beyond the count
}

TEST_F(Queries, ExactShapeTestAfterTheBroadPhase) {
  // The corner circle's box overlaps the probe's box, the circles do not (distance 1.41 > 0.5 + 0.5 + slop).
  Make<CircleCollider2D>("corner", {1.0f, 1.0f})->SetRadius(0.5f);
  std::array<Ref<Collider2D>, 10> buffer;
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.5f, ContactFilter2D::NoFilter(), buffer), 0);
  // 0.95 + 0.5 = 1.45 just exceeds the centre distance of 1.41, so the same circle is now hit.
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.95f, ContactFilter2D::NoFilter(), buffer), 1);
}

TEST_F(Queries, FilterByLayerMaskAndTriggers) {
  Make<CircleCollider2D>("solid8", {0, 0}, 8, false);
  Make<CircleCollider2D>("trigger8", {0, 0}, 8, true);
  Make<CircleCollider2D>("solid9", {0, 0}, 9, false);
  std::array<Ref<Collider2D>, 10> buffer;
  struct Case {
    uint32_t mask;
    bool useMask;
    bool triggers;
    int expected;
  };
  for (const Case c :
       {Case{0, false, true, 3}, Case{0, false, false, 2}, Case{1u << 8, true, true, 2},
        Case{1u << 8, true, false, 1}, Case{1u << 9, true, true, 1}, Case{1u << 3, true, true, 0}}) {
    ContactFilter2D f;
    f.useTriggers = c.triggers;
    // Without this call the filter accepts any layer, so the mask of 0 in the first two cases is
    // never applied: they find all three colliders, or the two solids when triggers are off.
    if (c.useMask) f.SetLayerMask(LayerMask(c.mask));
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.2f, f, buffer), c.expected) << c.mask << " " << c.triggers;
  }
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.2f, 1u << 9)->gameObject().name(), "solid9");
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, 1u << 4), nullptr);
}

TEST_F(Queries, RotatedBoxQueryAndRotatedBoxCollider) {
  // A 4 x 0.5 box rotated by 45 degrees reaches (1, 1) but not (1.5, 0).
  Make<CircleCollider2D>("diag", {1, 1})->SetRadius(0.1f);
  Make<CircleCollider2D>("side", {1.5f, 0})->SetRadius(0.1f);
  std::array<Ref<Collider2D>, 10> buffer;
  // At 45 degrees (1, 1) lies on the long axis, 1.41 along a half length of 2. The point (1.5, 0)
  // is 1.06 off that axis, beyond the half width of 0.25 plus the circle's 0.1. Unrotated, the two
  // swap roles.
  ASSERT_EQ(Physics2D::OverlapBox({0, 0}, {4, 0.5f}, 45.0f, ContactFilter2D::NoFilter(), buffer), 1);
  EXPECT_EQ(buffer[0]->gameObject().name(), "diag");
  ASSERT_EQ(Physics2D::OverlapBox({0, 0}, {4, 0.5f}, 0.0f, ContactFilter2D::NoFilter(), buffer), 1);
  EXPECT_EQ(buffer[0]->gameObject().name(), "side");

  auto* box = Make<BoxCollider2D>("box", {10, 0}, 0, false, 90.0f);
  box->SetSize({4, 0.5f});
  // Turned by 90 degrees the length of 4 runs along y: 1.8 up is within the half length of 2,
  // while 1.8 sideways is far past the half width of 0.25.
  EXPECT_TRUE(box->OverlapPoint({10, 1.8f}));
  EXPECT_FALSE(box->OverlapPoint({11.8f, 0}));
  const Bounds b = box->bounds();
  EXPECT_NEAR(b.size().x, 0.5f, 1e-3f);
  EXPECT_NEAR(b.size().y, 4.0f, 1e-3f);
}

TEST_F(Queries, CirclesAroundARotatedBoxOverlapByTheirExactDistance) {
  // Circles well inside or well away from a polygon are answered without the general distance
  // routine; sweeping probes across the outline checks both answers and the band between them.
  auto* box = Make<BoxCollider2D>("box", {3, -2}, 0, false, 30.0f);
  box->SetSize({2.0f, 1.0f});
  constexpr float kRadius = 0.3f;
  const float c = std::cos(30.0f * Mathf::Deg2Rad), s = std::sin(30.0f * Mathf::Deg2Rad);
  std::array<Ref<Collider2D>, 4> buffer;
  int inside = 0, outside = 0;
  // The step of 1/16 is exact in binary, so the sums do not drift and both end values are probed.
  for (float x = -2.0f; x <= 2.0f; x += 0.0625f) {
    for (float y = -1.5f; y <= 1.5f; y += 0.0625f) {
      // The probe's centre in the box's frame is (x, y); its gap to the outline decides.
      const float dx = std::max(std::fabs(x) - 1.0f, 0.0f), dy = std::max(std::fabs(y) - 0.5f, 0.0f);
      // Negative means overlap. At (1.25, 0.5) the gap is 0.25 - 0.3 = -0.05, a hit; at (1.25,
      // 0.75) it is 0.354 - 0.3 = 0.054, a miss, because the reach around a corner is round.
      const float gap = std::hypot(dx, dy) - kRadius;
      if (std::fabs(gap) < 1e-3f) continue;  // too close to call
      // Rotates the box-frame point by the box's 30 degrees and then adds the box's position.
      const Vector2 at{3.0f + c * x - s * y, -2.0f + s * x + c * y};
      const bool hit = Physics2D::OverlapCircle(at, kRadius, ContactFilter2D::NoFilter(), buffer) == 1;
      EXPECT_EQ(hit, gap < 0.0f) << x << ", " << y;
      (hit ? inside : outside)++;
    }
  }
  // Both answers must occur often, or a query that gave one constant answer could go unnoticed.
  EXPECT_GT(inside, 100);
  EXPECT_GT(outside, 100);
}

TEST_F(Queries, BodiesFollowTheirTransformsAtTheStep) {
  auto* c = Make<CircleCollider2D>("c", {0, 0});
  c->transform().SetPosition({5, 0, 0});
  RunFrames(1);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), c);
  // So does the layer: a masked query sees the layer the body had at the last step.
  c->gameObject().SetLayer(6);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}, 1u << 0), c);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}, 1u << 6), nullptr);
  RunFrames(1);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}, 1u << 0), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}, 1u << 6), c);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10.0f, 1u << 6).collider, c);
  // Unlike a move or a layer change, disabling takes effect without a step.
  c->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
}

TEST_F(Queries, RaycastFirstAndAllHitsInDistanceOrder) {
  // The farther box is made first, so hits returned in creation order would fail the distance
  // checks below.
  Make<BoxCollider2D>("far", {8, 0}, 4);
  Make<BoxCollider2D>("near", {4, 0}, 4);
  Make<CircleCollider2D>("trigger", {2, 0}, 4, true);
  Make<BoxCollider2D>("other layer", {6, 0}, 5);
  const RaycastHit2D first = Physics2D::Raycast({0, 0}, {1, 0}, 20.0f, 1u << 4);
  ASSERT_TRUE(first);
  EXPECT_EQ(first.collider->gameObject().name(), "trigger");  // queries hit triggers by default
  EXPECT_NEAR(first.distance, 1.5f, 1e-3f);

  ContactFilter2D solidsOn4;
  solidsOn4.SetLayerMask(LayerMask(1u << 4));
  std::array<RaycastHit2D, 10> hits;
  // This filter leaves triggers out, so the circle at x = 2 is skipped. The direction has length
  // 3, yet the hit point is still the near box's face at 4 - 0.5 = 3.5.
  ASSERT_EQ(Physics2D::Raycast({0, 0}, {3, 0}, solidsOn4, hits, 20.0f), 2);
  EXPECT_EQ(hits[0].collider->gameObject().name(), "near");
  EXPECT_NEAR(hits[0].point.x, 3.5f, 1e-3f);
  EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-3f);
  EXPECT_EQ(hits[1].collider->gameObject().name(), "far");
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, solidsOn4, hits, 3.0f), 0);  // too short
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 0}, solidsOn4, hits, 3.0f), 0);  // no direction

  // Starting inside a collider hits it at distance 0.
  const RaycastHit2D inside = Physics2D::Raycast({4, 0}, {1, 0}, 20.0f, 1u << 4);
  // The ray starts at the centre of the near box; the trigger at x = 2 lies behind it and is not
  // reported.
  EXPECT_EQ(inside.collider->gameObject().name(), "near");
  EXPECT_EQ(inside.distance, 0.0f);
}

TEST_F(Queries, ConcavePolygonPointTestAndClosestPoint) {
  // An L shape: the notch (1.5, 1.5) is outside although it lies inside the bounding box.
  auto* poly = Make<PolygonCollider2D>("L", {0, 0});
  poly->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  EXPECT_TRUE(poly->OverlapPoint({0.5f, 1.5f}));
  EXPECT_TRUE(poly->OverlapPoint({1.5f, 0.5f}));
  EXPECT_FALSE(poly->OverlapPoint({1.5f, 1.5f}));
  std::array<Ref<Collider2D>, 4> buffer;
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f}, ContactFilter2D::NoFilter(), buffer), 0);
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 1.5f}, ContactFilter2D::NoFilter(), buffer), 1);
  EXPECT_EQ(Physics2D::OverlapCircle({1, 1}, 3.0f, ContactFilter2D::NoFilter(), buffer), 1);  // counted once
  // The nearest outline point is straight left on the edge x = 2, which spans y from 0 to 1. A
  // point already inside, as below, comes back unchanged.
  const Vector2 q = poly->ClosestPoint({3, 0.5f});
  EXPECT_NEAR(q.x, 2.0f, 1e-3f);
  EXPECT_NEAR(q.y, 0.5f, 1e-3f);
  const Vector2 in = poly->ClosestPoint({0.5f, 0.5f});
  EXPECT_EQ(in.x, 0.5f);
}

// What the renderer's tile map will provide.
class FakeTiles : public Component, public ITilemapCellSource {
 public:
  void GetColliderCells(std::vector<Vector2Int>& cells) const override { cells = {{0, 0}, {3, 0}, {3, 1}}; }
  Vector2 GetCellSize() const override { return {1, 1}; }
};

TEST_F(Queries, TilemapColliderClosestPointOverItsCells) {
  GameObject* go = GameObject::Create("tiles");
  go->transform().SetPosition({10, 0, 0});
  // The cell source goes on before the collider, which has its three cells as soon as it is added,
  // with no frame run.
  go->AddComponent<FakeTiles>();
  auto* tiles = go->AddComponent<TilemapCollider2D>();
  ASSERT_EQ(tiles->cells().size(), 3u);
  struct Case {
    Vector2 from, expected;
  };
  // With the object at x = 10 the cells cover x 10 to 11 and 13 to 14 in the bottom row, and 13 to
  // 14 in the row above. The first case is a tie: 12 is 1 away from both 11 and 13, and the
  // earlier cell wins. The last two cases land on cell corners.
  for (const Case c : {Case{{12, 0.5f}, {11, 0.5f}}, Case{{12.8f, 1.5f}, {13, 1.5f}},
                       Case{{13.5f, 1.5f}, {13.5f, 1.5f}}, Case{{9, -1}, {10, 0}}, Case{{15, 3}, {14, 2}}}) {
    const Vector2 q = tiles->ClosestPoint(c.from);
    EXPECT_NEAR(q.x, c.expected.x, 1e-4f) << c.from.x << "," << c.from.y;
    EXPECT_NEAR(q.y, c.expected.y, 1e-4f) << c.from.x << "," << c.from.y;
  }
  EXPECT_EQ(Physics2D::OverlapPoint({13.5f, 1.5f}), tiles);
  EXPECT_EQ(Physics2D::OverlapPoint({11.5f, 0.5f}), nullptr);
}

}  // namespace
