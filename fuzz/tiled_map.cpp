// Tile maps of the map editor's JSON format, read beside the shipped maps so that their tile sets
// (and paths that try to leave the content folder) are looked up as the game looks them up.
#include <string>

#include "engine/render/TiledMap.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  wvfuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path root = wvfuzz::SourceContent();
  std::string error;
  const auto map =
      engine::TiledMap::Parse(wvfuzz::Text(data, size), root / "Map/Planet/Fuzz.tmj", root, error);
  FUZZ_CHECK(map != nullptr || !error.empty());
  if (map) {
    for (const engine::TiledLayer& layer : map->layers()) {
      FUZZ_CHECK(layer.kind != engine::TiledLayer::Kind::Tiles ||
                 layer.gids.size() == static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height));
      for (const uint32_t gid : layer.gids) FUZZ_CHECK(gid == 0 || map->GetTile(gid) != nullptr);
    }
  }
  return 0;
}
