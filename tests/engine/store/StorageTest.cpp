/*
 * Checks where saved data lives, how preferences survive from run to run, and how the device
 * identifier is chosen. The static calls act on the current engine, so a test plays a new run by
 * constructing another `engine::Engine` inside the fixture's one and setting the persistent folder
 * or machine id files on it again. When that inner engine goes out of scope, the fixture's engine
 * answers again with its own settings and loaded values. Files are written and listed directly on
 * disk, so the checks don't rely on the store's own view of them.
 */
#include "engine/store/Storage.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cmath>
#include <limits>

#include "engine/store/PlayerPrefs.h"
#include "engine/store/SystemInfo.h"
#include "tests/engine/store/StoreTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::Storage;
using engine::SystemInfo;
using storetest::Names;
using storetest::ReadFile;
using storetest::ScopedEnv;
using storetest::WriteFile;

class StorageTest : public wvtest::EngineTest {
 protected:
  // The folder is set explicitly, so the environment has no say in where the store lives until a
  // test clears the setting or starts an engine without it.
  void SetUp() override {
    EngineTest::SetUp();
    data_ = tempDir() / "data";
    fs::create_directories(data_);
    Storage::SetPersistentDataPath(data_);
  }
  fs::path prefsFile() const { return data_ / PlayerPrefs::kFileName; }
  fs::path data_;
};

TEST_F(StorageTest, PersistentFolderResolutionOrder) {
  const fs::path home = tempDir() / "home";
  const std::string xdg = (tempDir() / "xdg").string();
  const std::string dataDir = (tempDir() / "env").string();
  const ScopedEnv homeEnv("HOME", home.c_str());
  // Each row removes or spoils the source that won before it, so the next in line must answer. A
  // null entry unsets its variable through ScopedEnv, while "" leaves it set but empty.
  const struct {
    const char* name;
    bool setting;
    const char* dataDir;
    const char* xdg;
    fs::path expected;
  } cases[] = {
      {"setting first", true, dataDir.c_str(), xdg.c_str(), data_},
      {"then WV_DATA_DIR", false, dataDir.c_str(), xdg.c_str(), dataDir},
      {"then XDG_DATA_HOME", false, nullptr, xdg.c_str(), fs::path(xdg) / "wv"},
      {"empty WV_DATA_DIR is unset", false, "", xdg.c_str(), fs::path(xdg) / "wv"},
      {"relative XDG_DATA_HOME is ignored", false, nullptr, "relative/xdg", home / ".local/share/wv"},
      {"then the home folder", false, nullptr, nullptr, home / ".local/share/wv"},
  };
  for (const auto& c : cases) {
    const ScopedEnv dataEnv("WV_DATA_DIR", c.dataDir);
    const ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdg);
    // An empty path clears the setting made in SetUp, which would otherwise win in every row.
    Storage::SetPersistentDataPath(c.setting ? data_ : fs::path());
    const std::string folder = Storage::PersistentDataPath();
    EXPECT_EQ(fs::path(folder), c.expected) << c.name;
    EXPECT_TRUE(fs::is_directory(folder)) << c.name << ": not created";
  }
  // Had the relative XDG_DATA_HOME been used, the store would have created this folder under the
  // working directory.
  EXPECT_FALSE(fs::exists("relative"));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(StorageTest, PrefsKeepTypedValuesAcrossRuns) {
  // The smallest int is spelled as a subtraction because 2147483648 doesn't fit an int, so
  // -2147483648 would be a negated wider type.
  PlayerPrefs::SetInt("gold", -2147483647 - 1);
  PlayerPrefs::SetFloat("volume", 0.1f);
  // JSON has no number for infinity, so this value needs a form of its own in the file to come
  // back unchanged.
  PlayerPrefs::SetFloat("odd", std::numeric_limits<float>::infinity());
  PlayerPrefs::SetString("name", "Ré \"quoted\"\n");
  PlayerPrefs::SetString("gone", "x");
  PlayerPrefs::DeleteKey("gone");
  // One type per key: a getter of another type gives its fallback.
  EXPECT_EQ(PlayerPrefs::GetFloat("gold", 7.0f), 7.0f);
  EXPECT_EQ(PlayerPrefs::GetString("volume", "none"), "none");
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 5), 5);
  ASSERT_TRUE(PlayerPrefs::Save());
  // Comparing the whole set of names also shows that the save left no temporary file beside
  // prefs.json.
  EXPECT_EQ(Names(data_), std::set<std::string>{"prefs.json"});

  engine::Engine nextRun;  // a fresh engine reads the file again
  Storage::SetPersistentDataPath(data_);
  EXPECT_EQ(PlayerPrefs::GetInt("gold"), -2147483647 - 1);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetFloat("odd"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Ré \"quoted\"\n");
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("gold"));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(StorageTest, UnsavedPrefsAreWrittenAtShutdownOnly) {
  {
    // The inner scope stands for one complete run: leaving it destroys the engine, and with no
    // Save() call that is what writes the file.
    engine::Engine run;
    Storage::SetPersistentDataPath(data_);
    PlayerPrefs::SetInt("level", 3);
    EXPECT_FALSE(fs::exists(prefsFile()));  // Set does not write
  }
  EXPECT_TRUE(fs::exists(prefsFile()));
  // The fixture's engine answers here. Its folder was set before the file existed, yet it sees 3,
  // so prefs are loaded at first use and not when the folder is set.
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
  // Moving to another folder saves what the old one had not saved yet.
  PlayerPrefs::SetInt("level", 4);
  Storage::SetPersistentDataPath(tempDir() / "other");
  EXPECT_FALSE(PlayerPrefs::HasKey("level"));
  Storage::SetPersistentDataPath(data_);
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
}

