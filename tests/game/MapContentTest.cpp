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
#include "engine/physics/Collider2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/render/TiledMap.h"
#include "engine/render/Tilemap.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"
#include "game/scenes/GameScenes.h"
#include "planet/BaseSpawner.h"
#include "planet/EventTriggers.h"
#include "planet/PlanetMap.h"
#include "planet/PlanetMapObjects.h"
#include "planet/PlanetMapTemplates.h"
#include "tables/TableArtifactGroupData.h"
#include "tables/TableLocalizeData.h"
#include "tables/TablePlanetData.h"
#include "tables/TablePlanetDftData.h"
#include "tables/TablePlanetWaveData.h"
#include "tables/TableSpawnGroupData.h"
#include "tables/TableSpawnPackData.h"
#include "tables/generated/TableAccess_TableArtifactGroup.h"
#include "tables/generated/TableAccess_TableBuilding.h"
#include "tables/generated/TableAccess_TableCapsuleGroup.h"
#include "tables/generated/TableAccess_TableLocalize.h"
#include "tables/generated/TableAccess_TablePlanet.h"
#include "tables/generated/TableAccess_TablePlanetDft.h"
#include "tables/generated/TableAccess_TablePlanetEvent.h"
#include "tables/generated/TableAccess_TablePlanetWave.h"
#include "tables/generated/TableAccess_TableSpawnGroup.h"
#include "tables/generated/TableAccess_TableSpawnPack.h"
#include "tests/support/EngineTest.h"

