/*
 * Exercises engine::Resources against real files in a temporary content root: which paths and
 * links it refuses, how it caches and unloads, and how it picks a file by extension. A typical
 * test writes a file, loads it by a path without extension, then compares the asset or the single
 * logged error. Blob, with loaders registered inside the tests, shows what a loader is handed and
 * what becomes of its result or exception. The log is cleared between cases so that errors can be
 * counted per load.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Templates.h"
#include "engine/res/JsonAsset.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using engine::JsonAsset;
using engine::LogType;
using engine::Resources;
using engine::TextAsset;

// Creates the parent folders first, as ofstream does not, and truncates an existing file, so a
// second call replaces the contents. The temporary stream closes at the end of the statement, so
// the next Load sees the complete file.
void WriteFile(const fs::path& file, const std::string& contents) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << contents;
}

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // getenv returns a pointer into the environment that a later setenv may overwrite, so the old
  // value is copied before the change. A null value unsets the variable.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  // Holds nothing when the variable was not set, which differs from being set to an empty string;
  // the destructor then unsets it again.
  std::optional<std::string> old_;
};

class ResourcesTest : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root_ = tempDir() / "content";
    fs::create_directories(root_);
    Resources::SetRoot(root_);
  }
  fs::path root_;
};

TEST_F(ResourcesTest, RefusedPathsOpenNothingAndGiveOneError) {
  // Every refused path names a file that exists, so a refusal cannot be mistaken for "not found".
  WriteFile(tempDir() / "outside.txt", "outside");
  WriteFile(root_ / "a..b.txt", "dots");
  WriteFile(root_ / "a\\b.txt", "backslash");
  WriteFile(root_ / "a.txt", "a");
  // No extension here: the text loader appends its own, so this path would reach outside.txt if it
  // were let through.
  const std::string absolute = (tempDir() / "outside").string();
  // The NUL case passes a length of 6, because a string built from the bare literal would end at
  // the NUL and become a plain "a", which loads.
  const struct {
    std::string path;
    std::string why;
  } cases[] = {
      {"", "empty"},
      {absolute, "absolute"},
      {"../outside", "\"..\""},
      {"sub/../../outside", "\"..\""},
      {"a..b", "\"..\""},
      {"a\\b", "backslash"},
      {std::string("a\0.txt", 6), "NUL"},
      {".", "names no file"},
      {".//./", "names no file"},
  };
  for (const auto& c : cases) {
    ClearLog();
    EXPECT_EQ(Resources::Load<TextAsset>(c.path), nullptr) << c.path;
    ASSERT_EQ(Errors().size(), 1u) << c.path;
    EXPECT_NE(Errors()[0].find("refused"), std::string::npos) << Errors()[0];
    EXPECT_NE(Errors()[0].find(c.why), std::string::npos) << Errors()[0];
  }
  // Plain relative paths, with folders and a "./" prefix, still load.
  WriteFile(root_ / "Data" / "x.txt", "x");
  EXPECT_NE(Resources::Load<TextAsset>("Data/x"), nullptr);
  EXPECT_NE(Resources::Load<TextAsset>("./a"), nullptr);
}

TEST_F(ResourcesTest, CachesUntilUnloadAndKeepsAssetsSomeoneHolds) {
  WriteFile(root_ / "note.txt", "one");
  WriteFile(root_ / "kept.txt", "kept");
  std::shared_ptr<TextAsset> first = Resources::Load<TextAsset>("note");
  ASSERT_NE(first, nullptr);
  const std::shared_ptr<TextAsset> kept = Resources::Load<TextAsset>("kept");
  EXPECT_EQ(Resources::Load<TextAsset>("note"), first);

  WriteFile(root_ / "note.txt", "two");
  WriteFile(root_ / "kept.txt", "changed");
  EXPECT_EQ(Resources::Load<TextAsset>("note")->text(), "one");  // from the cache

  const std::weak_ptr<TextAsset> watch = first;
  first.reset();
  EXPECT_FALSE(watch.expired());  // the cache still holds it
  // Only note goes: the cache held its last reference, while kept is still owned by the local
  // above.
  EXPECT_EQ(Resources::UnloadUnusedAssets(), 1u);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(Resources::Load<TextAsset>("note")->text(), "two");
  // The same object and the old text, though kept.txt now says "changed": a held asset stays in
  // the cache and is not read again.
  EXPECT_EQ(Resources::Load<TextAsset>("kept"), kept);
  EXPECT_EQ(kept->text(), "kept");
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ResourcesTest, TextAssetsPreferTxtAndServeJsonBytes) {
  WriteFile(root_ / "both.txt", "from txt");
  WriteFile(root_ / "both.json", "{}");
  WriteFile(root_ / "only.json", "{\"k\": \"\xc3\xa9\"}");
  EXPECT_EQ(Resources::Load<TextAsset>("both")->text(), "from txt");
  const auto json = Resources::Load<TextAsset>("only");
  ASSERT_NE(json, nullptr);
  EXPECT_EQ(json->text(), "{\"k\": \"\xc3\xa9\"}");
  ASSERT_EQ(json->bytes().size(), json->text().size());
  // The opening {"k": " takes bytes 0 to 6, so byte 7 is the first of the two UTF-8 bytes of the
  // accented letter.
  EXPECT_EQ(json->bytes()[7], std::byte{0xc3});
}

TEST_F(ResourcesTest, JsonDocumentsKeepMemberOrder) {
  WriteFile(root_ / "Data" / "doc.json", R"({"zeta": 1, "alpha": [true, null], "mid": {"x": 2.5}})");
  const auto doc = Resources::Load<JsonAsset>("Data/doc");
  ASSERT_NE(doc, nullptr);
  std::string order;
  // The keys are in neither alphabetical nor reverse order, so a sorting container would be
  // noticed: it would give alpha,mid,zeta.
  for (const auto& [key, value] : doc->Json().items()) order += key + ",";
  EXPECT_EQ(order, "zeta,alpha,mid,");
  EXPECT_EQ(doc->Json()["mid"]["x"].get<double>(), 2.5);
  EXPECT_EQ(doc->File(), root_ / "Data" / "doc.json");
}

TEST_F(ResourcesTest, BadJsonIsReportedWithFileAndPosition) {
  const struct {
    std::string text;
    std::string place;
  } cases[] = {
      {"{\n  \"a\": 1,\n  \"b\": }\n", "line 3, column 8 (byte 19)"},
      {"[1, 2", "line 1, column 6 (byte 5)"},
      {"", "line 1, column 1 (byte 0)"},
      // Out of a double's range: refused as another kind of parse error, which must not escape.
      {"{\"w\": 1e999}", "line 1, column 7 (byte 6)"},
      {"[\n -1e400]", "line 2, column 2 (byte 3)"},
  };
  for (const auto& c : cases) {
    WriteFile(root_ / "bad.json", c.text);
    ClearLog();
    EXPECT_EQ(Resources::Load<JsonAsset>("bad"), nullptr);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find((root_ / "bad.json").string()), std::string::npos) << Errors()[0];
    EXPECT_NE(Errors()[0].find(c.place), std::string::npos) << Errors()[0];
  }
  // Not cached as a failure: a mended file loads.
  WriteFile(root_ / "bad.json", "{\"a\": 1}");
  EXPECT_NE(Resources::Load<JsonAsset>("bad"), nullptr);
}

TEST_F(ResourcesTest, MissingAssetOrKindGivesOneError) {
  struct Unregistered {};
  EXPECT_EQ(Resources::Load<TextAsset>("Data/None"), nullptr);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("Data/None"), std::string::npos);
  EXPECT_NE(Errors()[0].find(".txt, .json"), std::string::npos);

  ClearLog();
  WriteFile(root_ / "present.txt", "x");
  EXPECT_EQ(Resources::Load<Unregistered>("present"), nullptr);
  EXPECT_EQ(Errors().size(), 1u);
  EXPECT_FALSE(Resources::HasLoader<Unregistered>());
}

// An asset kind private to these tests; each one that loads it registers its own loader first.
struct Blob {
  std::string name;
};

TEST_F(ResourcesTest, RegisteredLoaderTriesItsExtensions) {
  Resources::RegisterLoader<Blob>([](const engine::ResourceRequest& request) {
    const auto extensions = {std::string_view(".blob"), std::string_view(".bin")};
    // Extensions are tried in order; with only hero.bin on disk, .blob misses and the second one
    // matches.
    const auto file = request.FindFile(extensions);
    if (!file) return engine::LoadResult<Blob>::Fail(request.NotFoundMessage(extensions));
    return engine::LoadResult<Blob>::Ok(std::make_shared<Blob>(Blob{file->filename().string()}));
  });
  WriteFile(root_ / "Sprites" / "hero.bin", "");
  const auto blob = Resources::Load<const Blob>("Sprites/hero");
  ASSERT_NE(blob, nullptr);
  EXPECT_EQ(blob->name, "hero.bin");
  EXPECT_EQ(Resources::Load<Blob>("Sprites/hero"), blob);  // const or not, one kind and one cache entry
  EXPECT_EQ(Resources::Load<Blob>("Sprites/none"), nullptr);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find(".blob, .bin"), std::string::npos);
}

// One form per file: every spelling of a path is one cache entry, and the path a loader sees is that
// form.
TEST_F(ResourcesTest, SpellingsOfOnePathAreOneAsset) {
  WriteFile(root_ / "Text" / "hello.txt", "hi");
  const auto asset = Resources::Load<TextAsset>("Text/hello");
  ASSERT_NE(asset, nullptr);
  for (const char* spelling :
       {"./Text/hello", "Text//hello", "Text/hello/", "Text/./hello", ".//Text/hello//"}) {
    EXPECT_EQ(Resources::Load<TextAsset>(spelling), asset) << spelling;
  }
  std::string seen;
  // The lambda holds seen by reference, so it must not run after this test returns.
  Resources::RegisterLoader<Blob>([&seen](const engine::ResourceRequest& request) {
    seen = request.Path();
    return engine::LoadResult<Blob>::Ok(std::make_shared<Blob>());
  });
  ASSERT_NE(Resources::Load<Blob>("./a//b/"), nullptr);
  EXPECT_EQ(seen, "a/b");
  EXPECT_EQ(Resources::UnloadUnusedAssets(), 1u);  // the blob; `asset` is still held
  EXPECT_TRUE(Errors().empty());
}

// A link inside the root may point anywhere inside it, never out of it (folder or file links alike).
TEST_F(ResourcesTest, LinksThatLeaveTheRootOpenNothing) {
  WriteFile(tempDir() / "outside" / "secret.txt", "secret");
  WriteFile(root_ / "Real" / "inside.txt", "inside");
  fs::create_symlink(tempDir() / "outside", root_ / "Escape");
  fs::create_symlink(tempDir() / "outside" / "secret.txt", root_ / "secret.txt");
  // A relative link target is resolved from the link's own folder, so this points at Real below
  // the root.
  fs::create_symlink("Real", root_ / "Alias");
  // A folder whose name starts with the root's name is still outside it.
  WriteFile(tempDir() / "content-other" / "x.txt", "sibling");
  fs::create_symlink(tempDir() / "content-other" / "x.txt", root_ / "sibling.txt");
  for (const char* path : {"Escape/secret", "secret", "sibling"}) {
    ClearLog();
    EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr) << path;
    ASSERT_EQ(Errors().size(), 1u) << path;
    // The message holds the root with its links resolved, hence canonical(): the temporary folder
    // may itself lie behind a link.
    EXPECT_NE(Errors()[0].find("outside " + fs::canonical(root_).string()), std::string::npos) << Errors()[0];
  }
  ClearLog();
  const auto alias = Resources::Load<TextAsset>("Alias/inside");
  ASSERT_NE(alias, nullptr);
  EXPECT_EQ(alias->text(), "inside");
  EXPECT_TRUE(Errors().empty());
}

// A loader that throws leaves no asset and one error naming the file (or the path, before it found
// one); the next load runs normally.
TEST_F(ResourcesTest, LoaderExceptionsBecomeOneErrorNamingTheFile) {
  WriteFile(root_ / "Sprites" / "bad.blob", "");
  Resources::RegisterLoader<Blob>([](const engine::ResourceRequest& request) -> engine::LoadResult<Blob> {
    // Two moments of failure: "early" throws before looking for a file, so the error can give just
    // the path and the root; other paths throw after FindFile has run, so it can give the full
    // name of the file found.
    if (request.Path() == "early") throw std::runtime_error("gave up early");
    (void)request.FindFile({".blob"});
    throw std::runtime_error("type_error: width must be a number");
  });
  const struct {
    const char* path;
    std::string names;
    std::string what;
  } cases[] = {
      {"Sprites/bad", (root_ / "Sprites" / "bad.blob").string(), "width must be a number"},
      {"early", "\"early\" below " + root_.string(), "gave up early"},
  };
  for (const auto& c : cases) {
    ClearLog();
    EXPECT_EQ(Resources::Load<Blob>(c.path), nullptr) << c.path;
    ASSERT_EQ(Errors().size(), 1u) << c.path;
    EXPECT_NE(Errors()[0].find(c.names), std::string::npos) << Errors()[0];
    EXPECT_NE(Errors()[0].find(c.what), std::string::npos) << Errors()[0];
  }
  WriteFile(root_ / "fine.txt", "fine");
  EXPECT_NE(Resources::Load<TextAsset>("fine"), nullptr);
}

TEST_F(ResourcesTest, TemplatesComeFromTheTemplateRegistry) {
  engine::Templates::Register("Prefabs/Unit/Hero", [](engine::GameObject&) {});
  // No file is written: this kind is looked up in the registry, and the name is the whole path.
  const auto hero = Resources::Load<engine::GameObjectTemplate>("Prefabs/Unit/Hero");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->name, "Prefabs/Unit/Hero");
  EXPECT_TRUE(static_cast<bool>(hero->builder));
  EXPECT_EQ(Resources::Load<engine::GameObjectTemplate>("Prefabs/Unit/Nobody"), nullptr);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("Prefabs/Unit/Nobody"), std::string::npos);
}

TEST_F(ResourcesTest, RootResolutionOrder) {
  const ScopedEnv env("WV_CONTENT_DIR", "/from/env");
  EXPECT_EQ(Resources::Root(), root_);  // the setting wins
  // An empty root withdraws the one from SetUp, which lets the next source, the environment
  // variable, show.
  Resources::SetRoot({});
  EXPECT_EQ(Resources::Root(), fs::path("/from/env"));
  // Destroyed before env, as locals go in reverse order: this one puts back "/from/env", then env
  // restores what was there before the test.
  const ScopedEnv empty("WV_CONTENT_DIR", "");
  // No content/ next to a test binary: the source tree's folder.
  EXPECT_EQ(Resources::Root(), fs::path(WV_TEST_SOURCE_CONTENT_DIR));
}

}  // namespace
