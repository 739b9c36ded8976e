/*
 * Writes small Tiled maps as JSON into a temporary resource root, loads them through
 * engine::Resources and checks the resulting TiledMap. The fixture supplies a tile set and its
 * image, and the tests add map files that refer to them. One test carries the map on into a
 * Tilemap and world positions, one covers packed data with an inline tile set, and the last feeds
 * in maps that must be refused, reading the reason back from the error log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/RenderResources.h"
#include "engine/render/Texture.h"
#include "engine/render/TiledMap.h"
#include "engine/render/Tilemap.h"
#include "engine/res/Resources.h"
#include "tests/support/EngineTest.h"

namespace {

// A resource root with a 4 x 2 tile set image (two 8 x 8 tiles) in Maps/Tiles/ and the maps a test
// writes beside it.
class TiledMapTest : public wvtest::EngineTest {
 protected:
  // The base set-up runs first because tempDir() belongs to the base class. The loaders must be
  // registered and the root set before a test calls Load.
  void SetUp() override {
    EngineTest::SetUp();
    engine::RegisterRenderResourceLoaders();
    root = tempDir() / "content";
    std::filesystem::create_directories(root / "Maps/Tiles");
    const auto image = engine::Texture::Create(16, 8);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 16; ++x)
        image->SetPixel(x, y, x < 8 ? engine::Color32{255, 0, 0, 255} : engine::Color32{0, 0, 255, 255});
    }
    ASSERT_TRUE(image->SavePng(root / "Maps/Tiles/Two.png"));
    // The image path is relative to the tile set file, while a map's own paths start at the map's
    // folder: Two.png here, Tiles/Two.png in a tile set written inside a map.
    Write("Maps/Tiles/Two.tsj", R"({"type":"tileset","name":"Two","tilewidth":8,"tileheight":8,"columns":2,
        "tilecount":2,"image":"Two.png","imagewidth":16,"imageheight":8})");
    engine::Resources::SetRoot(root);
  }

  // The unnamed stream is destroyed at the end of the statement, which closes the file before a
  // following Load reads it. It creates no folders, so path must lie in one that SetUp made.
  void Write(const std::string& path, const std::string& text) {
    std::ofstream(root / path, std::ios::binary) << text;
  }

  // A 2 x 2 map with the given tile layer data and object layer objects.
  static std::string Map(const std::string& data, const std::string& objects = "[]",
                         const std::string& tilesets = R"([{"firstgid":1,"source":"Tiles/Two.tsj"}])") {
    // The arguments are pasted in as raw JSON. That lets data close its own value and add sibling
    // keys: "AAAA","encoding":"base64" yields a layer with both a data and an encoding member. The
    // layer is fixed at 2 x 2, so valid data holds 4 cells.
    return R"({"type":"map","orientation":"orthogonal","infinite":false,"width":2,"height":2,"tilewidth":8,
        "tileheight":8,"tilesets":)" +
           tilesets + R"(,"layers":[{"type":"tilelayer","name":"Ground","width":2,"height":2,"data":)" +
           data + R"(},{"type":"objectgroup","name":"Spawns","objects":)" + objects + "}]}";
  }

  std::filesystem::path root;
};

TEST_F(TiledMapTest, BuildsTilesObjectsAndPropertiesInWorldUnits) {
  // Row by row from the top; the second cell's id carries the horizontal-flip bit.
  Write("Maps/Field.tmj", Map("[1, 2147483650, 0, 2]",
                              R"([{"id":3,"name":"P","type":"PlayerSpawn","x":8,"y":8,"point":true},
                {"id":4,"class":"WaveSpawn","x":4,"y":12,"properties":[{"name":"index","type":"int","value":2},
                {"name":"boss","type":"bool","value":true}]}])"));
  const auto map = engine::Resources::Load<engine::TiledMap>("Maps/Field");
  ASSERT_TRUE(map) << (Errors().empty() ? "" : Errors().front());

  engine::GameObject* object = engine::GameObject::Create("Ground");
  auto* tilemap = object->AddComponent<engine::Tilemap>();
  map->FillTilemap(*map->FindLayer("Ground"), *tilemap);
  // The map covers [-1, 1] x [-1, 1]: its top-left cell is (-1, 0), its bottom-left (-1, -1).
  EXPECT_EQ(tilemap->tileCount(), 3);
  // Checked for a tile first: the next comparison would also hold if both sides were null.
  ASSERT_TRUE(tilemap->GetTile({-1, 0, 0}));
  EXPECT_EQ(tilemap->GetTile({-1, 0, 0}), map->GetTile(1)) << "cells of one id share their tile";
  EXPECT_EQ(tilemap->GetTile({0, 0, 0}), map->GetTile(2)) << "flip bits are cleared";
  EXPECT_FALSE(tilemap->HasTile({-1, -1, 0}));
  // Id 2 minus firstgid 1 is index 1, the second of two columns, so its rectangle starts at x = 1
  // * 8.
  EXPECT_EQ(map->GetTile(2)->sprite->rect(), engine::Rect(8, 0, 8, 8));
  EXPECT_FLOAT_EQ(map->GetTile(2)->sprite->size().x, 1.0f) << "one cell is one world unit";
  EXPECT_EQ(map->GetTile(3), nullptr);

  const auto& objects = map->FindLayer("Spawns")->objects;
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0].type, "PlayerSpawn");
  EXPECT_EQ(objects[1].type, "WaveSpawn") << "the class field of the editor's 1.9";
  // Object positions are pixels counted down from the top left; the world counts up from the map's
  // centre. The map is 16 pixels square, so (8, 8) is the centre, and (4, 12) gives x = 4 / 8 - 1
  // = -0.5 and y = 1 - 12 / 8 = -0.5.
  EXPECT_EQ(map->PixelToWorld(objects[0].x, objects[0].y), engine::Vector3(0, 0, 0));
  EXPECT_EQ(map->PixelToWorld(objects[1].x, objects[1].y), engine::Vector3(-0.5f, -0.5f, 0));
  EXPECT_EQ(objects[1].properties.GetInt("index"), 2);
  EXPECT_TRUE(objects[1].properties.GetBool("boss"));
  EXPECT_EQ(objects[1].properties.GetInt("missing", 7), 7);
}

TEST_F(TiledMapTest, ReadsBase64DataAndEmbeddedTilesets) {
  // Ids 2, 1, 0, 2 as little-endian 32-bit words.
  Write("Maps/Packed.tmj",
        Map(R"("AgAAAAEAAAAAAAAAAgAAAA==","encoding":"base64")", "[]",
            R"([{"firstgid":1,"name":"Two","tilewidth":8,"tileheight":8,"columns":2,"tilecount":2,
                 "image":"Tiles/Two.png"}])"));
  const auto map = engine::Resources::Load<engine::TiledMap>("Maps/Packed");
  ASSERT_TRUE(map) << (Errors().empty() ? "" : Errors().front());
  EXPECT_EQ(map->FindLayer("Ground")->gids, (std::vector<uint32_t>{2, 1, 0, 2}));
}

// Every bad map gives no asset and one message naming the file and what is wrong, never a crash.
TEST_F(TiledMapTest, RefusesBadMapsWithAMessage) {
  // name serves twice, as the map's file name and as text the error must contain; message is a
  // fragment of the expected reason, not the full wording.
  const struct {
    const char* name;
    std::string text;
    const char* message;
  } cases[] = {
      {"NotJson", "{", "bad JSON"},
      {"Iso",
       R"({"type":"map","orientation":"isometric","width":1,"height":1,"tilewidth":8,"tileheight":8,"layers":[]})",
       "only orthogonal"},
      {"Infinite", R"({"type":"map","orientation":"orthogonal","infinite":true,"layers":[]})", "unlimited"},
      {"Huge",
       R"({"type":"map","orientation":"orthogonal","width":100000,"height":100000,"tilewidth":8,"tileheight":8,"layers":[]})",
       "cells"},
      {"ShortData", Map("[1, 1, 1]"), "3 cells, 4 expected"},
      {"UnknownTile", Map("[1, 1, 1, 9]"), "uses tile 9"},
      {"NegativeId", Map("[1, 1, 1, -1]"), "not a tile id"},
      {"Compressed", Map(R"("AAAA","encoding":"base64","compression":"zlib")"), "compressed"},
      {"OutsideRoot", Map("[1, 1, 1, 1]", "[]", R"([{"firstgid":1,"source":"../../Two.tsj"}])"),
       "relative path"},
      {"AbsoluteImage",
       Map("[0, 0, 0, 0]", "[]",
           R"([{"firstgid":1,"tilewidth":8,"tileheight":8,"columns":1,"tilecount":1,"image":"/etc/passwd"}])"),
       "relative path"},
      {"MissingTileset", Map("[0, 0, 0, 0]", "[]", R"([{"firstgid":1,"source":"Tiles/None.tsj"}])"),
       "not a file"},
      {"SmallImage",
       Map("[0, 0, 0, 0]", "[]",
           R"([{"firstgid":1,"tilewidth":8,"tileheight":8,"columns":4,"tilecount":4,"image":"Tiles/Two.png"}])"),
       "smaller than"},
      {"GroupLayer",
       R"({"type":"map","orientation":"orthogonal","width":1,"height":1,"tilewidth":8,"tileheight":8,
           "layers":[{"type":"group","name":"G"}]})",
       "only tile layers"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearLog();
    Write(std::string("Maps/") + c.name + ".tmj", c.text);
    EXPECT_EQ(engine::Resources::Load<engine::TiledMap>(std::string("Maps/") + c.name), nullptr);
    // Must be fatal, since front() on an empty log would be undefined.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors().front().find(c.message), std::string::npos) << Errors().front();
    EXPECT_NE(Errors().front().find(c.name), std::string::npos) << "names the file: " << Errors().front();
  }
}

}  // namespace
