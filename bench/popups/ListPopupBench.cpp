// A list popup of 40 item cells over warm pools, headless with the null renderer: opening it until its
// last cell is shown and it can be closed, then closing it (target: at most 1 ms of frame time in
// all: popup_work_us, the opening, the 40 cells and the closing; all_frames_us also holds the drawing
// of the 160 frames over which the cells appear, four frames apart), and a frame with the popup open
// and idle (target: at most 0.1 ms). The idle engine frame is measured too, so that the popup's own
// share can be read off. Run with WV_CONTENT_DIR set to the built content.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "app/ItemDrawResult.h"
#include "app/PoolManager.h"
#include "app/PoolTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "popups/BaseItemListPopup.h"
#include "popups/PopupManager.h"
#include "popups/PopupTemplates.h"
#include "tables/generated/TableAccess_TableItem.h"

namespace {

constexpr int kCells = 40;
using Clock = std::chrono::steady_clock;

// The engine with warm UI pools, the popup manager injected from a scope of its own.
class PopupWorld {
 public:
  explicit PopupWorld(benchmark::State& state) : _driver(_engine) {
    if (Tamborel::Table::TableAccess::GetTableItemData("Gem") == nullptr) {
      state.SkipWithError("the shipped rows are missing: set WV_CONTENT_DIR to build/release/game/content");
      return;
    }
    RegisterPoolTemplates();
    RegisterPopupTemplates();
    PoolManager::Instance()->Initialize().Forget();
    _driver.RunFrames(10);
    _popups = PopupManager::Instance();
    _popups->Initialize();
    engine::ContainerBuilder builder;
    builder.RegisterInstance(*_popups);
    _container = builder.Build();
    _popups->SetResolver(*_container);
    const char* keys[] = {"Gem", "Coin", "Energy", "Item_Key0001", "Item_Unit0003"};
    for (int i = 0; i < kCells; ++i) _items.emplace_back(keys[i % 5], i + 2, 0);
    ready = true;
  }

  std::shared_ptr<BaseItemListPopupViewModel> Open() {
    auto model = std::make_shared<BaseItemListPopupModel>();
    model->Create({ItemDrawResult(_items)});
    auto popup = std::make_shared<BaseItemListPopupViewModel>(model);
    _popups->AddPopup<BaseItemListPopupView>(popup);
    return popup;
  }
  // Frames until the popup can be closed; the microseconds they took. `cellWork` adds what the frames
  // that made a cell took beyond the frame after them, which draws the same cells and makes none.
  double RunUntilUnlocked(const BaseItemListPopupViewModel& popup, int* frames, double* cellWork = nullptr) {
    double total = 0, madeCell = -1;
    while (popup.IsLock()) {
      const int before = popup.Cells().Count();
      const Clock::time_point start = Clock::now();
      _driver.RunFrames(1);
      const double took = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
      total += took;
      ++*frames;
      if (madeCell >= 0 && cellWork) *cellWork += madeCell - took;
      madeCell = popup.Cells().Count() != before ? took : -1;
    }
    return total;
  }
  void RunFrames(int n) { _driver.RunFrames(n); }

  bool ready = false;

 private:
  engine::Engine _engine;
  engine::HeadlessDriver _driver;
  PopupManager* _popups = nullptr;
  std::unique_ptr<engine::Container> _container;
  std::vector<Tamborel::Table::ItemData> _items;
};

// Open, the frames that show the cells, close and the frame in which the view goes: all of their time.
void BM_ListPopupOf40OpenAndClose(benchmark::State& state) {
  PopupWorld world(state);
  if (!world.ready) return;
  {  // warm: every cell view made once
    auto popup = world.Open();
    int frames = 0;
    world.RunUntilUnlocked(*popup, &frames);
    popup->Close(false);
    world.RunFrames(1);
  }
  double total = 0, frameTotal = 0, work = 0;
  int frames = 0, runs = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    auto popup = world.Open();
    const double opened = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    double cellWork = 0;
    const double shown = world.RunUntilUnlocked(*popup, &frames, &cellWork);
    const Clock::time_point closing = Clock::now();
    popup->Close(false);
    world.RunFrames(1);
    ++frames;
    const double closed = std::chrono::duration<double, std::micro>(Clock::now() - closing).count();
    total += opened + shown + closed;
    work += opened + cellWork + closed;
    frameTotal += shown + closed;
    ++runs;
  }
  state.counters["all_frames_us"] = total / runs;
  // Opening, making the 40 cells and closing, without the drawing of the frames in between.
  state.counters["popup_work_us"] = work / runs;
  state.counters["frames"] = static_cast<double>(frames) / runs;
  state.counters["per_frame_us"] = frameTotal / frames;
}
BENCHMARK(BM_ListPopupOf40OpenAndClose)->Unit(benchmark::kMicrosecond);

// One frame with the popup open, its 40 cells shown, nothing happening.
void BM_FrameWithListPopupOpen(benchmark::State& state) {
  PopupWorld world(state);
  if (!world.ready) return;
  const bool open = state.range(0) != 0;
  std::shared_ptr<BaseItemListPopupViewModel> popup;
  if (open) {
    popup = world.Open();
    int frames = 0;
    world.RunUntilUnlocked(*popup, &frames);
  }
  world.RunFrames(10);
  for (auto _ : state) world.RunFrames(1);
  state.SetLabel(open ? "popup open" : "no popup");
}
BENCHMARK(BM_FrameWithListPopupOpen)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
