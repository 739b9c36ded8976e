// Object model costs: creating and destroying object trees, and a frame of component updates.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"

namespace {

class Mover : public engine::Behaviour {
 protected:
  void Update() override {
    transform().SetLocalPosition(transform().localPosition() + engine::Vector3{0.01f, 0, 0});
  }
};
class Health : public engine::Behaviour {
 public:
  int hp = 100;
};
class Tag : public engine::Component {};

// 10,000 objects of three components each, created and then destroyed at the end of a frame.
void BM_CreateDestroy10kObjects(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessDriver driver(engine);
  std::vector<engine::GameObject*> objects(10000);
  for (auto _ : state) {
    for (auto& go : objects) {
      go = engine::GameObject::Create("unit");
      go->AddComponent<Mover>();
      go->AddComponent<Health>();
      go->AddComponent<Tag>();
    }
    for (auto* go : objects) engine::Object::Destroy(go);
    driver.RunFrame();
  }
}
BENCHMARK(BM_CreateDestroy10kObjects)->Unit(benchmark::kMillisecond);

// One frame with 10,000 updating behaviours.
void BM_Frame10kUpdates(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessDriver driver(engine);
  for (int i = 0; i < 10000; ++i) engine::GameObject::Create("unit")->AddComponent<Mover>();
  driver.RunFrame();
  for (auto _ : state) driver.RunFrame();
}
BENCHMARK(BM_Frame10kUpdates)->Unit(benchmark::kMicrosecond);

// The world-position traffic of a battle frame: 1,000 objects four levels deep (a pool's holders above
// a moving object with a part below it, as projectiles and their trails are), each moved once and
// then read by several systems.
void BM_MoveAndReadWorldPositions1k(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessDriver driver(engine);
  engine::GameObject* pool = engine::GameObject::Create("pool");
  engine::GameObject* holder = engine::GameObject::Create("holder", &pool->transform());
  std::vector<engine::Transform*> movers;
  std::vector<engine::Transform*> parts;
  for (int i = 0; i < 1000; ++i) {
    engine::GameObject* mover = engine::GameObject::Create("mover", &holder->transform());
    mover->transform().SetRotation(engine::Quaternion::Euler(0, 0, static_cast<float>(i)));
    engine::GameObject* part = engine::GameObject::Create("part", &mover->transform());
    part->transform().SetLocalPosition({0.5f, 0, 0});
    movers.push_back(&mover->transform());
    parts.push_back(&part->transform());
  }
  float step = 0.0f;
  for (auto _ : state) {
    step += 0.01f;
    for (engine::Transform* m : movers) m->SetPosition({step, -step, 0});
    float sum = 0.0f;
    for (int reader = 0; reader < 3; ++reader) {
      for (size_t i = 0; i < movers.size(); ++i) sum += movers[i]->position().x + parts[i]->position().y;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_MoveAndReadWorldPositions1k)->Unit(benchmark::kMicrosecond);

}  // namespace