namespace {

// Checks map content from several sides at once: the planet rows choose a prefab, the template
// builds its PlanetMap, and the result is compared with the Tiled file, the navigation JSON and
// the other tables. SetUp registers the content loaders and the map templates before a test loads
// anything, and TearDown clears the templates again. Two tests walk the whole planet table, one
// uses a single real map and one only reads wave rows. The last feeds small maps written in the
// test straight to PlanetMapObjects. Tests that build maps in a loop destroy each one before
// building the next.
class MapContentTest : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    wv::scenes::RegisterContentLoaders();
    RegisterPlanetMapTemplates();
  }
  void TearDown() override {
    // The reverse of SetUp's order: the templates are dropped while the engine fixture is still
    // up.
    engine::Templates::Clear();
    EngineTest::TearDown();
  }

  // Gives null when the template does not load, so callers assert on the result before using it.
  // The map is built at the origin, which lets its positions be compared directly with the world
  // coordinates the Tiled file gives. The instance stays alive until the caller destroys its game
  // object.
  PlanetMap* Instantiate(const std::string& prefab) {
    const auto mapTemplate = engine::Resources::Load<engine::GameObjectTemplate>("Map/Planet/" + prefab);
    if (!mapTemplate) return nullptr;
    return engine::Templates::Instantiate(*mapTemplate, engine::Vector3{0, 0, 0})->GetComponent<PlanetMap>();
  }

  // The longest monsters list of the waves the planet's difficulty plays.
  static size_t MonsterGroups(const Tamborel::Table::TablePlanetData& planet) {
    // The maximum over the waves, not their sum: lists of 2, 4 and 3 entries give 4, so the map
    // must have at least four wave spawn points. A planet without a difficulty row gives 0, and a
    // wave key without a row is skipped.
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
    // A failed ASSERT leaves the whole test, so the planets after this one are not checked; a
    // failed EXPECT only records and goes on. The ASSERTs here guard pointers and lists that the
    // next lines use.
    ASSERT_NE(map, nullptr) << "the template builds a PlanetMap";
    // The same path as the template's, loaded as the plain Tiled map, so that the built map can be
    // held against its source.
    const auto tiled = engine::Resources::Load<engine::TiledMap>("Map/Planet/" + planet.prefab());
    ASSERT_TRUE(tiled);

    // An empty list would let the placement check below pass without testing a single point.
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
    // In Tiled a gid of 0 means an empty cell, so one zero is one hole in the ground.
    EXPECT_EQ(std::count(ground->gids.begin(), ground->gids.end(), 0u), 0) << "the ground has no holes";
    // Each map has two meshes: Map100 is checked against "Map100" and then "Map100_air".
    for (const std::string suffix : {"", "_air"}) {
      const auto source =
          engine::Resources::Load<engine::TextAsset>("Map/NavMesh/" + planet.prefab() + suffix);
      ASSERT_TRUE(source);
      const auto json = nlohmann::json::parse(source->text());
      // The bounds start inside out, so the first point replaces all four. With no polygon they
      // keep these values and the corner checks fail. Outer rings are enough, since a hole lies
      // within its ring and cannot widen the box.
      float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
      for (const auto& polygon : json["polygons"]) {
        for (const auto& p : polygon["outer"]) {
          minX = std::min(minX, p[0].get<float>());
          maxX = std::max(maxX, p[0].get<float>());
          minY = std::min(minY, p[1].get<float>());
          maxY = std::max(maxY, p[1].get<float>());
        }
      }
      // Pixel y grows downwards and world y upwards, so pixel (0, 0) pairs the smallest x with the
      // largest y. A map of 4 x 4 cells of 32 pixels runs from (-2, 2) at pixel (0, 0) to (2, -2)
      // at pixel (128, 128).
      const engine::Vector3 topLeft = tiled->PixelToWorld(0, 0);
      const engine::Vector3 bottomRight =
          tiled->PixelToWorld(static_cast<float>(tiled->width() * tiled->tileWidth()),
                              static_cast<float>(tiled->height() * tiled->tileHeight()));
      EXPECT_EQ(engine::Vector3(minX, maxY, 0), topLeft) << suffix;
      EXPECT_EQ(engine::Vector3(maxX, minY, 0), bottomRight) << suffix;

      // Added to the navigation data that SamplePosition searches, and taken out by Remove below.
      // Only EXPECTs stand between the two, so a failed check cannot skip the removal.
      engine::NavMeshDataInstance instance =
          engine::NavMesh::AddNavMeshData(engine::NavMeshData::FromJson(source->text()));
      std::vector<engine::Vector3> points = map->PlayerSpawnPos();
      // Begin and end come from two separate calls, which is valid only while WaveSpawnPos returns
      // a reference to one vector and not a copy.
      points.insert(points.end(), map->WaveSpawnPos().begin(), map->WaveSpawnPos().end());
      for (const engine::Vector3Int cell : range->GetUsedCells())
        points.push_back(range->GetCellCenterWorld(cell));
      for (const engine::Vector3 point : points) {
        engine::NavMeshHit hit;
        // Reachable here means that the mesh is found within 0.6 units of the point; no path
        // between points is computed.
        EXPECT_TRUE(engine::NavMesh::SamplePosition(point, hit, 0.6f, engine::NavMesh::AllAreas))
            << suffix << " (" << point.x << ", " << point.y << ")";
      }
      // Without this the ground mesh would still answer the samples meant for the air mesh.
      instance.Remove();
    }

    ASSERT_FALSE(tiled->tilesets().empty());
    // The first tile set stands for the map's ground. Equal names collapse in the set, so a planet
    // number whose maps agree ends with exactly one entry.
    groundSets[planet.category()].insert(tiled->tilesets().front().name);
    // A text key of the layout: the range cells (0,1) and (1,1) with a wave spawn at (2, 3) give
    // "0,1;1,1;2.000000,3.000000;". The tile set's name goes in front, so the same layout on
    // another ground counts as a different look.
    std::string look;
    for (const engine::Vector3Int cell : range->GetUsedCells())
      look += std::to_string(cell.x) + "," + std::to_string(cell.y) + ";";
    for (const engine::Vector3 spawn : map->WaveSpawnPos())
      look += std::to_string(spawn.x) + "," + std::to_string(spawn.y) + ";";
    looks.insert(tiled->tilesets().front().name + "|" + look);
    // Last in the pass, because the look above is still read from the map and its range.
    engine::Object::DestroyImmediate(&map->gameObject());
  }
  // One ground per world, another for each world.
  std::set<std::string> worlds;
  for (const auto& [category, sets] : groundSets) {
    EXPECT_EQ(sets.size(), 1u) << "planet " << category;
    worlds.insert(sets.begin(), sets.end());
  }
  // Fewer names than planet numbers means that two worlds share a ground: the grounds A, B and A
  // leave 2 names for 3 numbers.
  EXPECT_EQ(worlds.size(), groundSets.size());
  // Counted against the table's rows, not its prefabs, so two rows naming one prefab fail here as
  // well.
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
  // Relies on Map100's range ending less than 6 units above its first player spawn; a redrawn map
  // has to keep that or this offset must change.
  const engine::Vector3 outside{inside.x, inside.y + 6.0f, 0.0f};
  const engine::Color green(0, 1, 0, 1), red(1, 0, 0, 1);
  // The returned flag follows the position alone, while the tint also needs the range to be
  // switched on. The order matters: the first white row comes right after the red one and so
  // proves that switching off resets the tint.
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
  // The snapped point lies on the upper edge, as the unit was let go above the range. The probe
  // therefore steps 0.01 down, to be clearly inside a cell.
  EXPECT_TRUE(map->IsRange({snapped.x, snapped.y - 0.01f})) << "on the range's edge";
  EXPECT_FLOAT_EQ(snapped.x, outside.x);
  EXPECT_EQ(snapped.z, 0.0f);
  // A position already in the range comes back unmoved.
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
    // Stops before the last wave: five waves check indices 0 to 3. Adding to i instead of
    // subtracting from the size keeps an empty list from wrapping the unsigned count.
    for (size_t i = 0; i + 1 < waves.size(); ++i) {
      const auto* wave = Tamborel::Table::TableAccess::GetTablePlanetWaveData(waves[i]);
      const auto* group = Tamborel::Table::TableAccess::GetTableArtifactGroupData(difficulty.artifactGroup());
      // One match in any difficulty is enough. The group needs two artifacts or more, since a
      // single one leaves nothing to choose.
      if (wave && wave->isBoss() && group && group->artifactList().size() >= 2) offered = true;
    }
  }
  EXPECT_TRUE(offered);
  EXPECT_NE(Tamborel::Table::TableAccess::GetTablePlanetWaveData("WaveTuto1005"), nullptr);
}

