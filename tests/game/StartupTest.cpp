// The game's start without its content: one clear message, nothing written, a failure status.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/scenes/GameScenes.h"
#include "tests/game/SceneFixture.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

using StartupTest = wvtest::EngineTest;

TEST_F(StartupTest, ContentIsTheBuildsFolderWithItsTables) {
  // "empty" is created and "none" is not, which separates a missing folder from one without its
  // files. The source tree's content folder passes the atlas check and fails on the tables. Both
  // environment variables must be set.
  fs::create_directories(tempDir() / "empty");
  const struct {
    fs::path root;
    const char* problem;  // empty: usable
  } cases[] = {
      {tempDir() / "none", "there is no folder"},
      {tempDir() / "empty", "holds no UI/SceneAtlas.json"},
      {fs::path(std::getenv("WV_SOURCE_DIR")) / "content", "holds no TableDefine.json"},
      {fs::path(std::getenv("WV_CONTENT_DIR")), ""},
  };
  for (const auto& c : cases) {
    const std::string missing = wv::scenes::MissingContent(c.root);
    if (*c.problem == '\0') {
      EXPECT_EQ(missing, "") << c.root;
      continue;
    }
    // The message must name the problem, the place searched and the reason, each checked on its
    // own.
    EXPECT_NE(missing.find("the content folder is missing: "), std::string::npos) << missing;
    EXPECT_NE(missing.find(c.root.string()), std::string::npos) << "says where it looked: " << missing;
    EXPECT_NE(missing.find(c.problem), std::string::npos) << missing;
  }
}

TEST_F(StartupTest, WithoutContentTheGameSaysSoOnceWritesNothingAndFails) {
  // This folder is only named, not created, so finding it afterwards would mean that the game made
  // it.
  const fs::path data = tempDir() / "data";
  const fs::path errors = tempDir() / "stderr.txt";
  // The quotes keep a path with spaces as one argument to the shell.
  const std::string command = std::string("'") + WV_GAME_BINARY + "' --headless --frames 30 --content-dir '" +
                              (tempDir() / "none").string() + "' --data-dir '" + data.string() +
                              "' > /dev/null 2> '" + errors.string() + "'";
  const int status = std::system(command.c_str());
  // The result of system is a wait status, so the exit code may be read only once it is known that
  // the process exited.
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream in(errors);
  const std::string written((std::istreambuf_iterator<char>(in)), {});
  // A search from the end limited to position 0 can match only at the start of the text.
  EXPECT_EQ(written.rfind("error: the content folder is missing: ", 0), 0u) << written;
  // The first line break is also the last character, so there is exactly one line.
  EXPECT_EQ(written.find('\n'), written.size() - 1) << "one line:\n" << written;
  EXPECT_FALSE(fs::exists(data)) << "a start without content wrote the data folder";
}

// The start timed to the lobby's first frame: a player with saves gets there and the game quits at
// once; a new player's first start goes to the tutorial instead, and a run that never showed the lobby
// fails rather than pass for a timing.
class QuitAtLobbyTest : public wvtest::SceneFixture {};

TEST_F(QuitAtLobbyTest, TheGameQuitsAtTheLobbysFirstFrameOrFailsWithoutIt) {
  // The saves go into the folder that the first case passes to the game. The game itself runs as a
  // separate process, so this test does not call Boot.
  WritePlayerSaves(13, Progress::MidGame);
  fs::create_directories(tempDir() / "new");
  const struct {
    fs::path data;
    int status;
    const char* says;  // on stderr
  } cases[] = {
      {tempDir() / "persistent", 0, ""},
      {tempDir() / "new", 1, "error: the lobby was not shown in 300 frames"},
  };
  for (const auto& c : cases) {
    // Both runs share this path; the shell empties the file before each, so the second does not
    // read the first's output.
    const fs::path errors = tempDir() / "stderr.txt";
    const std::string command = std::string("'") + WV_GAME_BINARY +
                                "' --headless --quit-at-lobby --frames 300 --data-dir '" + c.data.string() +
                                "' > /dev/null 2> '" + errors.string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), c.status) << c.data;
    std::ifstream in(errors);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    // An empty text is found in any string, so for the player with saves only the exit status
    // decides. The new player's run must also give the lobby message.
    EXPECT_NE(written.find(c.says), std::string::npos) << written;
  }
}

}  // namespace
