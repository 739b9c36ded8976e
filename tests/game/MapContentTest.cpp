// The shipped maps, built as the game builds them: every map the Planet table names loads from its
// file, carries what a battle needs, agrees with its navigation meshes and looks like its world.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/render/TiledMap.h"
#include "engine/render/Tilemap.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"
#include "game/scenes/GameScenes.h"
#include "planet/PlanetMap.h"
#include "planet/PlanetMapTemplates.h"
#include "tables/TableArtifactGroupData.h"
#include "tables/TablePlanetData.h"
#include "tables/TablePlanetDftData.h"
#include "tables/TablePlanetWaveData.h"
#include "tables/generated/TableAccess_TableArtifactGroup.h"
#include "tables/generated/TableAccess_TablePlanet.h"
#include "tables/generated/TableAccess_TablePlanetDft.h"
#include "tables/generated/TableAccess_TablePlanetWave.h"
#include "tests/support/EngineTest.h"

namespace {

class MapContentTest : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    wv::scenes::RegisterContentLoaders();
    RegisterPlanetMapTemplates();
  }
  void TearDown() override {
    engine::Templates::Clear();
    EngineTest::TearDown();
  }

  PlanetMap* Instantiate(const std::string& prefab) {
    const auto mapTemplate = engine::Resources::Load<engine::GameObjectTemplate>("Map/Planet/" + prefab);
    if (!mapTemplate) return nullptr;
    return engine::Templates::Instantiate(*mapTemplate, engine::Vector3{0, 0, 0})->GetComponent<PlanetMap>();
  }

  // The longest monsters list of the waves the planet's difficulty plays.
  static size_t MonsterGroups(const Tamborel::Table::TablePlanetData& planet) {
    size_t most = 0;
    const auto* difficulty = Tamborel::Table::TableAccess::GetTablePlanetDftData(planet.planetDifficulty());
    if (!difficulty) return 0;
    for (const std::string& key : difficulty->waveGroups()) {
      if (const auto* wave = Tamborel::Table::TableAccess::GetTablePlanetWaveData(key))
        most = std::max(most, wave->monsters().size());
    }
    return most;
  }
};