// What the shipped maps place besides their battle: every trigger and placed spawner is built, names
// rows that exist and texts in both languages; the tutorial map and one other carry a trigger of each
// kind a designer places, some map has placed buildings, and no map has a conquest zone (nothing arms
// one yet).
TEST_F(MapContentTest, TheShippedMapsTriggersAndSpawnersNameWhatExists) {
  using namespace Tamborel::Table;
  // Matched exactly against the object's type in the Tiled file. Objects of a type in neither set
  // are skipped, so a new trigger or spawner class must be added here, or the counts compared with
  // the built map will differ.
  const std::set<std::string> triggerKinds = {
      "CapsuleEventTrigger",      "SpawnEventTrigger",  "PlanetEventTrigger",
      "PlanetTargetTrigger",      "TalkEventTrigger",   "ToastMessageEventTrigger",
      "TutorialStepEventTrigger", "CameraEventTrigger", "ConquestEventTrigger"};
  const std::set<std::string> spawnerKinds = {"BuildingSpawner", "FixedSpawner", "FlexibleSpawner",
                                              "TriggerObjSpawner"};
  std::map<std::string, std::set<std::string>> kindsOf;
  std::set<std::string> seen;
  for (const auto& [key, planet] : *TableAccess::GetTablePlanetDictionary()) {
    // Several rows may name the same prefab; its file is examined once.
    if (!seen.insert(planet.prefab()).second) continue;
    SCOPED_TRACE(planet.prefab());
    const auto tiled = engine::Resources::Load<engine::TiledMap>("Map/Planet/" + planet.prefab());
    ASSERT_TRUE(tiled);
    size_t triggers = 0, spawners = 0;
    for (const engine::TiledLayer& layer : tiled->layers()) {
      for (const engine::TiledObject& object : layer.objects) {
        const bool trigger = triggerKinds.count(object.type) > 0;
        if (!trigger && spawnerKinds.count(object.type) == 0) continue;
        SCOPED_TRACE(object.name);
        (trigger ? triggers : spawners) += 1;
        kindsOf[planet.prefab()].insert(object.type);
        const engine::TiledProperties& p = object.properties;
        // Keys are checked only where they are present. An object lacking a field it needs is not
        // built, which shows in the counts further down.
        if (p.Find("capsuleKey"))
          EXPECT_NE(TableAccess::GetTableCapsuleGroupData(p.GetString("capsuleKey")), nullptr);
        if (p.Find("eventKey"))
          EXPECT_NE(TableAccess::GetTablePlanetEventData(p.GetString("eventKey")), nullptr);
        if (p.Find("messageKey")) {
          const TableLocalizeData* text = TableAccess::GetTableLocalizeData(p.GetString("messageKey"));
          ASSERT_NE(text, nullptr);
          EXPECT_FALSE(text->ko().empty() || text->en().empty());
        }
        if (p.Find("spawnGroupKey")) {
          const TableSpawnGroupData* group =
              TableAccess::GetTableSpawnGroupData(p.GetString("spawnGroupKey"));
          ASSERT_NE(group, nullptr);
          // A building spawner's packs hold buildings.
          for (const std::string& pack : group->groups()) {
            const TableSpawnPackData* row = TableAccess::GetTableSpawnPackData(pack);
            ASSERT_NE(row, nullptr) << pack;
            // Every spawner's packs must exist, but only a building spawner's keys are looked up
            // in the building table.
            if (object.type != "BuildingSpawner") continue;
            for (const std::string& building : row->keyList())
              EXPECT_NE(TableAccess::GetTableBuildingData(building), nullptr) << building;
          }
        }
      }
    }
    PlanetMap* map = Instantiate(planet.prefab());
    ASSERT_NE(map, nullptr);
    // Built triggers are spread over two lists, so their sum is compared with the objects counted
    // in the file. An object left out while building makes the two differ.
    EXPECT_EQ(map->EventTriggers().size() + map->TargetTriggers().size(), triggers)
        << "every trigger is built";
    EXPECT_EQ(map->PlacedSpawners().size(), spawners);
    engine::Object::DestroyImmediate(&map->gameObject());
  }
  // The tutorial's own steps are placed by the tutorial's battle; every other kind stands on the
  // tutorial map and the first easy map.
  std::set<std::string> placed = triggerKinds;
  placed.erase("TutorialStepEventTrigger");
  // Taken out of this copy only: triggerKinds keeps the class, so that a conquest zone on a map is
  // still recorded and caught below.
  placed.erase("ConquestEventTrigger");
  for (const char* map : {"Map000", "Map100"}) {
    // A map the table does not name gets an empty set from operator[] and fails for each kind.
    for (const std::string& kind : placed) EXPECT_EQ(kindsOf[map].count(kind), 1u) << map << " " << kind;
  }
  bool buildings = false;
  for (const auto& [map, kinds] : kindsOf) {
    EXPECT_EQ(kinds.count("ConquestEventTrigger"), 0u) << map;
    buildings = buildings || kinds.count("BuildingSpawner") > 0;
  }
  EXPECT_TRUE(buildings);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// A map object of a trigger or spawner class whose fields are missing or wrong is reported with its
// file and object and left out; the good ones are built with their areas.
TEST_F(MapContentTest, AMapObjectWithBadFieldsIsReportedAndLeftOut) {
  const struct {
    const char* object;  // the object's JSON, id 2 onwards; object 1 is a point
    const char* report;  // empty: built, with its area covering `inside` and not `outside`
    // World units. The triangle case has its corners at (0, 0), (2, 0) and (0, -2). Its outside
    // point (1.5, -1.5) is within the bounding box but beyond the slanted side, so an area built
    // as a box would fail.
    engine::Vector2 inside{}, outside{};
  } cases[] = {
      {R"("type":"ToastMessageEventTrigger","x":0,"y":0,"width":32,"height":32)",
       "the object 2 \"Bad\" (ToastMessageEventTrigger) needs the property \"messageKey\""},
      {R"("type":"PlanetTargetTrigger","x":0,"y":0,"width":32,"height":32,
          "properties":[{"name":"index","type":"string","value":"two"}])",
       "has \"two\" for its property \"index\", which must be a whole number"},
      {R"("type":"CapsuleEventTrigger","x":0,"y":0,"width":32,"height":32,
          "properties":[{"name":"capsuleKey","value":"CapsuleGroup0003"},{"name":"pos","type":"object","value":99}])",
       "points its property \"pos\" at no object of the map (\"99\")"},
      {R"("type":"SpawnEventTrigger","point":true,"x":0,"y":0,
          "properties":[{"name":"spawnGroupKey","value":"SpawnGroup0001"}])",
       "has no area"},
      {R"("type":"ToastMessageEventTrigger","x":0,"y":0,"width":32,"height":32,
          "properties":[{"name":"messageKey","value":"MapToast000"},{"name":"isLoop","type":"string","value":"yes"}])",
       "which must be true or false"},
      {R"("type":"BuildingSpawner","point":true,"x":0,"y":0,
          "properties":[{"name":"spawnGroupKey","value":"SpawnGroupHive0001"},{"name":"radius","type":"float","value":-1}])",
       "has a negative radius"},
      {R"("type":"TalkEventTrigger","x":64,"y":64,"polygon":[{"x":0,"y":0},{"x":64,"y":0},{"x":0,"y":64}],
          "properties":[{"name":"messageKey","value":"MapTalk000"},{"name":"isLoop","type":"bool","value":true}])",
       "",
       {0.4f, -0.4f},
       {1.5f, -1.5f}},
      {R"("type":"CapsuleEventTrigger","x":0,"y":0,"width":64,"height":32,
          "properties":[{"name":"capsuleKey","value":"CapsuleGroup0003"},{"name":"pos","type":"object","value":1}])",
       "",
       {-1.0f, 1.5f},
       {0.5f, 1.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object);
    ClearLog();
    // Object 2 is left open after its name; the case's fields and the closing brackets complete
    // it. Object 1 is the point that a "pos" of 1 refers to, while 99 matches no id.
    const std::string text = std::string(R"({"type":"map","orientation":"orthogonal","width":4,"height":4,
        "tilewidth":32,"tileheight":32,"infinite":false,"tilesets":[],"layers":[{"type":"objectgroup",
        "name":"Events","objects":[{"id":1,"name":"Spot","point":true,"x":96,"y":96},{"id":2,"name":"Bad",)") +
                             c.object + "}]}]}";
    std::string error;
    const auto tiled = engine::TiledMap::Parse(text, "Bad.tmj", engine::Resources::Root(), error);
    // The faulty fields are still valid JSON, so parsing must succeed; the reports come from
    // adding the objects.
    ASSERT_TRUE(tiled) << error;
    engine::GameObject* root = engine::GameObject::Create("Map");
    auto* map = root->AddComponent<PlanetMap>();
    PlanetMapObjects objects(*root, *tiled, "Map/Planet/Bad", *map);
    for (const engine::TiledObject& object : tiled->layers().front().objects) objects.Add(object);
    // All three lists are summed, because the cases include event triggers, a target trigger and a
    // spawner. Object 1 has no type and adds nothing.
    const size_t built =
        map->EventTriggers().size() + map->TargetTriggers().size() + map->PlacedSpawners().size();
    if (*c.report) {
      EXPECT_EQ(built, 0u);
      EXPECT_TRUE(Logged(engine::LogType::Error, "@@ Map/Planet/Bad: "));
      EXPECT_TRUE(Logged(engine::LogType::Error, c.report));
    } else {
      ASSERT_EQ(built, 1u);
      EXPECT_TRUE(Errors().empty()) << Errors().front();
      // Both good cases are event triggers. A good target trigger or spawner added to the table
      // would leave this list empty and need its own lookup.
      const BaseEventTrigger* trigger = map->EventTriggers().front().get();
      const auto* area = trigger->GetComponent<engine::Collider2D>();
      ASSERT_NE(area, nullptr);
      EXPECT_TRUE(area->isTrigger());
      // The area covers the object as drawn (a map of 4 x 4 cells spans -2..2 each way).
      EXPECT_TRUE(area->OverlapPoint(c.inside));
      // The rectangle of 64 x 32 pixels covers x -2 to 0 and y 1 to 2, so (-1, 1.5) is inside and
      // (0.5, 1.5) lies half a unit past its right side.
      EXPECT_FALSE(area->OverlapPoint(c.outside));
    }
    engine::Object::DestroyImmediate(root);
    // The errors a bad case provokes are expected and must not count against the next case or
    // remain after the last.
    ClearLog();
  }
}

}  // namespace
