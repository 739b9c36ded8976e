#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/store/AtomicFile.h"
#include "engine/store/FileCommit.h"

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

// One commit of the six save files of 10 KB each, as a won planet saves them: the staged files, the
// journal, the replacements and the journal's removal, with their flushes.
void BM_CommitSixFiles10KB(benchmark::State& state) {
  std::random_device rd;
  const fs::path folder = fs::temp_directory_path() / ("wv-bench-commit-" + std::to_string(rd()));
  fs::create_directories(folder);
  std::vector<engine::CommitFile> files;
  for (const char* name : {"wv_dft", "wv_shp", "wv_opt", "wv_qst", "wv_pln", "wv_itm"})
    files.push_back(engine::CommitFile{name, std::string(10 * 1024, 'x')});
  for (auto _ : state) {
    if (!engine::CommitFiles(folder, "wv_save.journal", files)) {
      state.SkipWithError("commit failed");
      break;
    }
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_CommitSixFiles10KB)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