TEST_F(StorageTest, DamagedPrefsFileIsKeptAsideAndStoreStartsEmpty) {
  // Each entry breaks one rule: complete JSON, an object at the top, a known version, a value
  // matching its type, a value in range, one type per key. The numbers are picked to expose silent
  // narrowing: 4294967296 is 2^32 and would wrap to 0 in 32 bits, 18446744073709551615 is 2^64 - 1
  // and would turn into -1, and 1e300 is far above the largest float, about 3.4e38.
  const std::string cases[] = {
      "{\"version\": 1, \"values\": {\"a\": {\"int\": 1}",  // cut short
      "",
      "[1, 2]",
      "{\"version\": 2, \"values\": {}}",
      "{\"version\": 1, \"values\": {\"a\": {\"int\": \"one\"}}}",
      "{\"version\": 1, \"values\": {\"a\": {\"int\": 4294967296}}}",
      "{\"version\": 1, \"values\": {\"a\": {\"int\": 18446744073709551615}}}",  // not -1
      "{\"version\": 1, \"values\": {\"a\": {\"float\": 1e300}}}",
      "{\"version\": 1, \"values\": {\"a\": {\"int\": 1, \"float\": 2}}}",
  };
  int run = 0;
  for (const std::string& damaged : cases) {
    ++run;
    WriteFile(prefsFile(), damaged);
    ClearLog();
    engine::Engine nextRun;
    Storage::SetPersistentDataPath(data_);
    EXPECT_FALSE(PlayerPrefs::HasKey("a")) << damaged;
    ASSERT_EQ(Errors().size(), 1u) << damaged;
    // Copies from earlier passes stay in the folder, so the suffix must move to the next free
    // number: pass 1 expects damaged-1, pass 9 expects damaged-9.
    const fs::path aside = data_ / ("prefs.json.damaged-" + std::to_string(run));
    EXPECT_NE(Errors()[0].find(aside.string()), std::string::npos) << Errors()[0];
    EXPECT_EQ(ReadFile(aside), damaged);  // every earlier copy is kept too
    // The damaged file was moved and not copied, and reading a key from the empty store did not
    // create a new one.
    EXPECT_FALSE(fs::exists(prefsFile()));
  }
  PlayerPrefs::SetInt("a", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  // Nine copies set aside plus the new prefs.json make ten names.
  EXPECT_EQ(Names(data_).size(), std::size(cases) + 1);
}

// Settings kept elsewhere through a link are the player's settings, not damage: they are read, and a
// save goes through the link. A damaged file behind the link is moved aside where it is.
TEST_F(StorageTest, PrefsFileThatIsALinkIsReadAndSavedThroughIt) {
  const fs::path kept = tempDir() / "kept";
  fs::create_directories(kept);
  WriteFile(kept / "settings.json", "{\"version\": 1, \"values\": {\"volume\": {\"int\": 7}}}");
  fs::create_symlink(kept / "settings.json", prefsFile());
  EXPECT_EQ(PlayerPrefs::GetInt("volume"), 7);
  PlayerPrefs::SetInt("volume", 8);
  ASSERT_TRUE(PlayerPrefs::Save());
  // Renaming a new file onto prefs.json would have replaced the link with a regular file and cut
  // the player's settings off from later saves.
  EXPECT_TRUE(fs::is_symlink(prefsFile()));
  {
    engine::Engine nextRun;
    Storage::SetPersistentDataPath(data_);
    EXPECT_EQ(PlayerPrefs::GetInt("volume"), 8);
  }
  EXPECT_TRUE(Errors().empty());

  WriteFile(kept / "settings.json", "not json");
  // The fixture's engine already holds volume 8 in memory, so a fresh one is needed to read the
  // spoiled file.
  engine::Engine damagedRun;
  Storage::SetPersistentDataPath(data_);
  EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
  ASSERT_EQ(Errors().size(), 1u);
  // The copy takes its name and folder from the link's target, not from prefs.json.
  EXPECT_EQ(ReadFile(kept / "settings.json.damaged-1"), "not json");
  EXPECT_TRUE(fs::is_symlink(prefsFile()));
}

// A link to anything but a regular file is not the store's: it runs on defaults, refuses to save and
// moves, renames and writes nothing, inside the data folder or outside it.
TEST_F(StorageTest, PrefsLinkToWhatIsNoRegularFileIsLeftAlone) {
  const fs::path outside = tempDir() / "outside";
  // The second row reaches the folder through two links, prefs.json to to-folder to outside, so
  // looking one step ahead is not enough. In the third, prefs.json points at itself and can't be
  // resolved at all.
  const struct {
    const char* name;
    fs::path linkTo;
    const char* reason;
  } cases[] = {
      {"a folder", outside, "not a regular file"},
      {"a link to a folder", data_ / "to-folder", "not a regular file"},
      {"a loop", prefsFile(), "too many levels"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(outside);
    fs::create_directories(outside);
    WriteFile(outside / "inside.txt", "kept");
    // Removing a link deletes the link itself and not what it points to, so each pass can rebuild
    // both links from scratch.
    fs::remove(data_ / "to-folder");
    fs::create_directory_symlink(outside, data_ / "to-folder");
    fs::remove(prefsFile());
    fs::create_symlink(c.linkTo, prefsFile());
    const std::set<std::string> dataBefore = Names(data_);
    ClearLog();
    engine::Engine run;
    Storage::SetPersistentDataPath(data_);
    EXPECT_EQ(PlayerPrefs::GetInt("volume", 5), 5);
    PlayerPrefs::SetInt("volume", 8);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(Logged(engine::LogType::Error, c.reason));
    EXPECT_EQ(Names(data_), dataBefore);
    EXPECT_EQ(Names(outside), std::set<std::string>{"inside.txt"});
    // read_symlink reads the link's own text without following it, so this works for the loop as
    // well.
    EXPECT_EQ(fs::read_symlink(prefsFile()), c.linkTo);
  }
}

// The file that replaces a damaged store keeps its permission bits.
TEST_F(StorageTest, DamagedPrefsFileKeepsItsModeInTheNewFile) {
  // With two different modes, a store that gave new files one fixed mode would fail at least one
  // pass.
  for (const fs::perms mode : {fs::perms(0600), fs::perms(0640)}) {
    WriteFile(prefsFile(), "not json");
    fs::permissions(prefsFile(), mode);
    engine::Engine run;
    Storage::SetPersistentDataPath(data_);
    // This first use loads the damaged file and moves it aside, so Save() has to create a new file
    // with the mode of the one that was moved.
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(fs::status(prefsFile()).permissions(), mode);
  }
}

std::string Sha256Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr);
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) {
    static constexpr char kDigits[] = "0123456789abcdef";
    // The high half of the byte goes first, so 0x3d becomes "3d". SHA-256 gives 32 bytes, hence 64
    // digits, the length IsHex64 asks for.
    hex += kDigits[digest[i] >> 4];
    hex += kDigits[digest[i] & 0xf];
  }
  return hex;
}

