#include "planet/PlanetMapTemplates.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/render/TiledMap.h"
#include "engine/render/Tilemap.h"
#include "engine/res/Resources.h"
#include "planet/ActiveTrigger.h"
#include "planet/PlanetMap.h"
#include "planet/PlanetMapObjects.h"
#include "tables/TablePlanetData.h"
#include "tables/generated/TableAccess_TablePlanet.h"

namespace {

// Tile layers draw in file order below everything that stands on the map.
constexpr int kFirstLayerOrder = -100;

engine::Tilemap* AddTileLayer(engine::GameObject& root, const engine::TiledMap& map,
                              const engine::TiledLayer& layer, int order) {
  engine::GameObject* object = engine::GameObject::Create(layer.name, &root.transform());
  auto* tilemap = object->AddComponent<engine::Tilemap>();
  tilemap->SetSortingOrder(order);
  tilemap->SetColor({1.0f, 1.0f, 1.0f, std::clamp(layer.opacity, 0.0f, 1.0f)});
  map.FillTilemap(layer, *tilemap);
  if (!layer.visible) object->SetActive(false);
  return tilemap;
}

void AddActiveTrigger(engine::GameObject& root, const engine::TiledMap& map, const engine::TiledObject& area,
                      PlanetMap& planetMap) {
  engine::GameObject* object =
      engine::GameObject::Create(area.name.empty() ? "ActiveTrigger" : area.name, &root.transform());
  // The area hears the units and monsters, not the unit manager's own active area.
  if (const int layer = Util::ActiveAreaLayer(); layer >= 0) {
    object->SetLayer(layer);
    engine::Physics2D::IgnoreLayerCollision(layer, layer);
  }
  const engine::Vector3 topLeft = map.PixelToWorld(area.x, area.y);
  const engine::Vector3 bottomRight = map.PixelToWorld(area.x + area.width, area.y + area.height);
  object->transform().SetLocalPosition(
      {(topLeft.x + bottomRight.x) * 0.5f, (topLeft.y + bottomRight.y) * 0.5f, 0.0f});
  auto* box = object->AddComponent<engine::BoxCollider2D>();
  box->SetSize({bottomRight.x - topLeft.x, topLeft.y - bottomRight.y});
  box->SetIsTrigger(true);
  planetMap.SetActiveTrigger(object->AddComponent<ActiveTrigger>());
}

// What the map's file holds, as scene objects: its tile layers ("Ground" drawn, "Range" the
// placement range with its collider), the squad's and the waves' spawn points, the active area, and
// the map's triggers and placed spawners.
void BuildMap(engine::GameObject& root, const engine::TiledMap& map, const std::string& file) {
  auto* planetMap = root.AddComponent<PlanetMap>();
  PlanetMapObjects mapObjects(root, map, file, *planetMap);
  engine::Tilemap* ground = nullptr;
  engine::Tilemap* range = nullptr;
  engine::TilemapCollider2D* rangeCollider = nullptr;
  struct WaveSpawn {
    int index;
    engine::Vector3 position;
  };
  std::vector<WaveSpawn> waveSpawns;
  int order = kFirstLayerOrder;
  for (const engine::TiledLayer& layer : map.layers()) {
    if (layer.kind == engine::TiledLayer::Kind::Tiles) {
      engine::Tilemap* tilemap = AddTileLayer(root, map, layer, order++);
      if (layer.name == "Ground") ground = tilemap;
      if (layer.name == "Range") {
        range = tilemap;
        rangeCollider = tilemap->gameObject().AddComponent<engine::TilemapCollider2D>();
      }
      continue;
    }
    for (const engine::TiledObject& object : layer.objects) {
      const engine::Vector3 position = map.PixelToWorld(object.x, object.y);
      if (object.type == "PlayerSpawn") {
        planetMap->AddPlayerSpawnPos(position);
      } else if (object.type == "WaveSpawn") {
        waveSpawns.push_back(
            {object.properties.GetInt("index", static_cast<int>(waveSpawns.size())), position});
      } else if (object.type == "ActiveTrigger") {
        AddActiveTrigger(root, map, object, *planetMap);
      } else {
        mapObjects.Add(object);
      }
    }
  }
  // The i-th monster group of a wave comes from the spawn point of index i.
  std::stable_sort(waveSpawns.begin(), waveSpawns.end(),
                   [](const WaveSpawn& a, const WaveSpawn& b) { return a.index < b.index; });
  for (const WaveSpawn& spawn : waveSpawns) planetMap->AddWaveSpawnPos(spawn.position);
  planetMap->SetTileMaps(ground, range, rangeCollider);
}

}  // namespace

void RegisterPlanetMapTemplates() {
  const auto* planets = Tamborel::Table::TableAccess::GetTablePlanetDictionary();
  if (!planets) return;
  std::set<std::string> registered;
  for (const auto& [key, row] : *planets) {
    if (row.prefab().empty() || !registered.insert(row.prefab()).second) continue;
    const std::string path = "Map/Planet/" + row.prefab();
    engine::Templates::Register(path, [path](engine::GameObject& root) {
      // A map that cannot be read leaves the template without its PlanetMap, which the planet's
      // creation reports (after the loader's own message naming the file and the place).
      if (const auto map = engine::Resources::Load<engine::TiledMap>(path)) BuildMap(root, *map, path);
    });
  }
}
