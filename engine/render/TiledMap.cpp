/*
 * Turns the JSON text of a tile map into tile sets, layers and properties, and copies tile layers
 * into a Tilemap. Parse wraps ParseChecked, which reads the tile sets before the layers because
 * the tile ids in a layer are then looked up with GetTile. The Read helpers return false with a
 * short message in `error`, and their callers put the place in front, so the final text leads from
 * the file down to the field. GetTile builds tiles on demand and caches them, so checking a map
 * also prepares the tiles that FillTilemap places.
 */
#include "engine/render/TiledMap.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Tilemap.h"
#include "engine/res/JsonAsset.h"
#include "engine/res/ResourcePath.h"
#include "engine/res/Resources.h"

namespace engine {
namespace {

using json = nlohmann::ordered_json;

// Sizes past these are not maps a phone game draws; they are refused before anything is allocated.
constexpr int kMaxCells = 1 << 20;
constexpr int kMaxTileSize = 1024;
constexpr size_t kMaxObjects = 100000;
// The editor keeps the flip and rotation flags in the top bits of a global id.
constexpr uint32_t kFlipBits = 0xF0000000u;

std::string Quote(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

// The text of a scalar property value, as written.
std::string ValueText(const json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
  if (v.is_number()) {
    std::ostringstream out;
    out << v.get<double>();
    return out.str();
  }
  // Lists, objects and null are kept as their JSON text, so a null value becomes the four letters
  // null.
  return v.dump();
}

// Having no properties is fine and leaves `out` as it was. On failure, the entries before the bad
// one have already been added.
bool ReadProperties(const json& owner, TiledProperties& out, std::string& error) {
  if (!owner.contains("properties")) return true;
  const json& props = owner["properties"];
  if (props.is_array()) {
    for (size_t i = 0; i < props.size(); ++i) {
      const json& p = props[i];
      if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
        error = "properties[" + std::to_string(i) + "] has no name";
        return false;
      }
      // A "type" that is not a string makes value() throw; Parse catches that and reports it.
      out.Add({p["name"].get<std::string>(), p.value("type", std::string("string")),
               p.contains("value") ? ValueText(p["value"]) : std::string()});
    }
    return true;
  }
  // Maps of the editor's older versions keep properties as one object.
  if (props.is_object()) {
    // This form carries no types, so every entry is recorded as a string. The typed getters parse
    // the text anyway, so a number stored this way still reads through GetInt.
    for (const auto& [name, value] : props.items()) out.Add({name, "string", ValueText(value)});
    return true;
  }
  error = "\"properties\" is neither a list nor an object";
  return false;
}

// Strict counterpart of FloatField: a missing field, a string or a number written as 3.0 is an
// error. Both bounds are inclusive, and `out` is set only on success.
bool IntField(const json& j, const char* key, int& out, std::string& error, int min, int max) {
  if (!j.contains(key) || !j[key].is_number_integer()) {
    error = Quote(key) + " must be a whole number";
    return false;
  }
  const int64_t v = j[key].get<int64_t>();
  if (v < min || v > max) {
    error = Quote(key) + " is " + std::to_string(v) + ", outside " + std::to_string(min) + ".." +
            std::to_string(max);
    return false;
  }
  out = static_cast<int>(v);
  return true;
}

// Lenient on purpose of its callers' optional fields: missing or of another kind reads as 0.
float FloatField(const json& j, const char* key) {
  return j.contains(key) && j[key].is_number() ? j[key].get<float>() : 0.0f;
}

// A file that `from` names: relative to from's folder, inside the resource root.
std::optional<std::filesystem::path> Beside(const std::filesystem::path& from, const std::string& name,
                                            const std::filesystem::path& root, std::string& error) {
  // This first step looks at the name's text alone. The joined path is then tested for existence
  // and last against the root, so a missing file is reported as such and not as a path problem.
  const NormalisedResourcePath normal = NormaliseResourcePath(name);
  if (!normal.ok()) {
    error = Quote(name) + " must be a relative path inside the folder of " + from.filename().string() + " (" +
            normal.problem + ")";
    return std::nullopt;
  }
  const std::filesystem::path path = from.parent_path() / normal.path;
  std::error_code ec;
  // The error_code overload reports a file system failure as "not a file" instead of throwing,
  // which matters because Parse catches only the JSON library's exceptions.
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = Quote(name) + " is not a file (" + path.string() + ")";
    return std::nullopt;
  }
  std::string problem;
  if (!RealPathBelow(root, path, problem)) {
    error = Quote(name) + ": " + problem;
    return std::nullopt;
  }
  return path;
}

// An empty file gives an empty string; nullopt means the file could not be opened. Binary mode
// keeps the bytes as they are on disk.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Appends the decoded bytes to `out`, which may hold a part of them when the result is false.
// Whitespace is skipped anywhere, and after the first '=' another data character is an error.
bool DecodeBase64(std::string_view text, std::vector<uint8_t>& out) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  uint32_t buffer = 0;
  int bits = 0;
  bool padding = false;
  for (const char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c == '=') {
      padding = true;
      continue;
    }
    const int v = value(c);
    if (v < 0 || padding) return false;
    buffer = (buffer << 6) | static_cast<uint32_t>(v);
    bits += 6;
    // Each character adds 6 bits and a byte leaves as soon as 8 are waiting. "AQAAAA==" has six
    // data characters, 36 bits: out come the bytes 1, 0, 0, 0 and 4 bits are left over. Older bits
    // that fall off the top of `buffer` were already written.
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>((buffer >> bits) & 0xFFu));
    }
  }
  return true;
}