bool IsHex64(const std::string& id) {
  return id.size() == 64 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST_F(StorageTest, DeviceIdIsHashedMachineIdStableAcrossRuns) {
  const std::string machineId = "3d1219c7c4c5404aaa1f6d2a48adfda4";
  WriteFile(tempDir() / "empty-id", "");
  WriteFile(tempDir() / "uninitialized-id", "uninitialized\n");
  WriteFile(tempDir() / "machine-id", machineId + "\n");
  // The usable file comes last, so a missing file, an empty one and the "uninitialized"
  // placeholder must each be passed over to reach it.
  const std::vector<fs::path> sources = {tempDir() / "absent", tempDir() / "empty-id",
                                         tempDir() / "uninitialized-id", tempDir() / "machine-id"};
  SystemInfo::SetMachineIdFiles(sources);
  const std::string id = SystemInfo::DeviceUniqueIdentifier();
  // The hash covers the id without the newline that ends the file.
  EXPECT_EQ(id, Sha256Hex(machineId));
  {
    engine::Engine nextRun;
    SystemInfo::SetMachineIdFiles(sources);
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), id);
  }
  // This machine's own id, twice, from fresh engines.
  std::string machine;
  {
    // No machine id files are set here, so the default sources answer. Their value differs between
    // machines, which leaves the shape and the stability to check.
    engine::Engine run;
    machine = SystemInfo::DeviceUniqueIdentifier();
  }
  engine::Engine nextRun;
  EXPECT_TRUE(IsHex64(machine)) << machine;
  EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), machine);
}

