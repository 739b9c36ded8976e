#include "game/scenes/MapTemplates.h"

#include <set>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/scenes/SceneUI.h"
#include "planet/PlanetMap.h"
#include "tables/TablePlanetData.h"
#include "tables/generated/TableAccess_TablePlanet.h"

namespace wv::scenes {
namespace {

// The ground of each planet (by its number), so a player sees at once which world they are on.
engine::Color GroundColor(int category) {
  static const engine::Color kGrounds[] = {
      {0.30f, 0.42f, 0.34f},
      {0.46f, 0.38f, 0.28f},
      {0.30f, 0.36f, 0.50f},
      {0.48f, 0.30f, 0.34f},
  };
  const int count = static_cast<int>(std::size(kGrounds));
  return kGrounds[((category % count) + count) % count];
}

void AddPlate(engine::GameObject& root, const std::string& name, engine::Vector3 position,
              engine::Vector3 size, engine::Color color, int order) {
  engine::GameObject* plate = engine::GameObject::Create(name, &root.transform());
  plate->transform().SetLocalPosition(position);
  // The "panel" sprite is 96 pixels at 100 pixels per unit.
  plate->transform().SetLocalScale({size.x / 0.96f, size.y / 0.96f, 1});
  auto* renderer = plate->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(SceneSprite("panel"));
  renderer->SetColor(color);
  renderer->SetSortingOrder(order);
}

}  // namespace

void RegisterMapTemplates() {
  const auto* planets = Tamborel::Table::TableAccess::GetTablePlanetDictionary();
  if (!planets) return;
  std::set<std::string> registered;
  for (const auto& [key, row] : *planets) {
    if (row.prefab().empty() || !registered.insert(row.prefab()).second) continue;
    const engine::Color ground = GroundColor(row.category());
    engine::Templates::Register("Map/Planet/" + row.prefab(), [ground](engine::GameObject& root) {
      AddPlate(root, "Ground", {0, 0, 0}, {16, 24, 1}, ground, -100);
      const engine::Color edge{ground.r * 0.7f, ground.g * 0.7f, ground.b * 0.7f, 1};
      AddPlate(root, "Landing", {0, -3, 0}, {6, 4, 1}, edge, -99);
      auto* map = root.AddComponent<PlanetMap>();
      // The squad lands in the lower half, clear of the joystick panel; the monster groups come from the far side, left to right.
      map->AddPlayerSpawnPos({0, -3, 0});
      for (const engine::Vector3 spawn :
           {engine::Vector3{-4, 7, 0}, engine::Vector3{0, 9, 0}, engine::Vector3{4, 7, 0}})
        map->AddWaveSpawnPos(spawn);
    });
  }
}

}  // namespace wv::scenes
