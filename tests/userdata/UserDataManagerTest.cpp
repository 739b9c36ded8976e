// The user-data manager: start-up load and the new-player reset (with the old files kept aside), the
// newer-save guard, and the day, week and month resets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/Clock.h"
#include "engine/di/Container.h"
#include "engine/store/FileCommit.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/Storage.h"
#include "engine/store/SystemInfo.h"
#include "tests/support/EngineTest.h"
#include "userdata/JsonConverterHelper.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataManager.h"
#include "userdata/UserDataOption.h"
#include "userdata/UtilEncryption.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Stands for the kinds whose classes live elsewhere: a counter, and a record of its resets. Like the
// inventory, the Item kind writes its file when it gets its new-player values.
class StandIn : public UserDataBase {
 public:
  explicit StandIn(UserDataType type) : type_(type) { _fileName = UserDataManager::FileName(type); }
  void InitData() override {
    UserDataBase::InitData();
    count = 1;
    // Thrown before the save below, so a failing inventory never reaches its own write.
    if (failInit) throw std::runtime_error("init failed");
    if (type_ == UserDataType::Item) SaveData();
  }
  // Records entries such as "wv_shp:Day" and leaves count alone, so a reset by day, week or month
  // does not disturb the values that tell a loaded save from a new one.
  void ResetData(ResetType reset) override {
    Calls().push_back(std::string(UserDataManager::FileName(type_)) + ":" + Tamborel::EnumName(reset));
  }
  int32_t count = 0;
  static inline bool failInit = false;

 protected:
  // Gives exactly {"C":1} for a new player, the text the reset test compares after decryption.
  void WriteJson(JsonConverterHelper::JsonWriter& out) const override {
    JsonConverterHelper::Write(out, "C", count);
  }
  void PopulateJson(const JsonConverterHelper::Json& in) override {
    JsonConverterHelper::Read(in, "C", count);
  }

 private:
  UserDataType type_;
};

class UserDataManagerTest : public wvtest::EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    // Encryption depends on the device id: a file written under another id fails to load. It is
    // therefore fixed before a test writes its first save.
    engine::SystemInfo::SetDeviceUniqueIdentifierOverride("device-a");
    // In seconds, and equal to the LPT value in WriteSixFiles, so a loaded profile was last played
    // at the present moment.
    now_ = 1'767'000'000;
    // Reads now_ at each call through the captured fixture, so the source has to be removed before
    // the fixture is destroyed.
    Clock::SetTimeSource([this] { return now_; });
    // Profile and options are the real classes because the tests look at the data version, the
    // last play time and the option values. The four other kinds only need a count and a reset
    // record.
    UserDataManager::SetUserDataFactory([](UserDataType type) -> std::shared_ptr<IUserData> {
      switch (type) {
        case UserDataType::Default:
          return std::make_shared<UserDataDefault>();
        case UserDataType::Option:
          return std::make_shared<UserDataOption>();
        default:
          return std::make_shared<StandIn>(type);
      }
    });
    Calls().clear();
    StandIn::failInit = false;
  }
  // The factory and the time source are set through static calls and would carry over into later
  // tests; empty functions take them out.
  void TearDown() override {
    UserDataManager::SetUserDataFactory({});
    Clock::SetTimeSource({});
    EngineTest::TearDown();
  }

  fs::path Folder() const { return engine::Storage::PersistentDataPath(); }
  fs::path File(UserDataType type) const { return Folder() / UserDataManager::FileName(type); }
  // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
  // string, the same as an empty file, so tests that care about presence ask fs::exists as well.
  static std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Decrypts under the current device id, so it works only for files written under the same one.
  std::string Json(UserDataType type) const { return UtilEncryption::Decrypt(ReadText(File(type))); }
  // Goes around the manager, so a save can be planted before Initialize. The temporary stream
  // closes at the end of the statement, and the file is complete when the next line runs.
  void WriteSave(UserDataType type, const std::string& json) const {
    std::ofstream(File(type), std::ios::binary) << UtilEncryption::Encrypt(json);
  }
  // A complete save of six files; the profile at `version`.
  void WriteSixFiles(int version) const {
    for (const UserDataType type : kUserDataTypes) WriteSave(type, R"({"C":5})");
    WriteSave(UserDataType::Default, R"({"DV":)" + std::to_string(version) + R"(,"LPT":1767000000})");
    // Each value differs from the new-player options (L 10, the rest true), so a reset shows in
    // the file.
    WriteSave(UserDataType::Option, R"({"L":23,"B":false,"S":false,"H":false})");
  }
  // Matches by name alone and in no particular order. A caller that wants the newest folder has to
  // mark the ones it has already seen.
  std::vector<fs::path> KeptFolders() const {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(Folder())) {
      if (entry.path().filename().string().starts_with(UserDataManager::kKeptAsidePrefix))
        out.push_back(entry.path());
    }
    return out;
  }
  UserDataManager& Manager() { return *UserDataManager::Instance(); }
  // Only for Shop, Quest, Planet and Item, the kinds the factory builds as StandIn.
  int StandInCount(UserDataType type) { return Manager().GetUserData<StandIn>(type)->count; }

  int64_t now_ = 0;
};

