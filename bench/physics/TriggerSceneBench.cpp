// 2,000 moving trigger circles and 500 circle queries per frame, through the engine's physics layer and
// through a raw Box2D world set up for the same sensors, side by side.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace {

constexpr int kBodies = 2000;
constexpr int kQueries = 500;
constexpr float kDt = 1.0f / 60.0f;

// Deterministic motion: each body runs a circle of its own phase.
b2Vec2 PositionOf(int i, int frame) {
  // Centres lie between 1.5 and 97.5 and the orbit's radius is 1.5, so coordinates stay within 0
  // to 99. Body 3 circles (15.5, 87.5). Centres repeat every 97 bodies, but the phase differs, so
  // bodies sharing a centre are spread along the same orbit.
  const float cx = static_cast<float>((i * 37) % 97) + 1.5f;
  const float cy = static_cast<float>((i * 61) % 97) + 1.5f;
  const float t = frame * kDt + i * 0.1f;
  return {cx + 1.5f * std::cos(t), cy + 1.5f * std::sin(t)};
}
b2Vec2 QueryPoint(int q, int frame) {
  // Whole-number points from 0 to 99 that shift with the frame: query 10 in frame 5 asks at (35,
  // 5).
  return {static_cast<float>((q * 13 + frame) % 100), static_cast<float>((q * 29 + frame * 3) % 100)};
}

// Only records the fixture pairs during a step; the benchmark empties both lists after it.
struct Listener : b2ContactListener {
  std::vector<std::pair<b2Fixture*, b2Fixture*>> begins, ends;
  void BeginContact(b2Contact* c) override { begins.emplace_back(c->GetFixtureA(), c->GetFixtureB()); }
  void EndContact(b2Contact* c) override { ends.emplace_back(c->GetFixtureA(), c->GetFixtureB()); }
};

void BM_RawBox2D(benchmark::State& state) {
  b2World world(b2Vec2(0, 0));
  Listener listener;
  world.SetContactListener(&listener);
  std::vector<b2Body*> bodies;
  for (int i = 0; i < kBodies; ++i) {
    b2BodyDef bd;
    // Box2D makes no contact between two bodies unless at least one is dynamic, so these are
    // dynamic although they are moved by hand.
    bd.type = b2_dynamicBody;
    // SetTransform does not wake a body, and contacts between sleeping bodies are not updated, so
    // sleep is ruled out.
    bd.allowSleep = false;
    bd.fixedRotation = true;
    bd.gravityScale = 0;
    bd.position = PositionOf(i, 0);
    b2Body* body = world.CreateBody(&bd);
    // The shape may live on the stack, because CreateFixture clones it.
    b2CircleShape c;
    c.m_radius = 0.5f;
    b2FixtureDef fd;
    fd.shape = &c;
    fd.isSensor = true;
    body->CreateFixture(&fd);
    bodies.push_back(body);
  }
  std::array<b2Fixture*, 100> results;
  int frame = 0;
  int64_t hits = 0;
  for (auto _ : state) {
    ++frame;
    for (int i = 0; i < kBodies; ++i) bodies[i]->SetTransform(PositionOf(i, frame), 0.0f);
    // Sensors give no collision response, so a single velocity and position iteration is enough.
    world.Step(kDt, 1, 1);
    // Clearing keeps the vectors' capacity, so later frames can mostly reuse the memory.
    listener.begins.clear();
    listener.ends.clear();
    for (int q = 0; q < kQueries; ++q) {
      b2CircleShape probe;
      probe.m_radius = 2.0f;
      const b2Transform xf(QueryPoint(q, frame), b2Rot(0));
      b2AABB box;
      // The box only preselects fixtures in the broad phase; ReportFixture then tests the actual
      // circles.
      probe.ComputeAABB(&box, xf, 0);
      struct Cb : b2QueryCallback {
        const b2CircleShape* probe;
        const b2Transform* xf;
        std::array<b2Fixture*, 100>* out;
        size_t n = 0;
        bool ReportFixture(b2Fixture* f) override {
          if (b2TestOverlap(probe, 0, f->GetShape(), 0, *xf, f->GetBody()->GetTransform())) (*out)[n++] = f;
          // Returning false ends the query. The hundredth hit fills the last slot and stops it, so
          // no write goes past the array.
          return n < out->size();
        }
      } cb;
      cb.probe = &probe;
      cb.xf = &xf;
      cb.out = &results;
      world.QueryAABB(&cb, box);
      hits += static_cast<int64_t>(cb.n);
    }
  }
  benchmark::DoNotOptimize(hits);
  // An average over the frames run, to be compared with the other benchmark's counter: similar
  // values show that both did the same query work.
  state.counters["hits/frame"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RawBox2D)->Unit(benchmark::kMillisecond);

// Uses the same positions, radii, query points and result capacity as the raw run, so the time
// difference is what the engine's layer adds.
void BM_EngineLayer(benchmark::State& state) {
  engine::Engine eng;
  std::vector<engine::Transform*> transforms;
  for (int i = 0; i < kBodies; ++i) {
    engine::GameObject* go = engine::GameObject::Create("t");
    const b2Vec2 p = PositionOf(i, 0);
    go->transform().SetPosition({p.x, p.y, 0});
    auto* c = go->AddComponent<engine::CircleCollider2D>();
    c->SetRadius(0.5f);
    c->SetIsTrigger(true);
    transforms.push_back(&go->transform());
  }
  auto& world = engine::PhysicsWorld2D::Get();
  std::array<engine::Ref<engine::Collider2D>, 100> results;
  const engine::ContactFilter2D filter = engine::ContactFilter2D::NoFilter();
  int frame = 0;
  int64_t hits = 0;
  for (auto _ : state) {
    ++frame;
    for (int i = 0; i < kBodies; ++i) {
      const b2Vec2 p = PositionOf(i, frame);
      transforms[i]->SetPosition({p.x, p.y, 0});
    }
    // The physics world is stepped directly rather than through the player loop, so no other phase
    // is timed.
    world.Step(kDt);
    for (int q = 0; q < kQueries; ++q) {
      const b2Vec2 p = QueryPoint(q, frame);
      hits += engine::Physics2D::OverlapCircle({p.x, p.y}, 2.0f, filter, results);
    }
  }
  benchmark::DoNotOptimize(hits);
  state.counters["hits/frame"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EngineLayer)->Unit(benchmark::kMillisecond);

}  // namespace