TEST_F(StorageTest, DeviceIdWithoutMachineIdIsRandomAndKept) {
  SystemInfo::SetMachineIdFiles({tempDir() / "absent"});
  const std::string id = SystemInfo::DeviceUniqueIdentifier();
  EXPECT_TRUE(IsHex64(id)) << id;
  EXPECT_EQ(ReadFile(data_ / SystemInfo::kDeviceIdFileName), id + "\n");
  {
    engine::Engine nextRun;
    Storage::SetPersistentDataPath(data_);
    SystemInfo::SetMachineIdFiles({tempDir() / "absent"});
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), id);
  }
  // Another persistent folder is another install: a new identifier.
  Storage::SetPersistentDataPath(tempDir() / "other");
  // The test doesn't create "other" itself. The store must have done so by now, because WriteFile
  // below makes no folders and would fail without a word.
  const std::string other = SystemInfo::DeviceUniqueIdentifier();
  EXPECT_TRUE(IsHex64(other));
  EXPECT_NE(other, id);
  // A kept file that holds garbage is replaced, with a warning.
  WriteFile(tempDir() / "other" / SystemInfo::kDeviceIdFileName, "garbage");
  // The folder is set again, unchanged, before the next question; the one warning expected below
  // shows that the garbage was read.
  Storage::SetPersistentDataPath(tempDir() / "other");
  EXPECT_TRUE(IsHex64(SystemInfo::DeviceUniqueIdentifier()));
  EXPECT_EQ(Warnings().size(), 1u);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(StorageTest, DeviceIdOverrideForTests) {
  SystemInfo::SetDeviceUniqueIdentifierOverride("test-device");
  EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), "test-device");
  // An empty override removes it, so the identifier is derived again.
  SystemInfo::SetDeviceUniqueIdentifierOverride("");
  EXPECT_NE(SystemInfo::DeviceUniqueIdentifier(), "test-device");
}

TEST_F(StorageTest, DeviceIdNamedByTheEnvironmentComesFirst) {
  // Taken before any override exists, to compare with the answer once both the variable and the
  // override are gone.
  const std::string derived = SystemInfo::DeviceUniqueIdentifier();
  SystemInfo::SetDeviceUniqueIdentifierOverride("test-device");
  {
    const ScopedEnv named("WV_DEVICE_ID", "carried-from-another-machine");
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), "carried-from-another-machine");
  }
  {
    const ScopedEnv empty("WV_DEVICE_ID", "");  // empty counts as unset
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), "test-device");
  }
  SystemInfo::SetDeviceUniqueIdentifierOverride("");
  EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), derived);
}

}  // namespace
