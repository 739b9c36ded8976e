/*
 * Checks that a sound loaded through its baked samples equals the synthesised one, and that the
 * loader synthesises when the samples do not fit. The first test walks the shipped content and
 * compares LoadFile, which can use baked samples, with LoadSynth, which gets just the description
 * text and a name. The second bakes one description in the temporary folder, then rewrites
 * description and samples to see which source LoadFile takes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClipLoader.h"
#include "engine/res/BakedContent.h"
#include "tests/support/EngineTest.h"

namespace {
namespace fs = std::filesystem;
using engine::AudioClipLoader;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class BakedSoundsTest : public wvtest::EngineTest {};

// The build bakes every shipped sound description, and a load reads back the samples synthesising
// would give.
TEST_F(BakedSoundsTest, TheShippedDescriptionsLoadTheirBakedSamplesUnchanged) {
  const char* content = std::getenv("WV_CONTENT_DIR");
  if (content == nullptr || *content == '\0') GTEST_SKIP() << "WV_CONTENT_DIR is not set";
  int checked = 0;
  for (const char* folder : {"Sound", "BGM"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(content) / folder)) {
      if (entry.path().extension() != ".json") continue;
      SCOPED_TRACE(entry.path().string());
      // LoadFile synthesises when it has no usable samples, so the comparison below could pass
      // without any bake; this check catches a missing baked folder.
      EXPECT_TRUE(fs::is_directory(entry.path().parent_path() / engine::kBakedFolder));
      const auto baked = AudioClipLoader::LoadFile(entry.path());
      const auto made = AudioClipLoader::LoadSynth(ReadText(entry.path()), entry.path().stem().string());
      ASSERT_TRUE(baked.asset && made.asset) << baked.error << made.error;
      EXPECT_EQ(baked.asset->name(), made.asset->name());
      EXPECT_TRUE(baked.asset->pcm() == made.asset->pcm());
      ++checked;
    }
  }
  // Without this, folders holding no descriptions would pass with nothing compared.
  EXPECT_GT(checked, 0);
}

// Baked samples are used only for the very description they were made from and only when they are
// whole frames; anything else is synthesised.
TEST_F(BakedSoundsTest, OnlyTheDescriptionsOwnBakedSamplesAreUsed) {
  const std::string original = R"({"wave": "square", "length": 0.01, "frequency": 440})";
  const fs::path file = tempDir() / "beep.json";
  std::ofstream(file, std::ios::binary) << original;
  ASSERT_EQ(AudioClipLoader::Bake(file), std::nullopt);
  const fs::path samples = fs::directory_iterator(tempDir() / engine::kBakedFolder)->path();
  // Two stereo frames of a value to recognise. Synthesising 0.01 s at 44100 Hz gives 441 frames,
  // so a clip equal to these four samples must have come from the baked file.
  const std::vector<int16_t> marked = {7, 7, 7, 7};

  struct Case {
    const char* name;
    std::string description;
    size_t bytes;
    bool readsBaked;
  };
  const Case cases[] = {
      {"the description it was made from", original, 8, true},
      {"an edited description", R"({"wave": "square", "length": 0.01, "frequency": 880})", 8, false},
      {"half a frame", original, 6, false},
      {"empty", original, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both streams are temporaries, closed at the end of their statements, so the data is on file
    // before LoadFile reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.description;
    std::ofstream(samples, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(marked.data()), static_cast<std::streamsize>(c.bytes));
    const auto clip = AudioClipLoader::LoadFile(file);
    ASSERT_TRUE(clip.asset) << clip.error;
    EXPECT_EQ(clip.asset->pcm() == marked, c.readsBaked);
    EXPECT_EQ(clip.asset->name(), "beep");
  }
}

}  // namespace
