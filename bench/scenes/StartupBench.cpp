// Start-up of a player well into the game (the shipped tables and six saves of a few weeks of play),
// headless:
// - in a fresh process: the game itself (`wv --headless --quit-at-lobby`) spawned over a folder of
//   such saves, from the spawn to the process's exit after the lobby's first shown frame (so its exit
//   is counted too); one spawn per repetition, with the median, the 95th percentile and the worst of
//   them. Target: at most 60 ms.
// - inside this process: from the application scope's configuration (the boot scene is built) to the
//   lobby being the active scene; the first start pays for the tables, the later ones do not.
// And one lobby frame of that player with every widget live (read-outs, red dots, tab bar, wandering
// squad): at most 0.5 ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/FrameTimes.h"
#include "bench/support/MidGamePlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/store/Storage.h"
#include "game/scenes/GameScenes.h"

namespace {

namespace fs = std::filesystem;

// The tutorial done, balances of a few weeks of play and the third planet reached.
void WriteMidGameSaves(const fs::path& folder) {
  engine::Engine engine;
  engine::Storage::SetPersistentDataPath(folder);
  fs::create_directories(folder);
  wvbench::WritePlayerSaves({R"({"DV":13,"TC":true,"ML":12,"UL":18,"EP":240,"NG":[1,2,5,6,7]})",
                             R"({"PL":3001,"CPNM":3,"CPLV":1})"});
}

// Writes the saves in a child process, so that writing them loads no table into this one.
void WriteMidGameSavesApart(const fs::path& folder) {
  if (const pid_t child = fork(); child == 0) {
    WriteMidGameSaves(folder);
    _exit(0);
  } else {
    int status = 0;
    waitpid(child, &status, 0);
  }
}

#ifdef WV_GAME_BINARY
extern "C" char** environ;

// The whole start as a player's device would run it: a new process of the game, its libraries loaded,
// its content read, its saves opened, up to the lobby's first frame, and its exit. The saves are
// written once, before the first repetition; a start writes nothing that sends the next one elsewhere.
void BM_FreshProcessBootToLobby(benchmark::State& state) {
  // One folder for every repetition, gone when this process ends.
  struct SavesFolder {
    fs::path path = fs::temp_directory_path() / ("wv-bench-fresh-" + std::to_string(getpid()));
    SavesFolder() {
      fs::remove_all(path);
      WriteMidGameSavesApart(path);
    }
    ~SavesFolder() { fs::remove_all(path); }
  };
  static const SavesFolder folder;
  const std::string binary = WV_GAME_BINARY;
  const std::string dataDir = folder.path.string();
  // The frame limit only stops a start that never reaches the lobby (it then exits with 1).
  std::vector<std::string> args = {binary,       "--headless", "--quit-at-lobby", "--frames", "1200",
                                   "--data-dir", dataDir};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  double childCpuMs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, binary.c_str(), &quiet, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("could not start the game (" WV_GAME_BINARY ")");
      break;
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the game did not reach the lobby (run it with the same options to see why)");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    childCpuMs += ms(usage.ru_utime) + ms(usage.ru_stime);
  }
  posix_spawn_file_actions_destroy(&quiet);
  state.counters["cpu_ms"] = benchmark::Counter(childCpuMs, benchmark::Counter::kAvgIterations);
}

double Worst(const std::vector<double>& v) {
  return *std::max_element(v.begin(), v.end());
}
BENCHMARK(BM_FreshProcessBootToLobby)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(30)
    ->ComputeStatistics("p95", wvbench::Percentile95)
    ->ComputeStatistics("max", Worst)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
#endif

// The tables load on their first use and stay for the process: the first start pays for them (the
// first benchmark, one start in a process that has loaded no table), the later ones do not.
void BM_StartupToLobby(benchmark::State& state) {
  engine::Debug::SetStderrEnabled(false);
  const fs::path folder = fs::temp_directory_path() / "wv-bench-startup";
  fs::remove_all(folder);
  WriteMidGameSavesApart(folder);
  wv::scenes::RegisterContentLoaders();
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<engine::Engine>();
    engine::Storage::SetPersistentDataPath(folder);
    engine::HeadlessDriver driver(*engine);
    wv::scenes::RegisterGameScenes(engine->Scenes());
    state.ResumeTiming();

    engine->Scenes().LoadScene(0);
    const bool reached =
        driver.RunUntil([&] { return engine->Scenes().GetActiveScene().buildIndex() == 2; }, 2000);

    state.PauseTiming();
    if (!reached) state.SkipWithError("the lobby was not reached");
    engine.reset();
    state.ResumeTiming();
  }
  fs::remove_all(folder);
  engine::Debug::SetStderrEnabled(true);
}
BENCHMARK(BM_StartupToLobby)->Name("BM_FirstStartupToLobby")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToLobby)->Unit(benchmark::kMillisecond);

void BM_LobbyFrame(benchmark::State& state) {
  engine::Debug::SetStderrEnabled(false);
  const fs::path folder = fs::temp_directory_path() / "wv-bench-lobby";
  fs::remove_all(folder);
  WriteMidGameSavesApart(folder);
  wv::scenes::RegisterContentLoaders();
  auto engine = std::make_unique<engine::Engine>();
  engine::Storage::SetPersistentDataPath(folder);
  engine::HeadlessDriver driver(*engine);
  wv::scenes::RegisterGameScenes(engine->Scenes());
  engine->Scenes().LoadScene(0);
  if (!driver.RunUntil([&] { return engine->Scenes().GetActiveScene().buildIndex() == 2; }, 2000)) {
    state.SkipWithError("the lobby was not reached");
  }
  driver.RunFrames(120);  // the tab bar settled, the squad walking
  for (auto _ : state) driver.RunFrame();
  engine.reset();
  fs::remove_all(folder);
  engine::Debug::SetStderrEnabled(true);
}
BENCHMARK(BM_LobbyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
