// Rebuilding a grid layout of 200 cells (each with an image) after its size changed: the placement of
// every cell, as the interface does before drawing a frame in which the grid was resized.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

void BM_GridRebuild200(benchmark::State& state) {
  engine::Engine engine;
  auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
  canvas->FitToScreen();
  auto* go = engine::GameObject::Create("grid", &canvas->transform());
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->SetSizeDelta({1000, 1800});
  auto* grid = go->AddComponent<engine::GridLayoutGroup>();
  grid->SetCellSize({174, 174});
  grid->SetSpacing({20, 20});
  grid->SetPadding({25, 25, 25, 25});
  grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(5);
  for (int i = 0; i < 200; ++i) {
    auto* cell = engine::GameObject::Create("cell", &go->transform());
    cell->AddComponent<engine::Image>();
  }
  float width = 1000;
  for (auto _ : state) {
    width = width == 1000 ? 1001 : 1000;
    rt->SetSizeDelta({width, 1800});
    grid->Rebuild();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GridRebuild200)->Unit(benchmark::kMicrosecond);

}  // namespace
