#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"

namespace {

// A chain-and-fan rig of 20 bones, each with a rotate timeline, plus a translate on the root and an
// event per loop: about what a unit rig costs.
std::shared_ptr<engine::SkeletonData> TwentyBoneRig() {
  std::string bones = R"([{"name": "b0"})";
  std::string slots = "[";
  std::string skin;
  std::string timelines =
      R"("b0": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 0.1, "y": 0}, {"time": 1, "x": 0, "y": 0}]})";
  for (int i = 1; i < 20; ++i) {
    const std::string name = "b" + std::to_string(i);
    const std::string parent = "b" + std::to_string(i < 10 ? i - 1 : i - 9);
    bones += R"(, {"name": ")" + name + R"(", "parent": ")" + parent + R"(", "x": 0.2, "rotation": 10})";
    slots += std::string(i > 1 ? ", " : "") + R"({"name": ")" + name + R"(", "bone": ")" + name +
             R"(", "attachment": "s"})";
    skin += std::string(i > 1 ? ", " : "") + "\"" + name +
            R"(": {"s": {"type": "box", "width": 0.2, "height": 0.1}})";
    timelines +=
        ", \"" + name +
        R"(": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 20}, {"time": 1, "angle": 0}]})";
  }
  const std::string json = R"({"name": "bench", "bones": )" + bones + "], \"slots\": " + slots +
                           R"(], "skins": {"default": {)" + skin + R"(}}, "events": {"shoot": {}},
      "animations": {"attack": {"bones": {)" +
                           timelines + R"(}, "events": [{"time": 0.3, "name": "shoot"}]}}})";
  std::string error;
  auto data = engine::SkeletonData::Parse(json, "bench.json", error);
  if (!data) std::abort();
  return data;
}

// One frame of 500 animated skeletons: advance, apply, world transforms (what the animation phase
// does for each skeleton component).
void BM_Update500Skeletons(benchmark::State& state) {
  const auto data = TwentyBoneRig();
  struct Unit {
    std::unique_ptr<engine::Skeleton> skeleton;
    std::unique_ptr<engine::AnimationState> animation;
  };
  std::vector<Unit> units;
  int shots = 0;
  for (int i = 0; i < 500; ++i) {
    Unit u{std::make_unique<engine::Skeleton>(data), std::make_unique<engine::AnimationState>(data)};
    auto entry = u.animation->SetAnimation(0, "attack", true);
    entry->SetTrackTime(static_cast<float>(i) * 0.002f);
    entry->EventFired().Add([&shots](engine::TrackEntry&, const engine::Event&) { ++shots; });
    units.push_back(std::move(u));
  }
  for (auto _ : state) {
    for (Unit& u : units) {
      u.animation->Update(1.0f / 60.0f);
      u.animation->Apply(*u.skeleton);
      u.skeleton->UpdateWorldTransform();
    }
  }
  benchmark::DoNotOptimize(shots);
  state.counters["skeletons"] = 500;
}
BENCHMARK(BM_Update500Skeletons)->Unit(benchmark::kMicrosecond);

// One engine frame of 500 skeleton components of that rig, the main camera showing the given percent
// of them: the others advance and fire their events as well, but are not posed while nothing reads
// them. Nothing is drawn, as in a headless run.
void BM_SkeletonComponents500(benchmark::State& state) {
  const auto data = TwentyBoneRig();
  engine::Engine engine;
  engine::HeadlessDriver driver(engine);
  engine::RenderSystem::Get().SetDrawing(false);
  engine::GameObject* camera = engine::GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition({0, 0, -10});
  camera->AddComponent<engine::Camera>()->SetOrthographicSize(5);
  const int shown = static_cast<int>(500 * state.range(0) / 100);
  int shots = 0;
  for (int i = 0; i < 500; ++i) {
    engine::GameObject* unit = engine::GameObject::Create("unit");
    unit->transform().SetPosition({i < shown ? 0.0f : 1000.0f, 0, 0});
    auto* view = unit->AddComponent<engine::SkeletonAnimation>();
    view->SetSkeletonData(data);
    auto entry = view->animationState()->SetAnimation(0, "attack", true);
    entry->SetTrackTime(static_cast<float>(i) * 0.002f);
    entry->EventFired().Add([&shots](engine::TrackEntry&, const engine::Event&) { ++shots; });
  }
  driver.RunFrames(2);
  for (auto _ : state) driver.RunFrame();
  benchmark::DoNotOptimize(shots);
  state.counters["shown_percent"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_SkeletonComponents500)->Arg(100)->Arg(50)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
