// The soak: the whole game, headless with its fixed step, played by an automated player for a given
// time, battle after battle, from a fresh folder of saves of a player well into the game. It reports any
// logged error, any task exception nobody awaited, growth of memory or of live objects from battle to
// battle, and the slowest frames; the exit status is 1 when any of those went wrong.
//
//   wv-soak --minutes 10 [--seed N] [--content-dir DIR] [--keep-data]
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <unistd.h>

#include "bench/soak/SoakPlayer.h"
#include "bench/soak/SoakReport.h"
#include "bench/support/MidGamePlayer.h"
#include "engine/audio/AudioSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/res/Resources.h"
#include "engine/store/Storage.h"
#include "game/scenes/GameScenes.h"
#include "tables/TableAccess_TableDefine_Extensions.h"

namespace {

namespace fs = std::filesystem;

// The first battles fill pools and caches; growth is measured over the battles after them (at least
// these, and the first fifth of a run).
constexpr int kWarmUpBattles = 3;
// A player who has ended no battle in this long is stuck (a battle is given up once one of its waves has
// been fought 180 s).
constexpr int64_t kStuckAfterFrames = 15 * 60 * 60;

void WritePlayerSaves(const fs::path& folder, const fs::path& content) {
  engine::Engine engine;
  engine::Storage::SetPersistentDataPath(folder);
  // The tables stay loaded for the process: they must come from the built content from the first on.
  engine::Resources::SetRoot(content);
  wvbench::WriteMidGamePlayerSaves();
}

// The built content beside the benchmarks: build/<preset>/game/content.
fs::path DefaultContent(const char* argv0) {
  std::error_code ec;
  const fs::path self = fs::canonical("/proc/self/exe", ec);
  const fs::path beside = (ec ? fs::path(argv0) : self).parent_path().parent_path() / "game" / "content";
  return beside;
}

}  // namespace

int main(int argc, char** argv) try {
  double minutes = 1;
  uint32_t seed = 1;
  std::string contentDir;
  bool keepData = false;
  CLI::App app{"soak: an automated player plays battles headless for a given time"};
  app.add_option("--minutes", minutes, "how long to play, in minutes of wall time")
      ->check(CLI::PositiveNumber);
  app.add_option("--seed", seed, "seed of the game's random source and of the player's choices");
  app.add_option("--content-dir", contentDir,
                 "folder of the built content (default: WV_CONTENT_DIR, "
                 "else build/<preset>/game/content)");
  app.add_flag("--keep-data", keepData, "keep the folder of saves the soak played in");
  CLI11_PARSE(app, argc, argv);

  if (contentDir.empty()) {
    const char* env = std::getenv("WV_CONTENT_DIR");
    contentDir = env && *env ? env : DefaultContent(argv[0]).string();
  }
  // Errors stay on standard error as they come; the rest of the log would drown the report.
  engine::Debug::SetStderrMinimum(engine::LogType::Error);
  engine::AudioSettings::SetDeviceKind(engine::AudioDeviceKind::Silent);

  const fs::path folder = fs::temp_directory_path() / ("wv-soak-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  if (const std::string missing = wv::scenes::MissingContent(contentDir); !missing.empty()) {
    std::cerr << missing << "\n";
    return 2;
  }
  WritePlayerSaves(folder, contentDir);

  bool ok = false;
  {
    engine::Engine engine;
    soak::Watch watch(engine.Loop());
    engine::Random::InitState(seed);
    engine::Storage::SetPersistentDataPath(folder);
    engine::Resources::SetRoot(contentDir);
    engine::HeadlessDriver driver(engine);
    wv::scenes::RegisterContentLoaders();
    Tamborel::Table::TableAccess::CheckDefineTable();
    wv::scenes::RegisterGameScenes(engine.Scenes());
    engine.Scenes().LoadScene(0);

    soak::Player player(engine, driver, watch, seed);
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::duration<double, std::ratio<60>>(minutes);
    auto nextNote = start + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
      if (!player.Step()) {
        watch.Stuck("the game quit by itself");
        break;
      }
      if (player.FramesSinceProgress() > kStuckAfterFrames) {
        watch.Stuck("no battle ended in " + std::to_string(kStuckAfterFrames / 3600) +
                    " minutes of game time; on the screen: " + player.Describe());
        break;
      }
      if (const auto now = std::chrono::steady_clock::now(); now >= nextNote) {
        nextNote += std::chrono::minutes(1);
        std::cout << "soak: " << std::chrono::duration_cast<std::chrono::seconds>(now - start).count()
                  << " s, " << player.Battles() << " battles, " << soak::ResidentKiB() << " KiB resident, "
                  << soak::HeapInUseKiB() << " KiB of heap in use, " << watch.Errors() << " errors"
                  << std::endl;
      }
    }
    ok = watch.Report(
        std::cout, std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start),
        kWarmUpBattles);
    engine.Quit();
  }
  if (!keepData)
    fs::remove_all(folder);
  else
    std::cout << "saves kept in " << folder << "\n";
  return ok ? 0 : 1;
} catch (const std::exception& e) {
  std::cerr << "soak stopped: " << e.what() << "\n";
  return 1;
}
