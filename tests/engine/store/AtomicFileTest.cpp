#include "engine/store/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/engine/store/StoreTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using engine::ReplaceFileAtomically;
using storetest::Names;
using storetest::ReadFile;
using storetest::WriteFile;

class AtomicFileTest : public wvtest::EngineTest {};

TEST_F(AtomicFileTest, CreatesAndReplacesLeavingNoTemporaryFile) {
  const fs::path file = tempDir() / "wv_opt";
  ASSERT_TRUE(ReplaceFileAtomically(file, "first"));
  EXPECT_EQ(ReadFile(file), "first");
  const std::string binary("a\0b\xff", 4);
  const engine::WriteResult second = ReplaceFileAtomically(file, binary);
  EXPECT_TRUE(second.ok);
  EXPECT_TRUE(second.error.empty());
  EXPECT_EQ(ReadFile(file), binary);
  ASSERT_TRUE(ReplaceFileAtomically(file, ""));
  EXPECT_EQ(fs::file_size(file), 0u);
  EXPECT_EQ(Names(tempDir()), std::set<std::string>{"wv_opt"});
  EXPECT_TRUE(Errors().empty());
}

// Failures that happen even as root: the folder is a regular file, the target is a folder.
TEST_F(AtomicFileTest, FailureReportsAndLeavesOldStateAlone) {
  WriteFile(tempDir() / "plain", "not a folder");
  fs::create_directories(tempDir() / "taken" / "inner");
  const struct {
    fs::path target;
    std::string reason;
  } cases[] = {
      {tempDir() / "plain" / "file", "cannot create a temporary file"},
      {tempDir() / "missing" / "file", "cannot create a temporary file"},
      {tempDir() / "taken", "renaming the temporary file failed"},
      {tempDir() / "", "names no file"},
  };
  for (const auto& c : cases) {
    ClearLog();
    const engine::WriteResult result = ReplaceFileAtomically(c.target, "new");
    EXPECT_FALSE(result) << c.target;
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
    ASSERT_EQ(Errors().size(), 1u) << c.target;
    EXPECT_EQ(Errors()[0], result.error);
  }
  EXPECT_EQ(ReadFile(tempDir() / "plain"), "not a folder");
  EXPECT_TRUE(fs::is_directory(tempDir() / "taken" / "inner"));
  EXPECT_EQ(Names(tempDir()), (std::set<std::string>{"plain", "taken"}));
}

// What a killed process with this process's id left under the temporary names of that id never
// makes a replace fail: temporary names cannot collide.
TEST_F(AtomicFileTest, LeftoversOfAnEarlierProcessOfTheSameIdAreNoObstacle) {
  const std::string pid = std::to_string(::getpid());
  for (int n = 0; n < 32; ++n) WriteFile(tempDir() / (".wv-tmp-" + pid + "-" + std::to_string(n)), "left");
  for (int n = 0; n < 3; ++n) ASSERT_TRUE(ReplaceFileAtomically(tempDir() / "wv_opt", "saved"));
  EXPECT_EQ(ReadFile(tempDir() / "wv_opt"), "saved");
  EXPECT_EQ(Names(tempDir()).size(), 33u);
}

// A write that really fails, as root too: a child process whose file size limit is smaller than the
// new contents gets EFBIG part-way through the write.
TEST_F(AtomicFileTest, FailedWriteKeepsOldFileAndRemovesTemporary) {
  const fs::path file = tempDir() / "wv_dft";
  WriteFile(file, "old contents");
  EXPECT_TRUE(storetest::InChildWithSmallFileLimit([&file] {
    const engine::WriteResult result = ReplaceFileAtomically(file, std::string(64 * 1024, 'x'));
    return !result && result.error.find("writing the temporary file failed") != std::string::npos;
  })) << "the write did not fail or was not reported";
  EXPECT_EQ(ReadFile(file), "old contents");
  EXPECT_EQ(Names(tempDir()), std::set<std::string>{"wv_dft"});
}

// What the replace keeps: a name near the file system's limit, the file's permission bits, and links
// (the link stays, its final target gets the bytes, even in another folder or not there yet).
TEST_F(AtomicFileTest, KeepsLongNamesModesAndLinks) {
  const fs::path elsewhere = tempDir() / "elsewhere";
  fs::create_directories(elsewhere);
  const auto modeOf = [](const fs::path& file) { return fs::status(file).permissions() & fs::perms::mask; };

  const fs::path longName = tempDir() / std::string(250, 'n');
  WriteFile(longName, "old");
  ASSERT_TRUE(ReplaceFileAtomically(longName, "new"));
  EXPECT_EQ(ReadFile(longName), "new");

  const fs::path secret = tempDir() / "secret";
  WriteFile(secret, "old");
  fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(ReplaceFileAtomically(secret, "new"));
  EXPECT_EQ(modeOf(secret), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadFile(secret), "new");

  const struct {
    const char* name;
    fs::path link;
    fs::path linkTo;  // relative links resolve from the link's folder
    fs::path target;
    bool targetExists;
  } links[] = {
      {"relative link", tempDir() / "rel", "elsewhere/a", elsewhere / "a", true},
      {"absolute link", tempDir() / "abs", elsewhere / "b", elsewhere / "b", true},
      {"link to a link", tempDir() / "chain", "rel", elsewhere / "a", true},
      {"link to nothing yet", tempDir() / "dangling", "elsewhere/c", elsewhere / "c", false},
  };
  for (const auto& c : links) {
    if (c.targetExists && !fs::exists(c.target)) WriteFile(c.target, "old");
    fs::create_symlink(c.linkTo, c.link);
    ASSERT_TRUE(ReplaceFileAtomically(c.link, c.name)) << c.name;
    EXPECT_TRUE(fs::is_symlink(c.link)) << c.name;
    EXPECT_EQ(fs::read_symlink(c.link), c.linkTo) << c.name;
    EXPECT_EQ(ReadFile(c.target), c.name) << c.name;
  }
  EXPECT_EQ(Names(elsewhere), (std::set<std::string>{"a", "b", "c"}));

  fs::create_symlink("loop", tempDir() / "loop");
  ClearLog();
  const engine::WriteResult looped = ReplaceFileAtomically(tempDir() / "loop", "x");
  EXPECT_FALSE(looped);
  EXPECT_NE(looped.error.find("too many levels of symbolic links"), std::string::npos) << looped.error;
  EXPECT_EQ(Errors().size(), 1u);
}

}  // namespace
