#include "engine/store/FileCommit.h"

#include <gtest/gtest.h>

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

}  // namespace