// Needs out.width and out.height to be set and limited first, as ReadLayer does, because the
// memory reserved here follows from them.
bool ReadTileData(const json& layer, TiledLayer& out, std::string& error) {
  const size_t cells = static_cast<size_t>(out.width) * static_cast<size_t>(out.height);
  if (!layer.contains("data")) {
    error = "has no \"data\" (maps of unlimited size are not supported)";
    return false;
  }
  const json& data = layer["data"];
  out.gids.reserve(cells);
  const std::string encoding = layer.value("encoding", std::string("csv"));
  if (data.is_array()) {
    for (const json& gid : data) {
      // The JSON library marks a whole number without a minus sign as unsigned, so this refuses
      // negative ids and fractions; the second test refuses what does not fit in 32 bits.
      if (!gid.is_number_unsigned() || gid.get<uint64_t>() > 0xFFFFFFFFull) {
        error = "data holds " + gid.dump() + ", not a tile id";
        return false;
      }
      // The flags are dropped, not applied: 2147483653 (0x80000005) is stored as 5, and the tile
      // is shown unflipped.
      out.gids.push_back(static_cast<uint32_t>(gid.get<uint64_t>()) & ~kFlipBits);
    }
  } else if (data.is_string() && encoding == "base64") {
    const std::string compression = layer.value("compression", std::string());
    if (!compression.empty()) {
      error = "data is compressed (" + compression + "); save the map with uncompressed tile data";
      return false;
    }
    std::vector<uint8_t> bytes;
    if (!DecodeBase64(data.get<std::string>(), bytes) || bytes.size() % 4 != 0) {
      error = "data is not valid base64 of 32-bit tile ids";
      return false;
    }
    for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
      // Ids are little-endian and are put together byte by byte, so the result does not depend on
      // the machine: 1, 2, 0, 0 gives 1 + 2 * 256 = 513.
      const uint32_t gid = static_cast<uint32_t>(bytes[i]) | (static_cast<uint32_t>(bytes[i + 1]) << 8) |
                           (static_cast<uint32_t>(bytes[i + 2]) << 16) |
                           (static_cast<uint32_t>(bytes[i + 3]) << 24);
      out.gids.push_back(gid & ~kFlipBits);
    }
  } else {
    error = "data is neither a list nor base64 text";
    return false;
  }
  // FillTilemap indexes gids by row and column with no check of its own; this exact count is what
  // keeps it inside the list.
  if (out.gids.size() != cells) {
    error = "data has " + std::to_string(out.gids.size()) + " cells, " + std::to_string(cells) + " expected";
    return false;
  }
  return true;
}

