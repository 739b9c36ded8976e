#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/SpriteLoader.h"
#include "engine/render/Texture.h"
#include "engine/res/BakedContent.h"
#include "tests/support/EngineTest.h"

namespace {
namespace fs = std::filesystem;
using engine::SpriteLoader;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every pixel, name, pivot and scale of two atlases.
void ExpectSameSprites(const engine::SpriteAtlas& baked, const engine::SpriteAtlas& drawn,
                       const fs::path& file) {
  ASSERT_EQ(baked.spriteCount(), drawn.spriteCount()) << file;
  for (int i = 0; i < baked.spriteCount(); ++i) {
    const auto& a = *baked.GetSprites()[static_cast<size_t>(i)];
    const auto& b = *drawn.GetSprites()[static_cast<size_t>(i)];
    SCOPED_TRACE(file.string() + " " + b.name());
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.texture()->name(), b.texture()->name());
    EXPECT_EQ(a.pivot(), b.pivot());
    EXPECT_EQ(a.pixelsPerUnit(), b.pixelsPerUnit());
    ASSERT_EQ(a.texture()->width(), b.texture()->width());
    ASSERT_EQ(a.texture()->height(), b.texture()->height());
    int differing = 0;
    for (int y = 0; y < a.texture()->height(); ++y) {
      for (int x = 0; x < a.texture()->width(); ++x)
        differing += a.texture()->GetPixel(x, y) == b.texture()->GetPixel(x, y) ? 0 : 1;
    }
    EXPECT_EQ(differing, 0);
  }
}

class BakedSpritesTest : public wvtest::EngineTest {};

// The build bakes every shipped sprite description, and what a load reads back is what drawing it
// would give.
TEST_F(BakedSpritesTest, TheShippedDescriptionsLoadTheirBakedPixelsUnchanged) {
  const char* content = std::getenv("WV_CONTENT_DIR");
  if (content == nullptr || *content == '\0') GTEST_SKIP() << "WV_CONTENT_DIR is not set";
  int checked = 0;
  for (const char* folder : {"Sprites", "UI", "Illustrator", "Projectile"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(content) / folder)) {
      if (entry.path().extension() != ".json") continue;
      EXPECT_TRUE(fs::is_directory(entry.path().parent_path() / engine::kBakedFolder)) << entry.path();
      std::string error;
      const auto baked = SpriteLoader::LoadFile(entry.path(), &error);
      ASSERT_TRUE(baked) << error;
      const auto drawn = SpriteLoader::Parse(ReadText(entry.path()), entry.path().parent_path(), &error);
      ASSERT_TRUE(drawn) << error;
      ExpectSameSprites(*baked, *drawn, entry.path());
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

// A baked file is used only for the very description it was made from and only when its size fits;
// anything else is drawn.
TEST_F(BakedSpritesTest, OnlyTheDescriptionsOwnBakedPixelsAreUsed) {
  const std::string original =
      R"({"name": "dot", "width": 8, "height": 6, "shape": "circle", "fill": "#FF0000"})";
  const fs::path file = tempDir() / "dot.json";
  std::ofstream(file, std::ios::binary) << original;
  std::string error;
  ASSERT_EQ(SpriteLoader::Bake(file, &error), 1) << error;
  // The baked pixels are marked, so that a load shows whether it read them.
  const auto bakedFile = [&](int w, int h) {
    const auto marked = engine::Texture::Create(w, h);
    marked->SetPixel(0, 0, engine::Color32(1, 2, 3, 4));
    return marked;
  };
  const fs::path onDisk = fs::path(tempDir()) / engine::kBakedFolder;
  ASSERT_TRUE(fs::is_directory(onDisk));
  const fs::path pixels = fs::directory_iterator(onDisk)->path();

  struct Case {
    const char* name;
    std::string description;
    int bakedWidth, bakedHeight;
    bool readsBaked;
  };
  const Case cases[] = {
      {"the description it was made from", original, 8, 6, true},
      {"an edited description",
       R"({"name": "dot", "width": 8, "height": 6, "shape": "rect", "fill": "#FF0000"})", 8, 6, false},
      {"a file of another size", original, 8, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.description;
    ASSERT_TRUE(bakedFile(c.bakedWidth, c.bakedHeight)->SavePng(pixels));
    const auto sprite = SpriteLoader::LoadSprite(file, &error);
    ASSERT_TRUE(sprite) << error;
    EXPECT_EQ(sprite->texture()->width(), 8);
    EXPECT_EQ(sprite->texture()->height(), 6);
    EXPECT_EQ(sprite->texture()->GetPixel(0, 0) == engine::Color32(1, 2, 3, 4), c.readsBaked);
    EXPECT_EQ(sprite->name(), "dot");
  }
}

// A baked file whose header fits but whose pixels cannot be read shows only when its pixels are first
// wanted (a load reads no more than the header): the sprite is then drawn from its description.
TEST_F(BakedSpritesTest, BakedPixelsAreReadWhenFirstUsedAndDrawnWhenUnreadable) {
  const fs::path file = tempDir() / "box.json";
  std::ofstream(file, std::ios::binary)
      << R"({"name": "box", "width": 8, "height": 6, "shape": "rect", "fill": "#FF0000"})";
  std::string error;
  ASSERT_EQ(SpriteLoader::Bake(file, &error), 1) << error;
  const fs::path pixels = fs::directory_iterator(tempDir() / engine::kBakedFolder)->path();
  std::string png = ReadText(pixels);
  png.resize(33);  // the signature and the header chunk: the size
  std::ofstream(pixels, std::ios::binary | std::ios::trunc) << png << "no pixels here";
  const auto sprite = SpriteLoader::LoadSprite(file, &error);
  ASSERT_TRUE(sprite) << error;
  EXPECT_TRUE(Warnings().empty()) << "nothing was read yet";
  EXPECT_EQ(sprite->texture()->width(), 8);
  EXPECT_EQ(sprite->texture()->GetPixel(4, 3), engine::Color32(255, 0, 0, 255));
  EXPECT_TRUE(Logged(engine::LogType::Warning, "it is drawn instead"));
}

}  // namespace
