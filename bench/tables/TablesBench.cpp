#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/res/Resources.h"
#include "tables/TableAsset.h"
#include "tables/generated/TableAccess.h"
#include "tests/tables/shipped/AllTables.h"
#include "tools/TablePipeline.h"

namespace {

using namespace Tamborel::Table;
namespace fs = std::filesystem;

// The shipped sheets imported once into a folder of table assets, the resources rooted there.
const fs::path& ShippedAssets() {
  static const fs::path dir = [] {
    const fs::path out = fs::temp_directory_path() / "wv_bench_tables";
    fs::create_directories(out);
    Tamborel::Tools::ImportSheets(WV_SHEETS_DIR, out);
    return out;
  }();
  return dir;
}

// Loading and initialising all 59 shipped tables from their assets.
void BM_LoadAllShippedTables(benchmark::State& state) {
  engine::Engine engine;
  engine::Resources::SetRoot(ShippedAssets());
  for (auto _ : state) {
    state.PauseTiming();
    TableCache::ResetAll();
    engine::Resources::UnloadUnusedAssets();
    state.ResumeTiming();
#define WV_LOAD_TABLE(T) benchmark::DoNotOptimize(TableAccess::Get##T##Dictionary());
    WV_ALL_TABLES(WV_LOAD_TABLE)
#undef WV_LOAD_TABLE
  }
}
BENCHMARK(BM_LoadAllShippedTables)->Unit(benchmark::kMillisecond);

// A row lookup by key on a loaded table (no allocation: the key is built outside the loop).
void BM_RowLookup(benchmark::State& state) {
  engine::Engine engine;
  engine::Resources::SetRoot(ShippedAssets());
  TableCache::ResetAll();
  const std::string key = "Monster0002";
  benchmark::DoNotOptimize(TableAccess::GetTableUnitData(key));
  for (auto _ : state) benchmark::DoNotOptimize(TableAccess::GetTableUnitData(key));
}
BENCHMARK(BM_RowLookup);

}  // namespace
