#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Texture.h"
#include "engine/render/Tile.h"

namespace engine {

class Tilemap;

// The custom properties of a map, layer or object, as the editor wrote them. Values keep their text
// ("true", "12", "0.5", "#ff00ff00"); the typed getters convert it and fall back when the property is
// missing or does not convert.
class TiledProperties {
 public:
  struct Property {
    std::string name;
    std::string type;  // "string", "int", "float", "bool", "color", "file", "object", ...
    std::string value;
  };

  const Property* Find(std::string_view name) const;
  std::string GetString(std::string_view name, std::string fallback = {}) const;
  int GetInt(std::string_view name, int fallback = 0) const;
  float GetFloat(std::string_view name, float fallback = 0.0f) const;
  bool GetBool(std::string_view name, bool fallback = false) const;
  const std::vector<Property>& All() const { return items_; }
  void Add(Property property) { items_.push_back(std::move(property)); }

 private:
  std::vector<Property> items_;
};

// One object of an object layer, in map pixels (origin at the map's top-left, y down, as the editor
// shows them). A point has no size; a polygon's points are relative to (x, y).
struct TiledObject {
  int id = 0;
  std::string name;
  // The object's class ("type" before the editor's 1.9, "class" in 1.9).
  std::string type;
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
  bool point = false;
  bool visible = true;
  std::vector<Vector2> polygon;
  TiledProperties properties;
};

struct TiledLayer {
  enum class Kind { Tiles, Objects };
  Kind kind = Kind::Tiles;
  std::string name;
  bool visible = true;
  float opacity = 1.0f;
  // A tile layer's cells, row by row from the top: global tile ids with the flip bits cleared, 0 for an
  // empty cell.
  int width = 0, height = 0;
  std::vector<uint32_t> gids;
  std::vector<TiledObject> objects;
  TiledProperties properties;
};

// A tile set cut from one image on a regular grid, its tiles numbered from firstGid row by row.
struct TiledTileset {
  uint32_t firstGid = 1;
  std::string name;
  int tileWidth = 0, tileHeight = 0, columns = 0, tileCount = 0, margin = 0, spacing = 0;
  std::shared_ptr<Texture> image;
};

// A map of the Tiled editor's JSON format (".tmj"): orthogonal and finite, tile layers stored as a
// plain array or as uncompressed base64, tile sets embedded or in ".tsj" files beside the map. Tile
// flips are not drawn (the flip bits are cleared); group and image layers are refused.
//
// World placement: y points up, one map cell is one world unit, and the origin is the cell corner at
// column W/2 and row H/2 counted from the bottom (integer halves): the map's centre when W and H are
// even, so a map of 16 x 24 cells covers x in [-8, 8] and y in [-12, 12].
//
// Resources::Load<TiledMap>(path) finds "<path>.tmj". Files the map names (tile sets, images) are
// relative to the file that names them, may not leave the resource root and are refused with a message
// when they try ("..", absolute paths, links out of the root).
class TiledMap {
 public:
  // Null and `error` (naming the file and the place) when the text is not such a map.
  static std::shared_ptr<TiledMap> Parse(std::string_view text, const std::filesystem::path& file,
                                         const std::filesystem::path& root, std::string& error);
  static void RegisterResourceLoader();

  int width() const { return width_; }
  int height() const { return height_; }
  int tileWidth() const { return tileWidth_; }
  int tileHeight() const { return tileHeight_; }
  const std::vector<TiledLayer>& layers() const { return layers_; }
  const std::vector<TiledTileset>& tilesets() const { return tilesets_; }
  const TiledProperties& properties() const { return properties_; }
  // The first layer of that name, or null.
  const TiledLayer* FindLayer(std::string_view name) const;

  // The tile of a global id, its sprite cut from its tile set at one world unit per map cell; shared by
  // every cell that shows it. Null for 0 and for an id no tile set has.
  std::shared_ptr<Tile> GetTile(uint32_t gid) const;
  // A point in map pixels in the world.
  Vector3 PixelToWorld(float x, float y) const;
  // The world cell of map cell (column, row).
  Vector3Int CellOf(int column, int row) const;
  // Sets every occupied cell of a tile layer on `tilemap` (cell size one unit).
  void FillTilemap(const TiledLayer& layer, Tilemap& tilemap) const;

 private:
  static std::shared_ptr<TiledMap> ParseChecked(std::string_view text, const std::filesystem::path& file,
                                                const std::filesystem::path& root, std::string& error);

  int width_ = 0, height_ = 0, tileWidth_ = 0, tileHeight_ = 0;
  std::vector<TiledLayer> layers_;
  std::vector<TiledTileset> tilesets_;
  TiledProperties properties_;
  mutable std::map<uint32_t, std::shared_ptr<Tile>> tiles_;
};

}  // namespace engine
