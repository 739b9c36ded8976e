// Object model costs: creating and destroying object trees, and a frame of component updates.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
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

}  // namespace
