#include "engine/store/FileCommit.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "tests/engine/store/StoreTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using engine::CommitFile;
using engine::CommitRecovery;
using storetest::Names;
using storetest::ReadFile;
using storetest::WriteFile;

constexpr const char* kJournal = "save.journal";

struct Stopped : std::runtime_error {
  Stopped() : std::runtime_error("stopped") {}
};

class FileCommitTest : public wvtest::EngineTest {
 protected:
  void TearDown() override {
    engine::SetFileCommitStepHook({});
    EngineTest::TearDown();
  }
  // Stops the next commit (or recovery) after `step` steps; 0 never. Counts the steps taken.
  void StopAfter(int step) {
    steps_ = 0;
    engine::SetFileCommitStepHook([this, step] {
      if (++steps_ == step) throw Stopped();
    });
  }
  std::vector<std::string> Contents() const {
    std::vector<std::string> contents;
    for (const char* name : {"a", "b", "c"}) contents.push_back(ReadFile(tempDir() / name));
    return contents;
  }
  int steps_ = 0;
};

const std::vector<CommitFile> kNew = {{"a", "new a"}, {"b", "new b"}, {"c", "new c, longer"}};
const std::vector<std::string> kOldContents = {"old a", "old b", "old c"};
const std::vector<std::string> kNewContents = {"new a", "new b", "new c, longer"};

TEST_F(FileCommitTest, AStopAtAnyStepLeavesAllFilesOldOrAllNewAfterRecovery) {
  const auto writeOld = [this] {
    for (const auto& entry : fs::directory_iterator(tempDir())) fs::remove_all(entry.path());
    for (size_t i = 0; i < 3; ++i) WriteFile(tempDir() / std::string(1, char('a' + i)), kOldContents[i]);
  };
  writeOld();
  StopAfter(0);
  ASSERT_TRUE(engine::CommitFiles(tempDir(), kJournal, kNew));
  const int steps = steps_;
  EXPECT_EQ(steps, 3 + 1 + 3 + 1);  // staged files, journal, replacements, journal removed
  EXPECT_EQ(Contents(), kNewContents);
  EXPECT_EQ((Names(tempDir())), (std::set<std::string>{"a", "b", "c"}));

  for (int stop = 1; stop <= steps; ++stop) {
    SCOPED_TRACE("stopped after step " + std::to_string(stop));
    writeOld();
    StopAfter(stop);
    EXPECT_THROW((void)engine::CommitFiles(tempDir(), kJournal, kNew), Stopped);
    StopAfter(0);
    const CommitRecovery recovery = engine::RecoverFileCommit(tempDir(), kJournal);
    // The journal written is the commit point: before it nothing changed, from it on all is new.
    EXPECT_EQ(Contents(), stop <= 3 ? kOldContents : kNewContents);
    EXPECT_EQ(recovery.outcome, stop <= 3 || stop == steps ? CommitRecovery::Outcome::Nothing
                                                           : CommitRecovery::Outcome::RolledForward);
    EXPECT_EQ((Names(tempDir())), (std::set<std::string>{"a", "b", "c"}));
  }
}

// A staged file that cannot be written whole (as root too: a child whose file size limit is smaller
// than the second file) fails the commit, leaves the old files and removes every part staged.
TEST_F(FileCommitTest, AStagingWriteThatFailsLeavesTheOldFilesAndNothingStaged) {
  for (size_t i = 0; i < 3; ++i) WriteFile(tempDir() / std::string(1, char('a' + i)), kOldContents[i]);
  EXPECT_TRUE(storetest::InChildWithSmallFileLimit([this] {
    const std::vector<CommitFile> files = {
        {"a", "new a"}, {"b", std::string(64 * 1024, 'x')}, {"c", "new c"}};
    const engine::WriteResult result = engine::CommitFiles(tempDir(), kJournal, files);
    return !result && result.error.find("cannot stage") != std::string::npos;
  })) << "the commit did not fail or did not say why";
  EXPECT_EQ(Contents(), kOldContents);
  EXPECT_EQ((Names(tempDir())), (std::set<std::string>{"a", "b", "c"}));
}

TEST_F(FileCommitTest, ARecoveryStoppedHalfWayIsFinishedByTheNextOne) {
  for (const char* name : {"a", "b", "c"}) WriteFile(tempDir() / name, "old");
  StopAfter(4);  // the journal is written
  EXPECT_THROW((void)engine::CommitFiles(tempDir(), kJournal, kNew), Stopped);
  StopAfter(2);  // two of three files replaced
  EXPECT_THROW(engine::RecoverFileCommit(tempDir(), kJournal), Stopped);
  StopAfter(0);
  const CommitRecovery recovery = engine::RecoverFileCommit(tempDir(), kJournal);
  EXPECT_EQ(recovery.outcome, CommitRecovery::Outcome::RolledForward);
  EXPECT_EQ(recovery.replaced, std::vector<std::string>{"c"});
  EXPECT_EQ(Contents(), kNewContents);
  EXPECT_EQ((Names(tempDir())), (std::set<std::string>{"a", "b", "c"}));
}

