// The six save files through the user-data manager's start: the load, the start routines (energy and
// patrol catch-up, monthly card days, the next planet), a save of everything, and a second start from
// what was saved. Whatever the files hold, the start ends with a loaded or a new player and the files
// in order, and the second start sets nothing aside.
//
// Input: one line per file in kind order ("wv_dft", "wv_shp", "wv_opt", "wv_qst", "wv_pln", "wv_itm"),
// each the JSON text of the file, encrypted here so that the mutations reach the loaders; an empty or
// missing line leaves the file out, and a line starting "!" is written as it stands (not encrypted).
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Clock.h"
#include "app/PoolManager.h"
#include "app/PoolTemplates.h"
#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/store/Storage.h"
#include "fuzz/FuzzSupport.h"
#include "popups/PopupManager.h"
#include "popups/PopupTemplates.h"
#include "userdata/UserDataManager.h"
#include "userdata/UtilEncryption.h"

#ifndef WV_BUILT_CONTENT_DIR
#define WV_BUILT_CONTENT_DIR "content"
#endif

namespace {

namespace fs = std::filesystem;

// Tuesday 2026-01-06, noon where the game's day turns.
constexpr int64_t kNow = 1'767'686'400;

int KeptFolders(const fs::path& folder) {
  int kept = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    kept += entry.path().filename().string().starts_with(UserDataManager::kKeptAsidePrefix);
  return kept;
}

// Loads (or starts) the player and injects the six objects, which runs their start routines.
std::unique_ptr<engine::Container> Start() {
  UserDataManager& manager = *UserDataManager::Instance();
  manager.Initialize();
  engine::ContainerBuilder builder;
  builder.RegisterInstance(manager);
  builder.RegisterInstance(*PopupManager::Instance());
  manager.RegisterUserDatas(builder);
  std::unique_ptr<engine::Container> container = builder.Build();
  PopupManager::Instance()->SetResolver(*container);
  manager.InjectUserDatas(*container);
  return container;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  wvfuzz::Quiet();
  // A fixed device, so that the key is the same in every run; the game's own tables.
  ::setenv("WV_DEVICE_ID", "fuzz-device", 1);
  ::setenv("WV_CONTENT_DIR", WV_BUILT_CONTENT_DIR, 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(wvfuzz::Text(data, size));
  const fs::path folder = wvfuzz::FreshScratchFolder() / "data";
  fs::create_directories(folder);
  size_t begin = 0;
  for (const UserDataType type : kUserDataTypes) {
    if (begin > input.size()) break;
    const size_t end = std::min(input.find('\n', begin), input.size());
    const std::string line = input.substr(begin, end - begin);
    begin = end + 1;
    if (line.empty()) continue;
    wvfuzz::WriteFile(folder / UserDataManager::FileName(type),
                      line[0] == '!' ? line.substr(1) : UtilEncryption::Encrypt(line));
  }

  engine::Engine engine;
  engine::Storage::SetPersistentDataPath(folder);
  Clock::SetTimeSource([] { return kNow; });
  RegisterPoolTemplates();
  RegisterPopupTemplates();
  PopupManager::Instance()->Initialize();

  std::unique_ptr<engine::Container> container = Start();
  UserDataManager& manager = *UserDataManager::Instance();
  FUZZ_CHECK(manager.StartProblem().empty());
  for (const UserDataType type : kUserDataTypes) FUZZ_CHECK(manager.GetUserData(type) != nullptr);
  manager.SaveAllData();
  const int kept = KeptFolders(folder);
  FUZZ_CHECK(kept <= 1);

  container.reset();
  container = Start();
  FUZZ_CHECK(KeptFolders(folder) == kept);
  container.reset();
  Clock::SetTimeSource({});
  return 0;
}
