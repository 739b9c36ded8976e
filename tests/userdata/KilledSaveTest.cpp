// A real kill at every step of the game's commits: a child process makes the change (a claim with its
// reward, a day change, the reset of an obsolete or a damaged save) and is killed by SIGKILL right
// after one step of it reached the disk. The folder, once recovered as a start recovers it, holds the
// state from before the change or after one of its commits, never a mix (a reset: the old save whole
// in place or whole aside); and the start that follows sets nothing aside that was readable.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/store/FileCommit.h"
#include "tests/userdata/ProgressFixture.h"

namespace {

namespace fs = std::filesystem;
using progresstest::ProgressTest;

// Every file under a folder by its relative path: the six saves as their JSON (their bytes differ from
// write to write by the cipher's random start), anything else as its bytes.
using Files = std::map<std::string, std::string>;

class KilledSaveTest : public ProgressTest {
 public:
  struct Change {
    const char* name;
    std::function<void(KilledSaveTest&)> prepare;  // in this process, then saved
    std::function<void(KilledSaveTest&)> spoil;    // then, for a reset: what makes the save unusable
    std::function<void(KilledSaveTest&)> commit;   // in the child
  };

  fs::path Folder() const { return engine::Storage::PersistentDataPath(); }

  Files Read(bool decrypt) const { return Read(Folder(), decrypt); }
  static Files Read(const fs::path& folder, bool decrypt) {
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      std::string bytes = text.str();
      if (decrypt && entry.path().filename().string().starts_with("wv_")) {
        try {
          bytes = UtilEncryption::Decrypt(bytes);
        } catch (const std::exception&) {
        }
      }
      files[fs::relative(entry.path(), folder).string()] = std::move(bytes);
    }
    return files;
  }
  void Restore(const Files& raw) const {
    for (const auto& entry : fs::directory_iterator(Folder())) fs::remove_all(entry.path());
    for (const auto& [name, bytes] : raw) {
      fs::create_directories((Folder() / name).parent_path());
      std::ofstream(Folder() / name, std::ios::binary) << bytes;
    }
  }
  int KeptFolders() const {
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(Folder()))
      kept += entry.path().filename().string().starts_with(UserDataManager::kKeptAsidePrefix);
    return kept;
  }

  // True when no commit or setting aside is under way: no journal, no staged file.
  bool Settled() const {
    for (const auto& entry : fs::directory_iterator(Folder())) {
      const std::string name = entry.path().filename().string();
      for (const char* journal : {UserDataManager::kSaveJournalName, UserDataManager::kResetJournalName}) {
        if (name == journal || name.starts_with("." + std::string(journal))) return false;
      }
    }
    return true;
  }

  // Runs the change in a child process killed by SIGKILL after `kill` steps (0: never). Unkilled, the
  // child copies the folder into `settled`/<step> after each step that leaves it settled, and the call
  // gives the number of steps taken.
  int RunChild(const Change& c, int kill, const fs::path& settled = {}) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      int steps = 0;
      engine::SetFileCommitStepHook([this, &steps, kill, &settled] {
        if (++steps == kill) ::raise(SIGKILL);
        if (!settled.empty() && Settled())
          fs::copy(Folder(), settled / std::to_string(steps), fs::copy_options::recursive);
      });
      c.commit(*this);
      ::_exit(steps);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    if (kill > 0) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "not killed at step " << kill;
      return 0;
    }
    EXPECT_TRUE(WIFEXITED(status));
    return WIFEXITED(status) ? WEXITSTATUS(status) : 0;
  }

  void FreshPlayer(const Change& c) {
    SetNow(kStart);
    container_.reset();
    for (const auto& entry : fs::directory_iterator(Folder())) fs::remove_all(entry.path());
    Start();
    c.prepare(*this);
    Manager().SaveAllData();
    if (c.spoil) c.spoil(*this);
  }
};

// A save written by the game itself, then spoilt: the profile made obsolete, or one file damaged.
void SpoilProfileVersion(KilledSaveTest& t) {
  std::string json = t.FileJson(UserDataType::Default);
  json.replace(json.find(R"("DV":13)"), 7, R"("DV":12)");
  std::ofstream(t.Folder() / UserDataManager::FileName(UserDataType::Default), std::ios::binary)
      << UtilEncryption::Encrypt(json);
}

TEST_F(KilledSaveTest, AKillAtAnyStepLeavesOnlyWholeCommitsAfterRecovery) {
  const auto none = [](KilledSaveTest&) {};
  const auto restart = [](KilledSaveTest& t) { t.Restart(); };
  const Change changes[] = {
      {"wave reward",
       [](KilledSaveTest& t) {
         t.Planet().SetPlayPlanet(0, 0);
         t.Planet().EndPlanet(PlanetResultType::Success, 0);
         t.Planet().SetPlayPlanet(1, 0);
         t.Planet().EndPlanet(PlanetResultType::Dead, 2);
       },
       {},
       [](KilledSaveTest& t) { t.Planet().GetWaveReward(); }},
      {"quest",
       [](KilledSaveTest& t) {
         t.Items().AddShooter("Unit4");
         t.Quests().UpdateLevelQuest(QuestType::UnitCnt);
       },
       {},
       [](KilledSaveTest& t) { (void)t.Quests().ClearQuest("QUnitCnt"); }},
      {"day change", none, {}, [](KilledSaveTest& t) { t.SetNow(kStart + kDay); }},
      {"reset of an obsolete save", none, SpoilProfileVersion, restart},
      {"reset of a damaged save", none,
       [](KilledSaveTest& t) {
         std::ofstream(t.Folder() / UserDataManager::FileName(UserDataType::Quest)) << "damaged";
       },
       restart},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    const bool reset = static_cast<bool>(c.spoil);
    FreshPlayer(c);
    const int steps = RunChild(c, 0);
    ASSERT_GE(steps, 2);
    EXPECT_LT(steps, 255);  // the exit status carries it
    for (int kill = 1; kill <= steps; ++kill) {
      SCOPED_TRACE("killed after step " + std::to_string(kill) + " of " + std::to_string(steps));
      FreshPlayer(c);
      // The states a start may find: before the change, and after each of its commits (a change may
      // commit more than once: a reset sets the old save aside, then writes the new player).
      const Files raw = Read(false);
      std::vector<Files> settled = {Read(true)};
      const fs::path copies = tempDir() / "settled";
      fs::remove_all(copies);
      fs::create_directories(copies);
      RunChild(c, 0, copies);
      for (const auto& entry : fs::directory_iterator(copies)) settled.push_back(Read(entry.path(), true));
      Restore(raw);

      RunChild(c, kill);
      (void)engine::RecoverFileCommit(Folder(), UserDataManager::kSaveJournalName);
      (void)engine::RecoverFilesAside(Folder(), UserDataManager::kResetJournalName);
      const Files found = Read(true);
      EXPECT_NE(std::find(settled.begin(), settled.end(), found), settled.end())
          << "a mix of old and new files";
      // The next start loads what it finds: only an unusable save goes aside, and only once.
      Restart();
      EXPECT_EQ(KeptFolders(), reset ? 1 : 0);
    }
  }
}

}  // namespace
