// Start-up: from the application scope's configuration (the boot scene is built) to the lobby being
// the active scene, headless, with the shipped tables and the six saves of a player well into the game.
// Target: at most 100 ms in a fresh process (the first start). And one lobby frame of that player with
// every widget live (read-outs, red dots, tab bar, wandering squad): at most 0.5 ms.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/store/Storage.h"
#include "game/scenes/GameScenes.h"
#include "userdata/UserDataBase.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataManager.h"
#include "userdata/UtilEncryption.h"

namespace {

namespace fs = std::filesystem;

// What each save holds beyond a new player's values: the tutorial done, balances of a few weeks of
// play and the third planet reached.
const char* MidGameJson(UserDataType type) {
  switch (type) {
    case UserDataType::Default:
      return R"({"DV":13,"TC":true,"ML":12,"UL":18,"EP":240,"NG":[1,2,5,6,7]})";
    case UserDataType::Planet:
      return R"({"PL":3001,"CPNM":3,"CPLV":1})";
    default:
      return "{}";
  }
}

void WriteMidGameSaves(const fs::path& folder) {
  engine::Engine engine;
  engine::Storage::SetPersistentDataPath(folder);
  fs::create_directories(folder);
  for (const UserDataType type : kUserDataTypes) {
    const std::shared_ptr<IUserData> data = UserDataManager::GetUserDataType(type);
    auto* base = dynamic_cast<UserDataBase*>(data.get());
    if (!base) continue;
    base->InitData();
    base->PopulateFromJsonText(MidGameJson(type));
    if (auto* profile = dynamic_cast<UserDataDefault*>(base)) {
      for (const LockContentType open :
           {LockContentType::Recruit, LockContentType::Unit, LockContentType::Shop,
            LockContentType::PlanetReward, LockContentType::Ability, LockContentType::Patrol}) {
        profile->UnLock(open);
      }
      profile->AddResource(ResourceType::Coin, 48250);
      profile->AddResource(ResourceType::Gem, 1320);
    }
    std::ofstream(base->FilePath(), std::ios::binary | std::ios::trunc)
        << UtilEncryption::Encrypt(base->ToJsonText());
  }
}

// The tables load on their first use and stay for the process: the first start pays for them (the
// first benchmark, one start in a process that has loaded no table), the later ones do not. The saves
// are written by a child process so that writing them loads no table here.
void BM_StartupToLobby(benchmark::State& state) {
  engine::Debug::SetStderrEnabled(false);
  const fs::path folder = fs::temp_directory_path() / "wv-bench-startup";
  fs::remove_all(folder);
  if (const pid_t child = fork(); child == 0) {
    WriteMidGameSaves(folder);
    _exit(0);
  } else {
    int status = 0;
    waitpid(child, &status, 0);
  }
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
  if (const pid_t child = fork(); child == 0) {
    WriteMidGameSaves(folder);
    _exit(0);
  } else {
    int status = 0;
    waitpid(child, &status, 0);
  }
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