TEST_F(FileCommitTest, AnUnreadableJournalIsDiscardedAndTheFilesKeepTheirContents) {
  const std::string staged = std::string(".") + kJournal + ".1-0";
  const std::string cases[] = {
      "",
      "wv-commit 1\n1\n" + staged + "\ta\t5\n",           // no end line
      "wv-commit 1\n2\n" + staged + "\ta\t5\nend\n",      // fewer files than announced
      "wv-commit 1\n1\n" + staged + "\t../a\t5\nend\n",   // a target outside the folder
      "wv-commit 1\n1\n" + staged + "\tsub/a\t5\nend\n",  // a target in another folder
      "wv-commit 9\n1\n" + staged + "\ta\t5\nend\n",      // another format
      "wv-commit 1\n1\nb\ta\t5\nend\n",                   // a file of the player named as the staged one
  };
  for (const std::string& journal : cases) {
    SCOPED_TRACE(journal);
    for (const char* name : {"a", "b", "c"}) WriteFile(tempDir() / name, "old");
    WriteFile(tempDir() / staged, "new a");
    WriteFile(tempDir() / kJournal, journal);
    ClearLog();
    const CommitRecovery recovery = engine::RecoverFileCommit(tempDir(), kJournal);
    EXPECT_EQ(recovery.outcome, CommitRecovery::Outcome::Discarded);
    EXPECT_EQ(Contents(), (std::vector<std::string>{"old", "old", "old"}));
    EXPECT_EQ((Names(tempDir())), (std::set<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Warnings().size(), 1u);
  }
}

TEST_F(FileCommitTest, NamesThatAreNoPlainFileNamesAreRefused) {
  const std::vector<std::vector<CommitFile>> cases = {
      {{"a", "x"}, {"../a", "x"}},   {{"a", "x"}, {"sub/b", "x"}}, {{"a", "x"}, {"a", "y"}},
      {{"a", "x"}, {kJournal, "x"}}, {{"a", "x"}, {"", "x"}},
  };
  for (const auto& files : cases) {
    ClearLog();
    EXPECT_FALSE(engine::CommitFiles(tempDir(), kJournal, files));
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(Names(tempDir()).empty());
  }
}

// A staged file of the wrong size is damage, found before anything is moved: the whole commit is
// dropped, wherever the damaged file stands in it.
TEST_F(FileCommitTest, OneDamagedStagedFileDiscardsTheWholeCommit) {
  for (const std::string damaged : {"a", "b", "c"}) {
    SCOPED_TRACE("damaged " + damaged);
    for (const auto& entry : fs::directory_iterator(tempDir())) fs::remove_all(entry.path());
    for (size_t i = 0; i < 3; ++i) WriteFile(tempDir() / std::string(1, char('a' + i)), kOldContents[i]);
    StopAfter(4);  // the journal is written, nothing renamed yet
    EXPECT_THROW((void)engine::CommitFiles(tempDir(), kJournal, kNew), Stopped);
    StopAfter(0);
    const std::string journal = ReadFile(tempDir() / kJournal);
    const size_t line = journal.find("\t" + damaged + "\t");
    ASSERT_NE(line, std::string::npos);
    const std::string staged =
        journal.substr(journal.rfind('\n', line) + 1, line - journal.rfind('\n', line) - 1);
    WriteFile(tempDir() / staged, "cut");
    ClearLog();
    const CommitRecovery recovery = engine::RecoverFileCommit(tempDir(), kJournal);
    EXPECT_EQ(recovery.outcome, CommitRecovery::Outcome::Discarded);
    EXPECT_NE(recovery.reason.find("staged " + damaged), std::string::npos) << recovery.reason;
    EXPECT_EQ(Contents(), kOldContents);
    EXPECT_EQ((Names(tempDir())), (std::set<std::string>{"a", "b", "c"}));
  }
}

// A file that is a link keeps its link in a commit of several files as in a save of one: the link's
// target gets the new contents, also when the commit is finished by a recovery.
TEST_F(FileCommitTest, LinkedFilesAreWrittenThroughInEveryCommit) {
  const fs::path elsewhere = tempDir() / "elsewhere";
  for (const int stop : {0, 4, 5}) {
    SCOPED_TRACE("stopped after step " + std::to_string(stop));
    for (const auto& entry : fs::directory_iterator(tempDir())) fs::remove_all(entry.path());
    fs::create_directories(elsewhere);
    WriteFile(elsewhere / "b", "old b");
    fs::create_symlink(elsewhere / "b", tempDir() / "b");
    WriteFile(tempDir() / "a", "old a");
    WriteFile(tempDir() / "c", "old c");
    StopAfter(stop);
    if (stop == 0) {
      ASSERT_TRUE(engine::CommitFiles(tempDir(), kJournal, kNew));
    } else {
      EXPECT_THROW((void)engine::CommitFiles(tempDir(), kJournal, kNew), Stopped);
      StopAfter(0);
      EXPECT_EQ(engine::RecoverFileCommit(tempDir(), kJournal).outcome,
                CommitRecovery::Outcome::RolledForward);
    }
    EXPECT_EQ(Contents(), kNewContents);
    EXPECT_TRUE(fs::is_symlink(tempDir() / "b"));
    EXPECT_EQ(ReadFile(elsewhere / "b"), "new b");
    EXPECT_EQ((Names(tempDir())), (std::set<std::string>{"a", "b", "c", "elsewhere"}));
    EXPECT_EQ((Names(elsewhere)), (std::set<std::string>{"b"}));
  }
}

// What a killed replace leaves (".wv-tmp-*" files) goes at the start's recovery; nothing else does.
TEST_F(FileCommitTest, RecoveryRemovesLeftoverTemporaryFiles) {
  for (const char* name : {".wv-tmp-1234-0", ".wv-tmp-1234-15", ".wv-tmp-99-00aa-3"})
    WriteFile(tempDir() / name, "x");
  WriteFile(tempDir() / ".wv-tmpfile", "kept");  // not one of ours
  WriteFile(tempDir() / "a", "old a");
  fs::create_directory(tempDir() / ".wv-tmp-folder");
  (void)engine::RecoverFileCommit(tempDir(), kJournal);
  EXPECT_EQ((Names(tempDir())), (std::set<std::string>{".wv-tmp-folder", ".wv-tmpfile", "a"}));
  EXPECT_EQ(Warnings().size(), 3u);
  ASSERT_TRUE(engine::CommitFiles(tempDir(), kJournal, {{"a", "new a"}}));
  EXPECT_EQ(ReadFile(tempDir() / "a"), "new a");
}

constexpr const char* kAsideJournal = "aside.journal";

// Setting files aside is one step: stopped anywhere and recovered, every file is aside or none is.
TEST_F(FileCommitTest, SettingAsideStoppedAtAnyStepIsWholeAfterRecovery) {
  const std::vector<std::string> names = {"a", "b", "c", "missing"};
  const auto writeOld = [this] {
    for (const auto& entry : fs::directory_iterator(tempDir())) fs::remove_all(entry.path());
    for (size_t i = 0; i < 3; ++i) WriteFile(tempDir() / std::string(1, char('a' + i)), kOldContents[i]);
    WriteFile(tempDir() / "other", "stays");
  };
  const auto asideContents = [this] {
    std::vector<std::string> contents;
    for (const char* name : {"a", "b", "c"}) contents.push_back(ReadFile(tempDir() / "kept" / name));
    return contents;
  };
  writeOld();
  StopAfter(0);
  ASSERT_TRUE(engine::MoveFilesAside(tempDir(), kAsideJournal, "kept", names));
  const int steps = steps_;
  EXPECT_EQ(steps, 1 + 1 + 3 + 1);  // journal, folder, moves, journal removed
  EXPECT_EQ(asideContents(), kOldContents);
  EXPECT_EQ((Names(tempDir())), (std::set<std::string>{"kept", "other"}));

  for (int stop = 1; stop <= steps; ++stop) {
    SCOPED_TRACE("stopped after step " + std::to_string(stop));
    writeOld();
    StopAfter(stop);
    EXPECT_THROW((void)engine::MoveFilesAside(tempDir(), kAsideJournal, "kept", names), Stopped);
    StopAfter(0);
    (void)engine::RecoverFilesAside(tempDir(), kAsideJournal);
    EXPECT_EQ(asideContents(), kOldContents);
    EXPECT_EQ((Names(tempDir())), (std::set<std::string>{"kept", "other"}));
  }
}

// When the files cannot all go aside, the ones moved come back and the result says why.
TEST_F(FileCommitTest, SettingAsideThatFailsPutsEverythingBack) {
  const struct {
    const char* name;
    std::function<void(const fs::path&)> block;
    const char* reason;
  } cases[] = {
      {"a plain file in the folder's place", [](const fs::path& d) { WriteFile(d / "kept", "file"); },
       "cannot create the folder"},
      {"the folder already holds one of them",
       [](const fs::path& d) {
         fs::create_directory(d / "kept");
         WriteFile(d / "kept" / "c", "older c");
       },
       "already holds a c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : fs::directory_iterator(tempDir())) fs::remove_all(entry.path());
    for (size_t i = 0; i < 3; ++i) WriteFile(tempDir() / std::string(1, char('a' + i)), kOldContents[i]);
    c.block(tempDir());
    const std::set<std::string> before = Names(tempDir());
    ClearLog();
    const engine::WriteResult result =
        engine::MoveFilesAside(tempDir(), kAsideJournal, "kept", {"a", "b", "c"});
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
    EXPECT_EQ(Contents(), kOldContents);
    EXPECT_EQ(Names(tempDir()), before);
    EXPECT_EQ(Errors().size(), 1u);
  }
}

}  // namespace
