#include "userdata/UserDataManager.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "app/DateTimeOffset.h"
#include "engine/core/Log.h"
#include "engine/di/IObjectResolver.h"
#include "engine/store/FileCommit.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/Storage.h"
#include "popups/PopoverManager.h"
#include "userdata/IUserDataSaveListener.h"
#include "userdata/UserDataDefault.h"

namespace fs = std::filesystem;

namespace {

UserDataManager::Factory& FactoryOverride() {
  static UserDataManager::Factory factory;
  return factory;
}

std::string TodayText() {
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  const std::chrono::year_month_day date{today};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

}  // namespace

std::string UserDataManager::KeptAsideFolderName(int counter) {
  return std::string(kKeptAsidePrefix) + TodayText() + "-" + std::to_string(counter);
}

const char* UserDataManager::FileName(UserDataType type) {
  switch (type) {
    case UserDataType::Default:
      return "wv_dft";
    case UserDataType::Shop:
      return "wv_shp";
    case UserDataType::Option:
      return "wv_opt";
    case UserDataType::Quest:
      return "wv_qst";
    case UserDataType::Planet:
      return "wv_pln";
    case UserDataType::Item:
      return "wv_itm";
  }
  return "";
}

std::shared_ptr<IUserData> UserDataManager::GetUserData(UserDataType type) const {
  const std::shared_ptr<IUserData>* found = _userDatasDic.TryGet(type);
  return found ? *found : nullptr;
}

std::shared_ptr<IUserData> UserDataManager::GetUserDataType(UserDataType type) {
  const Factory& factory = FactoryOverride();
  return factory ? factory(type) : CreateGameUserData(type);
}

void UserDataManager::SetUserDataFactory(Factory factory) {
  FactoryOverride() = std::move(factory);
}

std::shared_ptr<UserDataDefault> UserDataManager::_userDataDefault() const {
  return GetUserData<UserDataDefault>(UserDataType::Default);
}

bool UserDataManager::IsSaveBlocked() {
  // Reads the registration only: asking must not create the manager.
  const UserDataManager* manager = InInstance().get();
  if (manager == nullptr) return false;
  if (!manager->_startProblem.empty()) return true;
  const std::shared_ptr<UserDataDefault> profile = manager->_userDataDefault();
  return profile != nullptr && profile->CheckDataVersion();
}

IUserData* UserDataManager::GetOrCreate(UserDataType type, bool init) {
  if (const std::shared_ptr<IUserData>* found = _userDatasDic.TryGet(type); found && *found)
    return found->get();
  std::shared_ptr<IUserData> created = GetUserDataType(type);
  if (!created) return nullptr;
  IUserData* data = created.get();
  _userDatasDic.insert_or_assign(type, std::move(created));
  if (init) data->InitData();
  return data;
}

void UserDataManager::LoadData(UserDataType type) {
  if (IUserData* data = GetOrCreate(type, false)) data->LoadData();
}
void UserDataManager::InitData(UserDataType type) {
  if (IUserData* data = GetOrCreate(type, false)) data->InitData();
}
void UserDataManager::StartData(UserDataType type) {
  if (IUserData* data = GetOrCreate(type, false)) data->StartData();
}
void UserDataManager::SaveData(UserDataType type) {
  if (IUserData* data = GetOrCreate(type, true)) data->SaveData();
}

void UserDataManager::LoadAllData() {
  for (const UserDataType type : kUserDataTypes) LoadData(type);
}
void UserDataManager::InitAllData() {
  for (const UserDataType type : kUserDataTypes) InitData(type);
}
void UserDataManager::StartAllData() {
  for (const UserDataType type : kUserDataTypes) StartData(type);
}

void UserDataManager::SaveAllData() {
  if (IsSaveBlocked()) return;
  SaveAtOnce([this] {
    for (const UserDataType type : kUserDataTypes) SaveData(type);
  });
}

void UserDataManager::SaveTogether(const std::function<void()>& action) {
  if (UserDataManager* manager = InInstance().get()) {
    manager->SaveAtOnce(action);
  } else {
    action();
  }
}

void UserDataManager::SaveAtOnce(const std::function<void()>& action) {
  ++_holdDepth;
  try {
    action();
  } catch (...) {
    --_holdDepth;
    throw;
  }
  if (--_holdDepth == 0) CommitHeld();
}

void UserDataManager::Save(const std::string& fileName, std::string bytes, engine::ResolverRef notify) {
  const auto same = std::find_if(_held.begin(), _held.end(),
                                 [&fileName](const HeldSave& held) { return held.fileName == fileName; });
  if (same != _held.end()) {
    same->bytes = std::move(bytes);
    same->notify = std::move(notify);
  } else {
    _held.push_back(HeldSave{fileName, std::move(bytes), std::move(notify)});
  }
  if (_holdDepth == 0) CommitHeld();
}

void UserDataManager::CommitHeld() {
  if (_held.empty()) return;
  std::vector<HeldSave> saves = std::move(_held);
  _held.clear();
  std::vector<engine::CommitFile> files;
  files.reserve(saves.size());
  for (const HeldSave& held : saves) files.push_back(engine::CommitFile{held.fileName, held.bytes});
  // A failure is reported here, once for a run of failing saves (each retry would say the same).
  const engine::WriteResult written = [&] {
    const engine::QuietWriteFailures quiet;
    return engine::CommitFiles(engine::Storage::PersistentDataPath(), kSaveJournalName, files);
  }();
  if (!written) {
    // The game carries on with the data it has, and the next save tries again with these files.
    _held = std::move(saves);
    ReportSaveFailure(written.error);
    return;
  }
  if (_saveFailing) {
    _saveFailing = false;
    engine::Debug::Log("User data: progress is saved again");
  }
  for (const HeldSave& held : saves) {
    if (engine::IObjectResolver* resolver = held.notify.get()) {
      if (auto* listener = resolver->TryResolve<IUserDataSaveListener>()) listener->OnUserDataSaved();
    }
  }
}

void UserDataManager::ReportSaveFailure(const std::string& error) {
  // The commits fail quietly: this says it once, with the first cause, until a save works again.
  if (_saveFailing) return;
  _saveFailing = true;
  _noticeDue = true;
  engine::Debug::LogError("User data: progress could not be saved (" + error +
                          "); the game goes on and each later save tries again");
  NotifySaveProblem();
}

void UserDataManager::EnableSaveNotices() {
  _noticesEnabled = true;
  NotifySaveProblem();
}

void UserDataManager::NotifySaveProblem() {
  if (!_noticeDue || !_noticesEnabled) return;
  _noticeDue = false;
  PopoverManager::Instance()->ShowToast(kSaveFailedNotice, "");
}

void UserDataManager::Initialize() {
  _userDatasDic.clear();
  // What the old objects held back goes with them; the files decide from here.
  _held.clear();
  _startProblem.clear();
  _saveFailing = false;
  _noticeDue = false;
  const std::string folder = engine::Storage::PersistentDataPath();
  (void)engine::RecoverFileCommit(folder, kSaveJournalName);
  (void)engine::RecoverFilesAside(folder, kResetJournalName);
  std::string reason;
  UserDataType loading = UserDataType::Default;
  try {
    for (const UserDataType type : kUserDataTypes) {
      loading = type;
      LoadData(type);
    }
    const std::shared_ptr<UserDataDefault> profile = _userDataDefault();
    if (profile != nullptr && profile->IsClearDataVersion())
      reason = "obsolete data version " + std::to_string(profile->DataVersion());
  } catch (const std::exception& e) {
    reason = std::string("cannot load \"") + FileName(loading) + "\": " + e.what();
  }
  if (reason.empty()) return;
  if (const std::shared_ptr<UserDataDefault> profile = _userDataDefault();
      profile && profile->CheckDataVersion()) {
    // A newer program's save may hold what this one cannot read: it is never set aside or reset here,
    // and the title stops until the game is updated.
    engine::Debug::LogError("User data: " + reason + "; the save is of data version " +
                            std::to_string(profile->DataVersion()) +
                            ", newer than this program's, so it is kept");
    CreateMissing();
    return;
  }
  StartNewPlayer(reason);
}

void UserDataManager::CreateMissing() {
  for (const UserDataType type : kUserDataTypes) {
    if (GetUserData(type) != nullptr) continue;
    try {
      (void)GetOrCreate(type, true);
    } catch (const std::exception& inner) {
      engine::Debug::LogError(std::string("User data: cannot make \"") + FileName(type) +
                              "\": " + inner.what());
    }
  }
}

void UserDataManager::StartNewPlayer(const std::string& reason) {
  if (const engine::WriteResult aside = KeepSavesAside(reason); !aside) {
    // Resetting now would write a new player over files nobody could recover: this run changes
    // nothing on disk, and the title tells the player why.
    _startProblem =
        "Your save must start again but could not be set aside, so nothing was changed (" + aside.error + ")";
    engine::Debug::LogError("User data reset (" + reason + "): " + aside.error +
                            "; nothing is reset and nothing is saved in this run");
    engine::PlayerPrefs::RefuseSaves("the save could not be set aside, so nothing is saved in this run");
    CreateMissing();
    return;
  }
  try {
    engine::PlayerPrefs::DeleteAll();
    _userDatasDic.clear();
    // The new player reaches the disk whole: the inventory's own save waits for the others.
    SaveAtOnce([this] {
      InitAllData();
      if (const std::shared_ptr<UserDataDefault> profile = _userDataDefault()) profile->ChangeDataVersion();
      SaveAllData();
    });
  } catch (const std::exception& e) {
    // The old files are aside: the game starts as a new player with whatever could be made, and the
    // next save writes it.
    engine::Debug::LogError(std::string("User data: starting a new player failed: ") + e.what());
    CreateMissing();
  }
}

engine::WriteResult UserDataManager::KeepSavesAside(const std::string& reason) const {
  const fs::path folder = engine::Storage::PersistentDataPath();
  std::vector<std::string> names;
  for (const UserDataType type : kUserDataTypes) names.emplace_back(FileName(type));
  names.emplace_back(engine::PlayerPrefs::kFileName);
  std::erase_if(names, [&folder](const std::string& name) {
    std::error_code ec;
    return !fs::exists(fs::symlink_status(folder / name, ec));
  });
  if (names.empty()) return engine::WriteResult{true, {}};

  // A new folder each time (date and counter), so no earlier copy is ever overwritten; something that
  // is no folder in the way is a failure, not skipped.
  std::string keep;
  for (int counter = 1;; ++counter) {
    keep = KeptAsideFolderName(counter);
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(folder / keep, ec))) break;
  }
  const engine::WriteResult moved = engine::MoveFilesAside(folder, kResetJournalName, keep, names);
  if (!moved) return moved;
  for (const std::string& name : names)
    engine::Debug::LogWarning("User data reset (" + reason + "): kept " + name + " in " +
                              (folder / keep).string());
  return moved;
}

