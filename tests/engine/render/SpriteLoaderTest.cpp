/*
 * Tests turning JSON descriptions and PNG files into sprites: colour parsing, rasterising shapes,
 * outlines and glyphs, atlas lookup, error messages and loading by resource path. Most tests feed
 * Parse a string and read pixels from the resulting texture. A failed load must return null and
 * leave a message in the error string, or in the log when it goes through Resources. Tests that
 * load files write them into the fixture's temporary directory first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/RenderResources.h"
#include "engine/render/SpriteLoader.h"
#include "engine/res/Resources.h"
#include "tests/support/EngineTest.h"

namespace {
using engine::Color;
using engine::Color32;
using engine::SpriteLoader;

// Accepted text has a # and 3, 6 or 8 hex digits, the last pair of eight being alpha; without that
// pair alpha is 255.
TEST(SpriteLoaderColor, ParsesTheThreeHexForms) {
  struct Case {
    const char* text;
    bool ok;
    Color32 expected;
  } cases[] = {
      {"#FFF", true, {255, 255, 255, 255}},
      {"#FEEB03", true, {0xFE, 0xEB, 0x03, 255}},
      {"#11223344", true, {0x11, 0x22, 0x33, 0x44}},
      {"FEEB03", false, {}},
      {"#12345", false, {}},
      {"#GG0000", false, {}},
      {"", false, {}},
  };
  for (const auto& c : cases) {
    Color out;
    EXPECT_EQ(SpriteLoader::ParseColor(c.text, out), c.ok) << c.text;
    if (c.ok) {
      // The float colour must convert back to the exact bytes; after a refusal the content of out
      // is not looked at.
      EXPECT_EQ(Color32(out), c.expected) << c.text;
    }
  }
}

TEST(SpriteLoader, RasterisesShapeFillOutlineAndPivot) {
  std::string error;
  auto atlas = SpriteLoader::Parse(
      R"({"name":"coin","shape":"circle","width":40,"height":40,"fill":"#FF0000",
          "outline":{"color":"#0000FF","width":4},"pivot":[0.5,0],"pixelsPerUnit":20})",
      {}, &error);
  ASSERT_TRUE(atlas) << error;
  const auto sprite = atlas->GetSprite("coin");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->size(), engine::Vector2(2, 2));
  EXPECT_EQ(sprite->pivot(), engine::Vector2(0.5f, 0));
  const auto& t = *sprite->texture();
  // The circle has radius 20. Pixel (20, 1) is about 18.5 from the centre, so it falls within the
  // 4 pixels of outline at the edge; (0, 0) is about 27.6 away.
  EXPECT_EQ(t.GetPixel(20, 20), Color32(255, 0, 0, 255));  // centre: fill
  EXPECT_EQ(t.GetPixel(20, 1), Color32(0, 0, 255, 255));   // just inside the edge: outline
  EXPECT_EQ(t.GetPixel(0, 0).a, 0);                        // corner: outside the circle
}

TEST(SpriteLoader, GlyphIsDrawnOverTheShape) {
  std::string error;
  auto atlas = SpriteLoader::Parse(
      R"({"name":"g","shape":"rect","width":48,"height":48,"fill":"#000000",
          "glyph":{"text":"W","color":"#FFFFFF","size":40,"bold":true}})",
      {}, &error);
  ASSERT_TRUE(atlas) << error;
  const auto& t = *atlas->GetSprites()[0]->texture();
  // The rectangle is black, so bright pixels come from the letter. The bounds ask for a fair
  // amount of it, yet less than half of the area (1152), which a filled box would exceed.
  int white = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) white += t.GetPixel(x, y).r > 200 ? 1 : 0;
  EXPECT_GT(white, 100);
  EXPECT_LT(white, 48 * 48 / 2);
}

TEST(SpriteLoader, AtlasKeepsOrderAndFirstOfANameWins) {
  std::string error;
  auto atlas = SpriteLoader::Parse(R"({"atlas":"icons","sprites":[
      {"name":"a","shape":"diamond","width":8,"height":8,"fill":"#00FF00"},
      {"name":"b","shape":"triangle","width":8,"height":8},
      {"name":"a","shape":"rect","width":4,"height":4}]})",
                                   {}, &error);
  ASSERT_TRUE(atlas) << error;
  EXPECT_EQ(atlas->name(), "icons");
  ASSERT_EQ(atlas->spriteCount(), 3);
  EXPECT_EQ(atlas->GetSprites()[1]->name(), "b");
  // Width 8 tells the first "a" from the second, which is 4 wide; the duplicate still counts
  // towards the three sprites.
  EXPECT_EQ(atlas->GetSprite("a")->texture()->width(), 8);
  EXPECT_EQ(atlas->GetSprite("missing"), nullptr);
}

TEST(SpriteLoader, BadDescriptionsGiveAMessage) {
  const struct {
    std::string json;
    const char* fragment;
  } cases[] = {
      {"{not json", "not valid JSON"},
      {R"({"shape":"star"})", "unknown shape"},
      {R"({"shape":"rect","width":0})", "size"},
      {R"({"shape":"rect","width":100000})", "size"},
      {R"({"shape":"rect","fill":"red"})", "colour"},
      {R"({"shape":"polygon"})", "points"},
      {R"({"shape":"polygon","points":[[1]]})", "[x, y]"},
      {R"({"sprites":{}})", "list"},
      {R"({"png":"../secret.png"})", "inside"},
      {R"({"png":"/etc/x.png"})", "inside"},
      {R"({"png":"a/../dot.png"})", "inside"},
      {std::string(R"({"png":"dot.png\u0000x"})"), "inside"},
      {"[1,2]", "object"},
      // Wrong value types are errors naming the key, never exceptions.
      {R"({"width":""})", "\"width\""},
      {R"({"width":"64"})", "\"width\""},
      {R"({"name":1})", "\"name\""},
      {R"({"shape":5})", "\"shape\""},
      {R"({"radius":"8","shape":"roundrect"})", "\"radius\""},
      {R"({"glyph":{"text":1}})", "\"text\""},
      {R"({"glyph":{"text":"a","size":"big"}})", "\"size\""},
      {R"({"glyph":{"text":"a","bold":1}})", "\"bold\""},
      {R"({"glyph":7})", "\"glyph\""},
      {R"({"outline":{"width":"2"}})", "\"width\""},
      {R"({"pivot":["a",1]})", "\"pivot\""},
      {R"({"pixelsPerUnit":"100"})", "\"pixelsPerUnit\""},
      {R"({"pixelsPerUnit":0})", "\"pixelsPerUnit\""},
      {R"({"atlas":1,"sprites":[]})", "\"atlas\""},
      // Numbers out of an int's range are refused before any conversion.
      {R"({"width":1e10})", "size"},
      {R"({"height":-1e300})", "size"},
      {R"({"glyph":{"text":"a","size":1e10}})", "\"size\""},
      {R"({"shape":"polygon","points":[[1e40,0],[0,1],[1,1]]})", "[x, y]"},
      // The sprites of one description share one pixel budget.
      {R"({"sprites":[{"width":4096,"height":4096},{"name":"second","width":1,"height":1}]})",
       "the description's sprites together exceed 16777216 pixels (16777217 declared)"},
  };
  for (const auto& c : cases) {
    std::string error;
    // The base directory matters to the png rows: they must fail for leaving it, not because a
    // file is missing.
    EXPECT_EQ(SpriteLoader::Parse(c.json, "/tmp", &error), nullptr) << c.json;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << c.json << " gave: " << error;
  }
}

// Shapes whose sides are one pixel have no half-width: the edge distance must stay a number.
TEST(SpriteLoader, OnePixelShapesRasteriseToDefinedPixels) {
  for (const char* shape : {"ellipse", "circle", "capsule", "roundrect"}) {
    std::string error;
    // One wide and three high, so (0, 1) is the pixel at the centre.
    const std::string description = std::string(R"({"shape":")") + shape + R"(","width":1,"height":3})";
    auto atlas = SpriteLoader::Parse(description, {}, &error);
    ASSERT_TRUE(atlas) << shape << ": " << error;
    const auto& t = *atlas->GetSprites()[0]->texture();
    EXPECT_GT(t.GetPixel(0, 1).a, 0) << shape;  // the middle pixel is covered
  }
}

class SpriteFileTest : public wvtest::EngineTest {};

TEST_F(SpriteFileTest, LoadsPngDirectlyAndFromADescription) {
  // An uneven size and a mark in the last column and row would show swapped axes or a cut-off
  // edge.
  auto texture = engine::Texture::Create(4, 2);
  texture->SetPixel(3, 1, Color32(1, 2, 3, 255));
  ASSERT_TRUE(texture->SavePng(tempDir() / "dot.png"));
  std::string error;
  auto direct = SpriteLoader::LoadSprite(tempDir() / "dot.png", &error);
  ASSERT_TRUE(direct) << error;
  EXPECT_EQ(direct->name(), "dot");
  EXPECT_EQ(direct->texture()->GetPixel(3, 1), Color32(1, 2, 3, 255));

  // The temporary stream closes at the end of the statement, so the text is written before
  // LoadFile reads it. The png name is relative to the description's own directory.
  std::ofstream(tempDir() / "set.json")
      << R"({"atlas":"set","sprites":[{"name":"d","png":"dot.png","pixelsPerUnit":2}]})";
  auto atlas = SpriteLoader::LoadFile(tempDir() / "set.json", &error);
  ASSERT_TRUE(atlas) << error;
  EXPECT_EQ(atlas->GetSprite("d")->size(), engine::Vector2(2, 1));

  EXPECT_EQ(SpriteLoader::LoadFile(tempDir() / "none.json", &error), nullptr);
  EXPECT_NE(error.find("cannot open"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(SpriteFileTest, SpritesLoadByResourcePath) {
  // The loaders are registered and the root is set before Load maps a path without extension to a
  // file under that root.
  engine::RegisterRenderResourceLoaders();
  engine::Resources::SetRoot(tempDir());
  std::filesystem::create_directories(tempDir() / "Sprites");
  std::ofstream(tempDir() / "Sprites" / "coin.json")
      << R"({"name":"coin","shape":"circle","width":16,"height":16})";
  auto sprite = engine::Resources::Load<engine::Sprite>("Sprites/coin");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->name(), "coin");
  // The same file serves both types: as a sprite, or as an atlas holding that one sprite.
  EXPECT_EQ(engine::Resources::Load<engine::SpriteAtlas>("Sprites/coin")->spriteCount(), 1);
  EXPECT_EQ(engine::Resources::Load<engine::Sprite>("Sprites/none"), nullptr);
  std::ofstream(tempDir() / "Sprites" / "bad.json") << R"({"shape":"star"})";
  EXPECT_EQ(engine::Resources::Load<engine::Sprite>("Sprites/bad"), nullptr);
  EXPECT_TRUE(Logged(engine::LogType::Error, "unknown shape"));
  // The root is static state, so it is reset here instead of still pointing at this test's
  // directory afterwards.
  engine::Resources::SetRoot({});
}

}  // namespace
