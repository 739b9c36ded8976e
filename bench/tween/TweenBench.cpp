#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {

// One frame of the Animation phase with 2,000 running tweens: transform moves, scales and punches, and
// getter/setter float tweens, a quarter of each, on endless loops so the count stays constant.
void BM_TweenFrame2000(benchmark::State& state) {
  engine::Debug::SetStderrEnabled(false);
  engine::Engine engine;
  constexpr int kTweens = 2000;
  std::vector<float> values(kTweens / 4, 0.0f);
  for (int i = 0; i < kTweens / 4; ++i) {
    engine::GameObject* go = engine::GameObject::Create("t");
    engine::Transform& t = go->transform();
    engine::TweenMove(t, {5, 3, 0}, 1.0f + 0.001f * i).SetLoops(-1, engine::LoopType::Yoyo);
    engine::TweenScale(t, 2.0f, 0.7f).SetEase(engine::Ease::OutBack).SetLoops(-1);
    engine::TweenPunchRotation(t, {0, 0, 5}, 0.5f, 10, 0.0f).SetEase(engine::Ease::Linear).SetLoops(-1);
    float& v = values[i];
    engine::Tweens::To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.9f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  engine.RunFrame(1.0f / 60.0f);  // every tween has started
  for (auto _ : state) {
    engine.RunFrame(1.0f / 60.0f);  // a whole frame; only the tweens have work in it
    benchmark::DoNotOptimize(values.data());
  }
  state.counters["tweens"] = engine::Tweens::ActiveCount();
}
BENCHMARK(BM_TweenFrame2000)->Unit(benchmark::kMicrosecond);

}  // namespace