TEST_F(MapContentTest, EveryShippedMapHasWhatABattleNeedsAndAgreesWithItsNavMeshes) {
  const auto* planets = Tamborel::Table::TableAccess::GetTablePlanetDictionary();
  ASSERT_TRUE(planets);
  // The ground's tile set of each planet number, and each map's look, to compare across maps.
  std::map<int, std::set<std::string>> groundSets;
  std::set<std::string> looks;
  for (const auto& [key, planet] : *planets) {
    SCOPED_TRACE(planet.prefab());
    PlanetMap* map = Instantiate(planet.prefab());
    ASSERT_NE(map, nullptr) << "the template builds a PlanetMap";
    const auto tiled = engine::Resources::Load<engine::TiledMap>("Map/Planet/" + planet.prefab());
    ASSERT_TRUE(tiled);

    ASSERT_FALSE(map->PlayerSpawnPos().empty());
    EXPECT_GE(map->WaveSpawnPos().size(), MonsterGroups(planet)) << "a spawn point for every monster group";
    engine::Tilemap* range = map->RangeTileMap();
    ASSERT_NE(range, nullptr);
    EXPECT_GT(range->tileCount(), 0);
    for (const engine::Vector3 spawn : map->PlayerSpawnPos())
      EXPECT_TRUE(map->IsRange({spawn.x, spawn.y})) << "the squad lands inside the placement range";

    // The navigation meshes cover exactly the map's ground, and every point of the map is reachable.
    const engine::TiledLayer* ground = tiled->FindLayer("Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(std::count(ground->gids.begin(), ground->gids.end(), 0u), 0) << "the ground has no holes";
    for (const std::string suffix : {"", "_air"}) {
      const auto source =
          engine::Resources::Load<engine::TextAsset>("Map/NavMesh/" + planet.prefab() + suffix);
      ASSERT_TRUE(source);
      const auto json = nlohmann::json::parse(source->text());
      float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
      for (const auto& polygon : json["polygons"]) {
        for (const auto& p : polygon["outer"]) {
          minX = std::min(minX, p[0].get<float>());
          maxX = std::max(maxX, p[0].get<float>());
          minY = std::min(minY, p[1].get<float>());
          maxY = std::max(maxY, p[1].get<float>());
        }
      }
      const engine::Vector3 topLeft = tiled->PixelToWorld(0, 0);
      const engine::Vector3 bottomRight =
          tiled->PixelToWorld(static_cast<float>(tiled->width() * tiled->tileWidth()),
                              static_cast<float>(tiled->height() * tiled->tileHeight()));
      EXPECT_EQ(engine::Vector3(minX, maxY, 0), topLeft) << suffix;
      EXPECT_EQ(engine::Vector3(maxX, minY, 0), bottomRight) << suffix;

      engine::NavMeshDataInstance instance =
          engine::NavMesh::AddNavMeshData(engine::NavMeshData::FromJson(source->text()));
      std::vector<engine::Vector3> points = map->PlayerSpawnPos();
      points.insert(points.end(), map->WaveSpawnPos().begin(), map->WaveSpawnPos().end());
      for (const engine::Vector3Int cell : range->GetUsedCells())
        points.push_back(range->GetCellCenterWorld(cell));
      for (const engine::Vector3 point : points) {
        engine::NavMeshHit hit;
        EXPECT_TRUE(engine::NavMesh::SamplePosition(point, hit, 0.6f, engine::NavMesh::AllAreas))
            << suffix << " (" << point.x << ", " << point.y << ")";
      }
      instance.Remove();
    }

    ASSERT_FALSE(tiled->tilesets().empty());
    groundSets[planet.category()].insert(tiled->tilesets().front().name);
    std::string look;
    for (const engine::Vector3Int cell : range->GetUsedCells())
      look += std::to_string(cell.x) + "," + std::to_string(cell.y) + ";";
    for (const engine::Vector3 spawn : map->WaveSpawnPos())
      look += std::to_string(spawn.x) + "," + std::to_string(spawn.y) + ";";
    looks.insert(tiled->tilesets().front().name + "|" + look);
    engine::Object::DestroyImmediate(&map->gameObject());
  }
  // One ground per world, another for each world.
  std::set<std::string> worlds;
  for (const auto& [category, sets] : groundSets) {
    EXPECT_EQ(sets.size(), 1u) << "planet " << category;
    worlds.insert(sets.begin(), sets.end());
  }
  EXPECT_EQ(worlds.size(), groundSets.size());
  EXPECT_EQ(looks.size(), planets->size()) << "no two stages share a layout";
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The placement range of a real map: where a dragged unit may stand, the tint it shows, and where a
// unit let go outside it is put back.
TEST_F(MapContentTest, PlacementRangeTintsAndSnapsBack) {
  PlanetMap* map = Instantiate("Map100");
  ASSERT_NE(map, nullptr);
  engine::Tilemap* range = map->RangeTileMap();
  ASSERT_NE(range, nullptr);
  const engine::Vector3 inside = map->PlayerSpawnPos().front();
  const engine::Vector3 outside{inside.x, inside.y + 6.0f, 0.0f};
  const engine::Color green(0, 1, 0, 1), red(1, 0, 0, 1);
  const struct {
    bool range;
    engine::Vector3 pos;
    bool inRange;
    engine::Color tint;
  } cases[] = {
      {true, inside, true, green},
      {true, outside, false, red},
      {false, outside, false, engine::Color::white()},
      {false, inside, true, engine::Color::white()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(map->SetRange(c.range, c.pos), c.inRange);
    EXPECT_EQ(range->color(), c.tint);
  }
  const engine::Vector3 snapped = map->GetNearestTilePosition(outside);
  EXPECT_TRUE(map->IsRange({snapped.x, snapped.y - 0.01f})) << "on the range's edge";
  EXPECT_FLOAT_EQ(snapped.x, outside.x);
  EXPECT_EQ(snapped.z, 0.0f);
  EXPECT_EQ(map->GetNearestTilePosition(inside), engine::Vector3(inside.x, inside.y, 0));
}

// The shipped waves let the artifact choice happen: some difficulty has a boss wave before its last,
// with an artifact group to choose from; and the tutorial's own wave exists.
TEST_F(MapContentTest, TheShippedWavesOfferAnArtifactChoice) {
  const auto* difficulties = Tamborel::Table::TableAccess::GetTablePlanetDftDictionary();
  ASSERT_TRUE(difficulties);
  bool offered = false;
  for (const auto& [key, difficulty] : *difficulties) {
    const auto& waves = difficulty.waveGroups();
    for (size_t i = 0; i + 1 < waves.size(); ++i) {
      const auto* wave = Tamborel::Table::TableAccess::GetTablePlanetWaveData(waves[i]);
      const auto* group = Tamborel::Table::TableAccess::GetTableArtifactGroupData(difficulty.artifactGroup());
      if (wave && wave->isBoss() && group && group->artifactList().size() >= 2) offered = true;
    }
  }
  EXPECT_TRUE(offered);
  EXPECT_NE(Tamborel::Table::TableAccess::GetTablePlanetWaveData("WaveTuto1005"), nullptr);
}

}  // namespace