void UserDataManager::ChangeDay(const DateTimeOffset& prevDay, const DateTimeOffset& curDay) {
  if (IsSaveBlocked()) return;
  // One commit: the resets grant daily rewards, which must reach the disk with the reset that marks them.
  SaveAtOnce([&] {
    ResetData(ResetType::Day);
    // Weeks and months are compared with their years, so a return after exactly a year still resets.
    if (prevDay.IsoWeekYear() != curDay.IsoWeekYear() || prevDay.IsoWeek() != curDay.IsoWeek())
      ResetData(ResetType::Week);
    if (prevDay.Year() != curDay.Year() || prevDay.Month() != curDay.Month()) ResetData(ResetType::Month);
    SaveAllData();
  });
}

void UserDataManager::ResetData(ResetType resetType) {
  SaveAtOnce([&] {
    for (const UserDataType type : kUserDataTypes) {
      if (IUserData* data = GetOrCreate(type, true)) data->ResetData(resetType);
    }
    if (resetType == ResetType::Planet) SaveAllData();
  });
}

void UserDataManager::InjectUserDatas(engine::IObjectResolver& resolver) const {
  for (const UserDataType type : kUserDataTypes) {
    if (auto* injectable = dynamic_cast<engine::IInjectable*>(GetUserData(type).get()))
      resolver.Inject(*injectable);
  }
}
