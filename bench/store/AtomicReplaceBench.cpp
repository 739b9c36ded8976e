#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/store/AtomicFile.h"

namespace {

namespace fs = std::filesystem;

// One atomic replace of a 10 KB save file: temporary file, write, fsync, rename, folder fsync. The
// time is dominated by the two flushes, so it measures the disk under the temporary folder.
void BM_ReplaceFileAtomically10KB(benchmark::State& state) {
  std::random_device rd;
  const fs::path folder = fs::temp_directory_path() / ("wv-bench-store-" + std::to_string(rd()));
  fs::create_directories(folder);
  const fs::path file = folder / "wv_dft";
  const std::string bytes(10 * 1024, 'x');
  for (auto _ : state) {
    if (!engine::ReplaceFileAtomically(file, bytes)) {
      state.SkipWithError("replace failed");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
  fs::remove_all(folder);
}
BENCHMARK(BM_ReplaceFileAtomically10KB)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