TEST_F(UserDataManagerTest, FirstStartWritesOnlyTheInventory) {
  // The folder holds no save, so each kind takes its new-player values in memory. The inventory
  // alone has a file afterwards, because its InitData saves.
  Manager().Initialize();
  for (const UserDataType type : kUserDataTypes) ASSERT_NE(Manager().GetUserData(type), nullptr);
  EXPECT_EQ(Manager().GetUserData<UserDataDefault>(UserDataType::Default)->DataVersion(), 13);
  EXPECT_TRUE(Manager().GetUserData<UserDataOption>(UserDataType::Option)->Bgm().Value());
  for (const UserDataType type : kUserDataTypes)
    EXPECT_EQ(fs::exists(File(type)), type == UserDataType::Item);
  EXPECT_TRUE(KeptFolders().empty());
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(UserDataManagerTest, ValidSaveLoadsWithoutWriting) {
  WriteSixFiles(13);
  // A missing file is not a damaged one: Quest gets 1 while Shop keeps its 5, and no reset of the
  // whole save follows.
  fs::remove(File(UserDataType::Quest));
  const std::string profileBefore = ReadText(File(UserDataType::Default));
  Manager().Initialize();
  EXPECT_EQ(StandInCount(UserDataType::Shop), 5);
  EXPECT_EQ(StandInCount(UserDataType::Quest), 1);  // the missing file alone starts anew
  EXPECT_EQ(Manager().GetUserData<UserDataDefault>(UserDataType::Default)->LastPlayTime(), 1'767'000'000);
  EXPECT_EQ(ReadText(File(UserDataType::Default)), profileBefore);
  EXPECT_FALSE(fs::exists(File(UserDataType::Quest)));
}

// Every reset keeps the old files aside first, then starts the whole save again.
TEST_F(UserDataManagerTest, UnreadableOrObsoleteSaveIsKeptAsideThenReset) {
  struct Case {
    const char* name;
    std::function<void(UserDataManagerTest&)> spoil;
    const char* reason;
  };
  const Case cases[] = {
      {"damaged file",
       [](UserDataManagerTest& t) { std::ofstream(t.File(UserDataType::Planet)) << "garbage"; }, "wv_pln"},
      {"other device",
       [](UserDataManagerTest& t) {
         // The id is switched for this one write. The shop file is well formed, but cannot be read
         // once the id is back to device-a.
         engine::SystemInfo::SetDeviceUniqueIdentifierOverride("device-b");
         t.WriteSave(UserDataType::Shop, R"({"C":5})");
         engine::SystemInfo::SetDeviceUniqueIdentifierOverride("device-a");
       },
       "wv_shp"},
      {"obsolete version", [](UserDataManagerTest& t) { t.WriteSave(UserDataType::Default, R"({"DV":12})"); },
       "obsolete data version 12"},
  };
  // Kept folders pile up over the cases, so the expected number is 1, then 2, then 3.
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++round;
    WriteSixFiles(13);
    // Saved to disk, so that the reset has a preferences file to set aside and a key to clear.
    engine::PlayerPrefs::SetInt("TOTAL_COUNT_PLAY", 4);
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    c.spoil(*this);
    // Read after the spoiling, because the damaged bytes themselves are what must turn up in the
    // kept folder.
    std::vector<std::string> before;
    for (const UserDataType type : kUserDataTypes) before.push_back(ReadText(File(type)));
    ClearLog();

    Manager().Initialize();

    // The old files, byte for byte, in a new folder of their own.
    const std::vector<fs::path> kept = KeptFolders();
    ASSERT_EQ(kept.size(), static_cast<size_t>(round));
    fs::path folder;
    // Each round leaves a "done" file in the folder it has checked, so the one without it belongs
    // to this round.
    for (const fs::path& k : kept) {
      if (!fs::exists(k / "done")) folder = k;
    }
    ASSERT_FALSE(folder.empty());
    std::ofstream(folder / "done");
    for (int i = 0; i < kUserDataTypeCount; ++i)
      EXPECT_EQ(ReadText(folder / UserDataManager::FileName(kUserDataTypes[i])), before[i]);
    EXPECT_TRUE(fs::exists(folder / "prefs.json"));
    EXPECT_EQ(Warnings().size(), 7u);
    EXPECT_TRUE(Logged(engine::LogType::Warning, c.reason));

    // Then a new player, written whole, and an empty key-value store.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("TOTAL_COUNT_PLAY"));
    // Unlike a first start, which writes the inventory alone, a reset writes all six, so no old
    // file is left to mix with the new player.
    for (const UserDataType type : kUserDataTypes) EXPECT_TRUE(fs::exists(File(type)));
    EXPECT_EQ(Json(UserDataType::Shop), R"({"C":1})");
    EXPECT_TRUE(Json(UserDataType::Default).starts_with(R"({"DV":13,)"));
    EXPECT_EQ(Json(UserDataType::Option), R"({"L":10,"B":true,"S":true,"H":true})");
  }
}

// A save that a crash interrupted is settled before anything is loaded: finished when its journal was
// written, else dropped; either way the files agree and nothing is reset or kept aside.
TEST_F(UserDataManagerTest, AnInterruptedSaveIsFinishedOrDiscardedBeforeLoading) {
  // Both files go from 5 to 7 in one commit. A Shop and a Quest that disagree after the start
  // would mean that half a save was loaded.
  const std::vector<engine::CommitFile> newer = {
      {UserDataManager::FileName(UserDataType::Shop), UtilEncryption::Encrypt(R"({"C":7})")},
      {UserDataManager::FileName(UserDataType::Quest), UtilEncryption::Encrypt(R"({"C":7})")}};
  // A type of its own, not derived from std::exception: EXPECT_THROW accepts this interruption and
  // no real error, and a handler for standard exceptions would not swallow it.
  struct Stopped {};
  const struct {
    const char* name;
    int stopAfter;  // steps of the commit: two staged files, the journal, two replacements, the end
    int loaded;
  } cases[] = {{"stopped before the journal", 2, 5},
               {"stopped after the journal", 3, 7},
               {"stopped half-way through the replacements", 4, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSixFiles(13);
    const std::string profileBefore = ReadText(File(UserDataType::Default));
    int steps = 0;
    // Throws at the given step. At 2 both files are staged without a journal, so 5 stays. At 3 the
    // journal exists and the start must finish both replacements. At 4 one file already holds 7
    // and the other has to follow.
    engine::SetFileCommitStepHook([&steps, &c] {
      if (++steps == c.stopAfter) throw Stopped();
    });
    EXPECT_THROW((void)engine::CommitFiles(Folder(), UserDataManager::kSaveJournalName, newer), Stopped);
    // The hook refers to locals of this loop and would go on counting in later commits, so it is
    // removed before the manager starts.
    engine::SetFileCommitStepHook({});

    Manager().Initialize();
    EXPECT_EQ(StandInCount(UserDataType::Shop), c.loaded);
    EXPECT_EQ(StandInCount(UserDataType::Quest), c.loaded);
    // The profile was not part of the commit, so settling it must leave those bytes alone.
    EXPECT_EQ(ReadText(File(UserDataType::Default)), profileBefore);
    EXPECT_FALSE(fs::exists(Folder() / UserDataManager::kSaveJournalName));
    EXPECT_TRUE(KeptFolders().empty());
  }

  // A journal that cannot be read never took effect: dropped with its staged file, the files load.
  WriteSixFiles(13);
  const std::string staged = std::string(".") + UserDataManager::kSaveJournalName + ".1-0";
  // The staged content is a valid save with 7. A Shop count of 5 after the start therefore proves
  // that it was not applied.
  std::ofstream(Folder() / staged) << UtilEncryption::Encrypt(R"({"C":7})");
  std::ofstream(Folder() / UserDataManager::kSaveJournalName) << "wv-commit 1\n1\n" << staged << "\twv_shp";
  ClearLog();
  Manager().Initialize();
  EXPECT_EQ(StandInCount(UserDataType::Shop), 5);
  EXPECT_FALSE(fs::exists(Folder() / staged));
  EXPECT_FALSE(fs::exists(Folder() / UserDataManager::kSaveJournalName));
  EXPECT_TRUE(KeptFolders().empty());
  EXPECT_EQ(Warnings().size(), 1u);
}

TEST_F(UserDataManagerTest, FailedResetStillStartsANewPlayer) {
  std::ofstream(Folder() / UserDataManager::FileName(UserDataType::Default)) << "garbage";
  StandIn::failInit = true;
  EXPECT_NO_THROW(Manager().Initialize());
  EXPECT_TRUE(Logged(engine::LogType::Error, "starting a new player failed"));
  for (const UserDataType type : kUserDataTypes) EXPECT_NE(Manager().GetUserData(type), nullptr);
  EXPECT_EQ(Manager().GetUserData<UserDataDefault>(UserDataType::Default)->DataVersion(), 13);
}

// When the old files cannot be set aside, nothing is reset and nothing is written in that run: the
// files stay as they were, byte for byte, and the start says why.
TEST_F(UserDataManagerTest, ASaveThatCannotBeSetAsideIsNeitherResetNorWritten) {
  const struct {
    const char* name;
    std::function<void(UserDataManagerTest&)> spoil;
  } cases[] = {
      {"damaged file",
       [](UserDataManagerTest& t) { std::ofstream(t.File(UserDataType::Planet)) << "garbage"; }},
      {"obsolete version",
       [](UserDataManagerTest& t) { t.WriteSave(UserDataType::Default, R"({"DV":12})"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one folder. What the previous one left, above all the file blocking the
    // kept-aside name, must go before a new save is written.
    for (const auto& entry : fs::directory_iterator(Folder())) fs::remove_all(entry.path());
    engine::Storage::SetPersistentDataPath(Folder());  // the refusal of the case before ends
    WriteSixFiles(13);
    engine::PlayerPrefs::SetInt("TOTAL_COUNT_PLAY", 4);
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    c.spoil(*this);
    // Where the kept-aside folder would go, a plain file.
    std::ofstream(Folder() / UserDataManager::KeptAsideFolderName(1)) << "in the way";
    // Taken over the whole folder by name, so the comparison also catches files that were added or
    // removed, not just changes to the six saves.
    std::map<std::string, std::string> before;
    for (const auto& entry : fs::directory_iterator(Folder()))
      before[entry.path().filename().string()] = ReadText(entry.path());
    ClearLog();
    {
      engine::Storage::SetPersistentDataPath(Folder());  // a fresh start: the store is read from its file
      Manager().Initialize();
      EXPECT_NE(Manager().StartProblem().find("could not be set aside"), std::string::npos)
          << Manager().StartProblem();
      EXPECT_TRUE(UserDataManager::IsSaveBlocked());
      for (const UserDataType type : kUserDataTypes) EXPECT_NE(Manager().GetUserData(type), nullptr);
      // The key-value store is not cleared either: a reset would have removed this key.
      EXPECT_EQ(engine::PlayerPrefs::GetInt("TOTAL_COUNT_PLAY"), 4);

      Manager().SaveAllData();
      // Forty days is longer than any month, so the step calls for the month reset as well as the
      // day and week ones, and the save after them is refused too.
      Manager().ChangeDay(Clock::GetNowDateTimeOffset(now_ - 86'400 * 40), Clock::GetNowDateTimeOffset(now_));
      for (const UserDataType type : kUserDataTypes) Manager().GetUserData(type)->SaveData();
      // The new value lives in memory only. Save answers false, and the file must still match the
      // copy taken before the start.
      engine::PlayerPrefs::SetInt("TOTAL_COUNT_PLAY", 5);
      EXPECT_FALSE(engine::PlayerPrefs::Save());
    }
    std::map<std::string, std::string> after;
    for (const auto& entry : fs::directory_iterator(Folder()))
      after[entry.path().filename().string()] = ReadText(entry.path());
    EXPECT_EQ(after, before);
    EXPECT_TRUE(Logged(engine::LogType::Error, "nothing is reset and nothing is saved"));
  }
}

// While the profile is a newer program's, a file this program cannot read is no reason to reset:
// nothing is set aside, nothing written.
TEST_F(UserDataManagerTest, ANewerSaveWithAnUnreadableFileIsKeptAsItIs) {
  // Version 14 is above this program's 13. The same unreadable file beside a version 13 profile
  // would lead to a reset.
  WriteSixFiles(14);
  std::ofstream(File(UserDataType::Quest)) << "a format of the future";
  std::vector<std::string> before;
  for (const UserDataType type : kUserDataTypes) before.push_back(ReadText(File(type)));
  Manager().Initialize();
  EXPECT_TRUE(Manager().GetUserData<UserDataDefault>(UserDataType::Default)->CheckDataVersion());
  for (const UserDataType type : kUserDataTypes) EXPECT_NE(Manager().GetUserData(type), nullptr);
  // The objects exist and can be used, but saving them must not replace the newer files, the
  // unreadable one included.
  Manager().SaveAllData();
  for (int i = 0; i < kUserDataTypeCount; ++i) EXPECT_EQ(ReadText(File(kUserDataTypes[i])), before[i]);
  EXPECT_TRUE(KeptFolders().empty());
}

// A load that fails says which file is wrong and how.
TEST_F(UserDataManagerTest, AnUnreadableFileIsNamedWithItsCause) {
  const struct {
    const char* name;
    std::function<void(UserDataManagerTest&)> spoil;
    const char* says;
  } cases[] = {
      {"a folder in its place",
       [](UserDataManagerTest& t) { fs::create_directory(t.File(UserDataType::Option)); },
       "wv_opt is not a file (a folder has its name)"},
      {"too short", [](UserDataManagerTest& t) { std::ofstream(t.File(UserDataType::Option)) << "abc"; },
       "cannot load \"wv_opt\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : fs::directory_iterator(Folder())) fs::remove_all(entry.path());
    WriteSixFiles(13);
    // The good options file has to go first, as a folder cannot be created while a file has its
    // name.
    fs::remove(File(UserDataType::Option));
    c.spoil(*this);
    ClearLog();
    Manager().Initialize();
    EXPECT_TRUE(Logged(engine::LogType::Warning, c.says));
    EXPECT_EQ(KeptFolders().size(), 1u);
  }
}

// A save that fails is reported once for a run of failures and again only after one has worked.
TEST_F(UserDataManagerTest, FailingSavesAreReportedOnceAndRetried) {
  Manager().Initialize();
  const fs::path usable = Folder();
  // A plain file where a parent folder is needed: no data folder can be created below it, so each
  // save fails.
  std::ofstream(tempDir() / "plain") << "no folder";
  engine::Storage::SetPersistentDataPath(tempDir() / "plain" / "data");
  ClearLog();
  // Three failures in a row give two errors in total, not two each.
  for (int i = 0; i < 3; ++i) Manager().SaveAllData();
  EXPECT_EQ(Errors().size(), 2u);  // the folder, and the progress not saved
  EXPECT_TRUE(Logged(engine::LogType::Error, "progress could not be saved"));

  engine::Storage::SetPersistentDataPath(usable);
  // Removed so that its presence after the next save proves a real write and not a leftover.
  fs::remove(File(UserDataType::Shop));
  ClearLog();
  Manager().SaveAllData();
  EXPECT_TRUE(fs::exists(File(UserDataType::Shop)));
  EXPECT_TRUE(Logged(engine::LogType::Log, "saved again"));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(UserDataManagerTest, NewerSaveIsNeverWritten) {
  WriteSixFiles(14);
  std::vector<std::string> before;
  for (const UserDataType type : kUserDataTypes) before.push_back(ReadText(File(type)));

  Manager().Initialize();
  EXPECT_TRUE(Manager().GetUserData<UserDataDefault>(UserDataType::Default)->CheckDataVersion());
  // The newer save is loaded, not replaced by new-player values: the count is the 5 from the file.
  EXPECT_EQ(StandInCount(UserDataType::Item), 5);
  Manager().SaveAllData();
  Manager().ChangeDay(Clock::GetNowDateTimeOffset(now_ - 86'400 * 40), Clock::GetNowDateTimeOffset(now_));
  // Together with the calls around it, this tries the different ways to a write: the common save,
  // the day change, a direct reset, each object's own save and an option toggle.
  Manager().ResetData(ResetType::Planet);
  for (const UserDataType type : kUserDataTypes) Manager().GetUserData(type)->SaveData();
  Manager().GetUserData<UserDataOption>(UserDataType::Option)->ToggleHaptic();

  for (int i = 0; i < kUserDataTypeCount; ++i) EXPECT_EQ(ReadText(File(kUserDataTypes[i])), before[i]);
  EXPECT_TRUE(KeptFolders().empty());
}

TEST_F(UserDataManagerTest, ChangeDayResetsByDayThenWeekThenMonthAndComparesYears) {
  // Builds both dates at the clock's own offset, so that they fall on the intended calendar days.
  auto at = [](int y, int m, int d) { return DateTimeOffset::FromDate(y, m, d, Clock::kOffsetSeconds); };
  struct Case {
    DateTimeOffset prev, cur;
    // Whether a week or month reset is due. There is no flag for the day, since each case changes
    // the date.
    bool week, month;
  };
  const Case cases[] = {
      {at(2026, 1, 31), at(2026, 2, 1), false, true},   // Saturday to Sunday: same ISO week
      {at(2026, 2, 28), at(2026, 3, 2), true, true},    // to a Monday and a new month
      {at(2025, 3, 10), at(2026, 3, 10), true, true},   // a year away: same week number and month
      {at(2025, 12, 29), at(2026, 1, 1), false, true},  // ISO week 1 of 2026 began on 29 December
      {at(2026, 3, 10), at(2026, 3, 11), false, false},
  };
  Manager().Initialize();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.prev.Year()) + "-" + std::to_string(c.prev.Month()) + "-" +
                 std::to_string(c.prev.Day()));
    Calls().clear();
    // Deleted so that finding it after ChangeDay proves the save. In the first round there is no
    // such file yet, and remove then does nothing.
    fs::remove(File(UserDataType::Shop));
    Manager().ChangeDay(c.prev, c.cur);

    std::vector<std::string> expected;
    for (const char* reset : {"Day", "Week", "Month"}) {
      if ((reset == std::string("Week") && !c.week) || (reset == std::string("Month") && !c.month)) continue;
      for (const char* file : {"wv_shp", "wv_qst", "wv_pln", "wv_itm"})
        expected.push_back(file + (":" + std::string(reset)));
    }
    EXPECT_EQ(Calls(), expected);
    EXPECT_TRUE(fs::exists(File(UserDataType::Shop)));  // saved after the resets
  }
}

TEST_F(UserDataManagerTest, RegisteredObjectsResolveAndStartAtInjection) {
  Manager().Initialize();
  engine::ContainerBuilder builder;
  Manager().RegisterUserDatas(builder);
  const std::unique_ptr<engine::Container> container = builder.Build();
  // One entry for each of the six kinds, found through the common interface.
  EXPECT_EQ(container->ResolveAll<IUserData>().size(), 6u);
  // Compares addresses: the container must hand out the manager's own object, since changes made
  // to a separate copy would not be in what the manager saves.
  EXPECT_EQ(&container->Resolve<UserDataOption>(), Manager().GetUserData(UserDataType::Option).get());
}

}  // namespace
