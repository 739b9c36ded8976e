#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/ResolverRef.h"
#include "engine/store/AtomicFile.h"
#include "framework/Enums.h"
#include "framework/OrderedDictionary.h"
#include "framework/Singletons.h"
#include "userdata/IUserData.h"
#include "userdata/UserDataType.h"

namespace engine {
class ContainerBuilder;
class IObjectResolver;
}  // namespace engine

class DateTimeOffset;
class UserDataDefault;

// The process-wide owner of the six user-data objects: loads them at start-up (or starts a new player
// when the save is obsolete or unreadable, keeping the old files aside), runs the day, week and month
// resets, and saves them together. Everything runs on the main thread.
class UserDataManager : public Tamborel::MonoSingletonWithCreateDontDestory<UserDataManager> {
 public:
  // Makes a new object of a kind (null for a kind no class stands for).
  using Factory = std::function<std::shared_ptr<IUserData>(UserDataType)>;

  // The save file of each kind, in the persistent data folder.
  static const char* FileName(UserDataType type);
  // The folder inside the persistent data folder into which a reset moves the old files.
  static constexpr const char* kKeptAsidePrefix = "kept-aside-";
  // The name of the `counter`th such folder made today: "kept-aside-<yyyy-mm-dd>-<counter>".
  static std::string KeptAsideFolderName(int counter);
  // The journal of a save of several files, in the persistent data folder while the save runs.
  static constexpr const char* kSaveJournalName = "wv_save.journal";
  // The journal of a reset's setting aside of the old files, there while they are moved.
  static constexpr const char* kResetJournalName = "wv_reset.journal";

  std::shared_ptr<IUserData> GetUserData(UserDataType type) const;
  template <class T>
  std::shared_ptr<T> GetUserData(UserDataType type) const {
    return std::dynamic_pointer_cast<T>(GetUserData(type));
  }
  // A new object of the class of the kind; null for any other value.
  static std::shared_ptr<IUserData> GetUserDataType(UserDataType type);
  // For tests: makes the objects with `factory` instead of the game's classes (empty: back to them).
  static void SetUserDataFactory(Factory factory);

  // Start-up load: first finishes (or discards) a save or a setting aside that a crash interrupted,
  // then every file, then the version and failure rules. A save that cannot be read or is obsolete is
  // set aside and a new player starts; while the profile is newer nothing is ever set aside or reset.
  void Initialize();

  // Why this run writes no user data although its save is not a newer program's: the start could not
  // set an unreadable or obsolete save aside, so the files stay as they are (empty: no such problem).
  // The title shows it and goes no further.
  const std::string& StartProblem() const { return _startProblem; }
  // What the player reads when progress could not be saved (shown once per run of failing saves).
  static constexpr const char* kSaveFailedNotice = "Progress could not be saved!";
  // From now on a failing save shows kSaveFailedNotice as a toast, and one that failed before is shown
  // now: the title calls it once its pools exist (toasts come from the UI pool).
  void EnableSaveNotices();

  // Runs `action` with every user-data save held back, then writes all the files saved meanwhile as
  // one commit: after a crash at any point the next start finds all of them new or all of them old.
  // A player action that changes several objects (a claim and its reward) runs in one. Nested, only
  // the outermost commits. When `action` throws, what it saved waits for the next commit.
  static void SaveTogether(const std::function<void()>& action);
  // Called by UserDataBase for each save: holds the file's new text, or commits it (with anything
  // held) when no SaveTogether runs. `notify` is told once the file is on disk.
  void Save(const std::string& fileName, std::string bytes, engine::ResolverRef notify);

  void LoadData(UserDataType type);
  void InitData(UserDataType type);
  void StartData(UserDataType type);
  void SaveData(UserDataType type);
  void LoadAllData();
  void InitAllData();
  void StartAllData();
  // Saves every kind, unless a save of a newer program is loaded.
  void SaveAllData();
  // The day roll-over: the day reset, then the week reset when the ISO weeks differ, then the month
  // reset when the months differ, then one save of everything.
  void ChangeDay(const DateTimeOffset& prevDay, const DateTimeOffset& curDay);
  // Every kind's reset (a missing object is made and initialised first); Planet also saves all.
  void ResetData(ResetType resetType);

  // Registers every object under IUserData and under its own class (application scope), and injects
  // them in kind order (its build callback), which runs each StartData.
  void RegisterUserDatas(engine::ContainerBuilder& builder) const;
  void InjectUserDatas(engine::IObjectResolver& resolver) const;

  // True while the loaded profile was written by a newer program, or while StartProblem() holds: then
  // no user data is written.
  static bool IsSaveBlocked();

 private:
  static std::shared_ptr<IUserData> CreateGameUserData(UserDataType type);

  std::shared_ptr<UserDataDefault> _userDataDefault() const;
  // The object of the kind, made (and initialised when `init`) when missing; null when no class
  // stands for the kind.
  IUserData* GetOrCreate(UserDataType type, bool init);
  void StartNewPlayer(const std::string& reason);
  [[nodiscard]] engine::WriteResult KeepSavesAside(const std::string& reason) const;
  // Makes the kinds that have no object yet (a load stopped part-way) without saving them.
  void CreateMissing();
  void ReportSaveFailure(const std::string& error);
  void NotifySaveProblem();
  void SaveAtOnce(const std::function<void()>& action);
  void CommitHeld();

  struct HeldSave {
    std::string fileName;
    std::string bytes;
    engine::ResolverRef notify;
  };
  int _holdDepth = 0;
  std::vector<HeldSave> _held;  // in the order first saved
  std::string _startProblem;
  bool _saveFailing = false;  // the last commit failed and was reported
  bool _noticeDue = false;    // ... and the player has not seen kSaveFailedNotice yet
  bool _noticesEnabled = false;

  Tamborel::OrderedDictionary<UserDataType, std::shared_ptr<IUserData>> _userDatasDic;
};