bool ReadObject(const json& j, TiledObject& out, std::string& error) {
  if (!j.is_object()) {
    error = "is not an object";
    return false;
  }
  out.id = j.contains("id") && j["id"].is_number_integer() ? j["id"].get<int>() : 0;
  out.name = j.value("name", std::string());
  out.type = j.value("type", std::string());
  // The class of an object can stand under either key; "type" wins when both are filled.
  if (out.type.empty()) out.type = j.value("class", std::string());
  out.x = FloatField(j, "x");
  out.y = FloatField(j, "y");
  out.width = FloatField(j, "width");
  out.height = FloatField(j, "height");
  out.point = j.value("point", false);
  out.visible = j.value("visible", true);
  // A JSON number such as 1e300 is valid as a double but too large for a float, so the values are
  // tested after the conversion.
  for (const float v : {out.x, out.y, out.width, out.height}) {
    if (!std::isfinite(v)) {
      error = "has a position or size that is not a finite number";
      return false;
    }
  }
  if (j.contains("polygon") && j["polygon"].is_array()) {
    for (const json& p : j["polygon"]) out.polygon.push_back({FloatField(p, "x"), FloatField(p, "y")});
  }
  return ReadProperties(j, out.properties, error);
}

bool ReadLayer(const json& j, TiledLayer& out, std::string& error) {
  if (!j.is_object()) {
    error = "is not an object";
    return false;
  }
  out.name = j.value("name", std::string());
  out.visible = j.value("visible", true);
  out.opacity = j.contains("opacity") && j["opacity"].is_number() ? j["opacity"].get<float>() : 1.0f;
  const std::string type = j.value("type", std::string());
  // Read before the type is looked at, so both kinds of layer get their properties.
  if (!ReadProperties(j, out.properties, error)) return false;
  if (type == "tilelayer") {
    out.kind = TiledLayer::Kind::Tiles;
    if (!IntField(j, "width", out.width, error, 0, kMaxCells) ||
        !IntField(j, "height", out.height, error, 0, kMaxCells))
      return false;
    // Each side may be as large as kMaxCells, so the product can reach 2^40 and needs 64 bits. A
    // layer of 2000 x 1000 passes both side checks and is refused here, being above 1048576.
    if (static_cast<int64_t>(out.width) * out.height > kMaxCells) {
      error = "has more than " + std::to_string(kMaxCells) + " cells";
      return false;
    }
    return ReadTileData(j, out, error);
  }
  if (type == "objectgroup") {
    out.kind = TiledLayer::Kind::Objects;
    if (!j.contains("objects")) return true;
    if (!j["objects"].is_array() || j["objects"].size() > kMaxObjects) {
      error = "\"objects\" must be a list of at most " + std::to_string(kMaxObjects) + " objects";
      return false;
    }
    for (size_t i = 0; i < j["objects"].size(); ++i) {
      TiledObject object;
      if (!ReadObject(j["objects"][i], object, error)) {
        // The index goes in front of the inner message, and ParseChecked adds the layer and the
        // file in front of that.
        error = "objects[" + std::to_string(i) + "] " + error;
        return false;
      }
      out.objects.push_back(std::move(object));
    }
    return true;
  }
  // An unsupported layer fails the whole map; it is not skipped.
  error = "is of type " + Quote(type) + "; only tile layers and object layers are supported";
  return false;
}

// `j` is the tile set's own description (embedded, or the whole ".tsj" file `file`).
bool ReadTileset(const json& j, const std::filesystem::path& file, const std::filesystem::path& root,
                 TiledTileset& out, std::string& error) {
  if (!j.is_object()) {
    error = "is not an object";
    return false;
  }
  out.name = j.value("name", std::string());
  // Zero columns are accepted here, but GetTile finds no tile in such a set, so a map that uses
  // one of its ids is refused later.
  if (!IntField(j, "tilewidth", out.tileWidth, error, 1, kMaxTileSize) ||
      !IntField(j, "tileheight", out.tileHeight, error, 1, kMaxTileSize) ||
      !IntField(j, "columns", out.columns, error, 0, kMaxCells) ||
      !IntField(j, "tilecount", out.tileCount, error, 0, kMaxCells))
    return false;
  out.margin = j.contains("margin") && j["margin"].is_number_integer() ? j["margin"].get<int>() : 0;
  out.spacing = j.contains("spacing") && j["spacing"].is_number_integer() ? j["spacing"].get<int>() : 0;
  if (!j.contains("image") || !j["image"].is_string()) {
    error = "has no \"image\" (tile sets of single images are not supported)";
    return false;
  }
  // The image is looked up beside `file`: for an external tile set that is the folder of the tile
  // set, not the folder of the map.
  const auto image = Beside(file, j["image"].get<std::string>(), root, error);
  if (!image) return false;
  out.image = Texture::LoadPng(*image, &error);
  if (!out.image) return false;
  if (out.columns > 0) {
    // Rounded up so that a partly filled last row counts: 10 tiles in 4 columns take (10 + 3) / 4
    // = 3 rows.
    const int rows = (out.tileCount + out.columns - 1) / out.columns;
    // The margin counts on both sides and the spacing only between tiles. With 4 columns of 16
    // pixels, spacing 1 and margin 2 the image must be at least 4 + 64 + 3 = 71 wide. The 64-bit
    // operands keep large values from overflowing an int.
    const int64_t needW = out.margin * 2LL + out.columns * static_cast<int64_t>(out.tileWidth) +
                          (out.columns - 1LL) * out.spacing;
    const int64_t needH = out.margin * 2LL + rows * static_cast<int64_t>(out.tileHeight) +
                          (rows > 0 ? rows - 1LL : 0) * out.spacing;
    if (needW > out.image->width() || needH > out.image->height()) {
      error = "image " + Quote(j["image"].get<std::string>()) + " is " + std::to_string(out.image->width()) +
              "x" + std::to_string(out.image->height()) + " pixels, smaller than its " +
              std::to_string(out.tileCount) + " tiles";
      return false;
    }
  }
  return true;
}

}  // namespace

