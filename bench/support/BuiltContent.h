#pragma once
// The battle benchmarks read the shipped rows from the built content. Without them the battle would
// be empty and its figure meaningless, so such a run is reported as an error instead.
#include <benchmark/benchmark.h>

#include <initializer_list>

#include "tables/generated/TableAccess_TableUnitStat.h"

namespace wvbench {

inline bool HasBuiltRows(benchmark::State& state, std::initializer_list<const char*> unitStatKeys) {
  for (const char* key : unitStatKeys) {
    if (!Tamborel::Table::TableAccess::GetTableUnitStatData(key)) {
      state.SkipWithError(
          "the shipped rows are missing: build wv_content and set WV_CONTENT_DIR to "
          "build/release/game/content");
      return false;
    }
  }
  return true;
}

}  // namespace wvbench