// The first property of that name wins. The pointer leads into items_, so it must not be kept
// across a change to the list.
const TiledProperties::Property* TiledProperties::Find(std::string_view name) const {
  for (const Property& p : items_) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

std::string TiledProperties::GetString(std::string_view name, std::string fallback) const {
  const Property* p = Find(name);
  return p ? p->value : fallback;
}

int TiledProperties::GetInt(std::string_view name, int fallback) const {
  const Property* p = Find(name);
  if (!p) return fallback;
  int value = 0;
  const auto [end, ec] = std::from_chars(p->value.data(), p->value.data() + p->value.size(), value);
  // The whole text has to be a number: "12" gives 12, while "12px", " 12", "3.5" and a value too
  // large for an int give the fallback.
  return ec == std::errc() && end == p->value.data() + p->value.size() ? value : fallback;
}

float TiledProperties::GetFloat(std::string_view name, float fallback) const {
  const Property* p = Find(name);
  if (!p) return fallback;
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(p->value.data(), p->value.data() + p->value.size(), value);
  // from_chars also accepts "inf" and "nan"; isfinite turns those into the fallback.
  return ec == std::errc() && end == p->value.data() + p->value.size() && std::isfinite(value) ? value
                                                                                               : fallback;
}

// Matches exactly the two words ValueText writes for a JSON boolean; "True" or "1" gives the
// fallback.
bool TiledProperties::GetBool(std::string_view name, bool fallback) const {
  const Property* p = Find(name);
  if (!p) return fallback;
  if (p->value == "true") return true;
  if (p->value == "false") return false;
  return fallback;
}

std::shared_ptr<TiledMap> TiledMap::Parse(std::string_view text, const std::filesystem::path& file,
                                          const std::filesystem::path& root, std::string& error) {
  // A field of the wrong kind (a number where a name belongs) surfaces as the JSON library's type
  // error from the value lookups: it is bad data like any other.
  try {
    return ParseChecked(text, file, root, error);
  } catch (const nlohmann::json::exception& e) {
    error = file.string() + ": a field has the wrong kind of value (" + e.what() + ")";
    return nullptr;
  }
}

// Expects to be called through Parse, since the value() lookups here and in the helpers throw on a
// field of the wrong kind. The map is returned only once everything has been checked; on an error
// the half-built one is dropped.
std::shared_ptr<TiledMap> TiledMap::ParseChecked(std::string_view text, const std::filesystem::path& file,
                                                 const std::filesystem::path& root, std::string& error) {
  std::string parseError;
  const auto document = ParseJsonText(text, file, parseError);
  const std::string where = file.string() + ": ";
  if (!document) {
    error = parseError;
    return nullptr;
  }
  const json& j = *document;
  // A document without a "type" passes as a map; a different type, such as a tile set's, is
  // refused.
  if (!j.is_object() || j.value("type", std::string("map")) != "map") {
    error = where + "not a map";
    return nullptr;
  }
  if (j.value("orientation", std::string()) != "orthogonal") {
    error = where + "\"orientation\" is " + Quote(j.value("orientation", std::string())) +
            "; only orthogonal maps are supported";
    return nullptr;
  }
  if (j.value("infinite", false)) {
    error = where + "maps of unlimited size are not supported";
    return nullptr;
  }
  auto map = std::make_shared<TiledMap>();
  // The chain stops at the first failure, so `error` describes the first bad field.
  if (!IntField(j, "width", map->width_, error, 1, kMaxCells) ||
      !IntField(j, "height", map->height_, error, 1, kMaxCells) ||
      !IntField(j, "tilewidth", map->tileWidth_, error, 1, kMaxTileSize) ||
      !IntField(j, "tileheight", map->tileHeight_, error, 1, kMaxTileSize) ||
      !ReadProperties(j, map->properties_, error)) {
    error = where + error;
    return nullptr;
  }
  if (static_cast<int64_t>(map->width_) * map->height_ > kMaxCells) {
    error = where + "has more than " + std::to_string(kMaxCells) + " cells";
    return nullptr;
  }

  if (j.contains("tilesets")) {
    if (!j["tilesets"].is_array()) {
      error = where + "\"tilesets\" is not a list";
      return nullptr;
    }
    for (size_t i = 0; i < j["tilesets"].size(); ++i) {
      const json& entry = j["tilesets"][i];
      const std::string at = where + "tilesets[" + std::to_string(i) + "] ";
      TiledTileset tileset;
      int firstGid = 0;
      // 0 means an empty cell, so ids start at 1; the upper limit is the largest id that is left
      // once the flip bits are masked off.
      if (!entry.is_object() || !IntField(entry, "firstgid", firstGid, error, 1, 0x0FFFFFFF)) {
        error = at + (entry.is_object() ? error : "is not an object");
        return nullptr;
      }
      tileset.firstGid = static_cast<uint32_t>(firstGid);
      // An entry either names a tile set file or holds the whole description itself. The first id
      // always comes from the map's entry, so one tile set file can serve several maps.
      if (entry.contains("source")) {
        const std::string source = entry["source"].is_string() ? entry["source"].get<std::string>() : "";
        const auto path = Beside(file, source, root, error);
        const auto content = path ? ReadFile(*path) : std::nullopt;
        if (!content) {
          error = at + (path ? "cannot read " + path->string() : error);
          return nullptr;
        }
        const auto tsj = ParseJsonText(*content, *path, parseError);
        if (!tsj) {
          error = at + parseError;
          return nullptr;
        }
        if (!ReadTileset(*tsj, *path, root, tileset, error)) {
          // Names the tile set file instead of the map, since that is where the bad field is.
          error = path->string() + ": " + error;
          return nullptr;
        }
      } else if (!ReadTileset(entry, file, root, tileset, error)) {
        error = at + error;
        return nullptr;
      }
      map->tilesets_.push_back(std::move(tileset));
    }
  }

  if (!j.contains("layers") || !j["layers"].is_array()) {
    error = where + "has no \"layers\" list";
    return nullptr;
  }
  for (size_t i = 0; i < j["layers"].size(); ++i) {
    TiledLayer layer;
    if (!ReadLayer(j["layers"][i], layer, error)) {
      error = where + "layers[" + std::to_string(i) + "] " +
              (j["layers"][i].is_object() ? Quote(j["layers"][i].value("name", std::string())) + " " : "") +
              error;
      return nullptr;
    }
    for (const uint32_t gid : layer.gids) {
      // Beyond the check, this call fills the tile cache. Because of it the tile sets must be
      // complete by now, and an id that no set covers fails the load instead of leaving a hole in
      // the map.
      if (gid != 0 && !map->GetTile(gid)) {
        error = where + "layer " + Quote(layer.name) + " uses tile " + std::to_string(gid) +
                ", which no tile set has";
        return nullptr;
      }
    }
    map->layers_.push_back(std::move(layer));
  }
  return map;
}

void TiledMap::RegisterResourceLoader() {
  // The request's root goes on to Parse as the folder that tile set and image files must lie in.
  Resources::RegisterLoader<TiledMap>([](const ResourceRequest& request) {
    const auto file = request.FindFile({".tmj"});
    if (!file) return LoadResult<TiledMap>::Fail(request.NotFoundMessage({".tmj"}));
    const auto text = ReadFile(*file);
    if (!text) return LoadResult<TiledMap>::Fail("cannot read " + file->string());
    std::string error;
    auto map = Parse(*text, *file, request.Root(), error);
    return map ? LoadResult<TiledMap>::Ok(std::move(map)) : LoadResult<TiledMap>::Fail(error);
  });
}

// The first layer of that name wins; the pointer leads into layers_ and lives no longer than the
// map.
const TiledLayer* TiledMap::FindLayer(std::string_view name) const {
  for (const TiledLayer& layer : layers_) {
    if (layer.name == name) return &layer;
  }
  return nullptr;
}

// Returns null for an empty cell or an id that no tile set covers. Callers that ask for the same
// id share one Tile, so a change to it shows in every cell using it.
std::shared_ptr<Tile> TiledMap::GetTile(uint32_t gid) const {
  gid &= ~kFlipBits;
  if (gid == 0) return nullptr;
  if (const auto it = tiles_.find(gid); it != tiles_.end()) return it->second;
  // The tile set with the greatest first id not above gid holds it.
  const TiledTileset* owner = nullptr;
  for (const TiledTileset& tileset : tilesets_) {
    // The order of the list does not matter. With sets starting at 1 and 101, id 100 belongs to
    // the first and id 150 to the second, at index 49.
    if (tileset.firstGid <= gid && (!owner || tileset.firstGid > owner->firstGid)) owner = &tileset;
  }
  if (!owner || owner->columns <= 0) return nullptr;
  const uint32_t index = gid - owner->firstGid;
  // Ids may have gaps between sets: if the set starting at 1 has 64 tiles, id 90 picks it as owner
  // but has index 89, and so has no tile.
  if (index >= static_cast<uint32_t>(owner->tileCount)) return nullptr;
  const int column = static_cast<int>(index % static_cast<uint32_t>(owner->columns));
  const int row = static_cast<int>(index / static_cast<uint32_t>(owner->columns));
  // With 4 columns, 16-pixel tiles, margin 2 and spacing 1, index 6 is column 2, row 1, and its
  // corner is at 2 + 2 * 17 = 36, 2 + 17 = 19.
  const Rect rect(static_cast<float>(owner->margin + column * (owner->tileWidth + owner->spacing)),
                  static_cast<float>(owner->margin + row * (owner->tileHeight + owner->spacing)),
                  static_cast<float>(owner->tileWidth), static_cast<float>(owner->tileHeight));
  auto tile = std::make_shared<Tile>();
  tile->name = owner->name + "_" + std::to_string(index);
  // One map cell is one world unit, whatever size the tile set's tiles are drawn at.
  tile->sprite = std::make_shared<Sprite>(tile->name, owner->image, rect, Vector2{0.5f, 0.5f},
                                          static_cast<float>(tileWidth_));
  // Only tiles that were found are cached; a failed lookup searches the sets again next time.
  tiles_.emplace(gid, tile);
  return tile;
}

// Moves the origin from the map's top-left corner to near its middle and turns y upwards. In a 5 x
// 5 map the pixel (0, 0) becomes (-2, 3). The halves are whole-number divisions on purpose of
// matching CellOf; with real halves, objects would sit half a cell off the tiles in maps of odd
// size.
Vector3 TiledMap::PixelToWorld(float x, float y) const {
  return {x / static_cast<float>(tileWidth_) - static_cast<float>(width_ / 2),
          static_cast<float>(height_ - height_ / 2) - y / static_cast<float>(tileHeight_), 0.0f};
}

Vector3Int TiledMap::CellOf(int column, int row) const {
  // Cell (x, y) covers [x, x + 1) x [y, y + 1); the map's top row is the highest.
  return {column - width_ / 2, height_ - height_ / 2 - 1 - row, 0};
}

// Cells without a tile are passed over, not cleared, so tiles already in `tilemap` stay there. The
// position follows from the map's size, not the layer's, so a smaller layer lines up with the
// map's top-left corner.
void TiledMap::FillTilemap(const TiledLayer& layer, Tilemap& tilemap) const {
  // One unit per cell, the scale PixelToWorld uses, so objects and tiles fall in the same places.
  tilemap.SetCellSize({1.0f, 1.0f, 0.0f});
  for (int row = 0; row < layer.height; ++row) {
    for (int column = 0; column < layer.width; ++column) {
      const uint32_t gid = layer.gids[static_cast<size_t>(row) * static_cast<size_t>(layer.width) +
                                      static_cast<size_t>(column)];
      if (auto tile = GetTile(gid)) tilemap.SetTile(CellOf(column, row), std::move(tile));
    }
  }
}

}  // namespace engine
