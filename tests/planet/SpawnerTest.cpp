// The pooled spawner of the wave loop and of spawn skills, in a planet scope on the tutorial's shipped
// map: where a direct spawn puts its monsters, and a group whose spawnCnt is 0. The spawners that stand
// on a map: buildings placed on the walkable mesh, clear of each other, and an object left by chance.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "actors/BaseBuildingView.h"
#include "actors/IActorView.h"
#include "actors/IActorViewModel.h"
#include "actors/MonsterFactory.h"
#include "app/Pool.h"
#include "app/PoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/RenderResources.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"
#include "planet/BaseObjView.h"
#include "planet/BattleTemplates.h"
#include "planet/BuildingSpawner.h"
#include "planet/MonsterSpawner.h"
#include "planet/ObjViewModelFactory.h"
#include "planet/PlacedSpawners.h"
#include "planet/PlanetMapTemplates.h"
#include "tables/TableSpawnGroupData.h"
#include "tables/generated/TableAccess_TableSpawnGroup.h"
#include "tests/actors/ActorTestSupport.h"
#include "tests/actors/BattleField.h"
#include "tests/planet/PlanetTestSupport.h"

namespace {

class SpawnerTest : public actorstest::ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    planettest::RegisterShippedBattle();
  }
  void TearDown() override {
    if (spawner) spawner->Dispose();
    navMesh.Remove();
    container.reset();
    engine::Templates::Clear();
    ActorTest::TearDown();
  }

  // The planet scope on the shipped map and its navigation mesh, and a spawner from the pool at `at`.
  void Start(engine::Vector3 at) {
    const auto mesh = engine::Resources::Load<engine::TextAsset>("Map/NavMesh/Map000");
    ASSERT_TRUE(mesh);
    navMesh = engine::NavMesh::AddNavMeshData(engine::NavMeshData::FromJson(mesh->text()));
    field.Create({20.0f, 28.0f}, "Map/Planet/Map000");
    engine::ContainerBuilder builder;
    field.Register(builder);
    container = builder.Build();
    field.unitManager->Initialize(*container);
    spawner = PoolManager::ObjPool()->Get<TriggerSpawner>("TriggerSpawner", at);
    ASSERT_NE(spawner, nullptr);
    spawner->Initialize(container->Handle());
  }

  std::vector<engine::Vector2> LivePositions() const {
    std::vector<engine::Vector2> out;
    for (const ActorViewRef& view : spawner->Factory()->ActorViews()) {
      if (const IActorView* live = view.get()) out.push_back(live->ActorViewModel()->Position());
    }
    return out;
  }

  actorstest::BattleField field;
  std::unique_ptr<engine::Container> container;
  engine::NavMeshDataInstance navMesh;
  TriggerSpawner* spawner = nullptr;
};

// A direct spawn: a group of one-at-a-time monsters lands anywhere on the circle; a batch stands
// evenly round it, the first at the top. (The factory puts each within half a unit of the point.)
TEST_F(SpawnerTest, DirectSpawnPlacesTheGroupOnItsCircle) {
  const engine::Vector3 at{0.0f, 2.0f, 0.0f};
  Start(at);
  const float radius = 4.0f;
  constexpr float kJitter = 0.71f;
  const int count = spawner->SetSpawnGroup("SpawnGroup0003", radius);  // spawnCnt 1
  ASSERT_GT(count, 1);
  spawner->StartSpawn().Forget();
  RunFrames(1);
  std::vector<engine::Vector2> placed = LivePositions();
  ASSERT_EQ(placed.size(), 1u) << "one at a time, at the group's interval";
  EXPECT_NEAR(std::hypot(placed[0].x - at.x, placed[0].y - at.y), radius, kJitter);
  // The rest follow at the interval (10 s each), each on the circle too.
  RunUntil([&] { return static_cast<int>(LivePositions().size()) == count; }, 60 * 10 * count + 60);
  for (const engine::Vector2 p : LivePositions())
    EXPECT_NEAR(std::hypot(p.x - at.x, p.y - at.y), radius, kJitter);

  spawner->Dispose();
  spawner->Initialize(container->Handle());
  const int batch = spawner->SetSpawnGroup("SpawnGroup0001", radius);  // spawnCnt 3
  ASSERT_GE(batch, 3);
  spawner->StartSpawn().Forget();
  RunFrames(1);
  placed = LivePositions();
  ASSERT_EQ(placed.size(), 3u) << "the first batch";
  EXPECT_NEAR(placed[0].x, at.x, 0.5f);
  EXPECT_NEAR(placed[0].y, at.y + radius, 0.5f) << "the first at 90 degrees";
  // The other two at 210 and 330 degrees.
  EXPECT_NEAR(placed[1].y, at.y - radius * 0.5f, 0.5f);
  EXPECT_NEAR(placed[2].y, at.y - radius * 0.5f, 0.5f);
  EXPECT_NEAR(placed[1].x + placed[2].x, 2.0f * at.x, 1.0f);
}

// A group whose spawnCnt is 0 comes out whole: released at once from the preview, so the wave can
// end, and created at once by a direct spawn.
TEST_F(SpawnerTest, AGroupWithoutABatchSizeComesOutWhole) {
  // The shipped content with the first group's batch size set to 0.
  const std::filesystem::path copy = tempDir() / "content";
  std::filesystem::copy(engine::Resources::Root(), copy, std::filesystem::copy_options::recursive);
  {
    std::ifstream in(copy / "TableSpawnGroup.json");
    nlohmann::ordered_json table = nlohmann::ordered_json::parse(in);
    table["_tableDatas"]["values"][0]["_spawnCnt"] = 0;
    std::ofstream(copy / "TableSpawnGroup.json") << table.dump();
  }
  engine::Resources::SetRoot(copy);
  Tamborel::Table::TableCache::ResetAll();
  ASSERT_EQ(Tamborel::Table::TableAccess::GetTableSpawnGroupData("SpawnGroup0001")->spawnCnt(), 0);

  Start({0.0f, 3.0f, 0.0f});
  const int count = spawner->SetSpawnGroup("SpawnGroup0001", 2.0f);
  ASSERT_GT(count, 0);
  spawner->SpawnViewModel();
  EXPECT_EQ(spawner->SpawnCnt().Value(), count) << "the preview waits";
  bool released = false;
  [](TriggerSpawner& s, bool& done) -> engine::Task<> {
    co_await s.StartWaitSpawn();
    done = true;
  }(*spawner, released)
                                           .Forget();
  RunFrames(1);
  EXPECT_EQ(spawner->Factory()->WaitViewModel().Count(), 0) << "none left waiting";
  EXPECT_EQ(static_cast<int>(LivePositions().size()), count);
  RunUntil([&] { return released; }, 60 * 5);
  EXPECT_TRUE(released);

  spawner->Dispose();
  spawner->Initialize(container->Handle());
  spawner->SetSpawnGroup("SpawnGroup0001", 2.0f);
  spawner->StartSpawn().Forget();
  RunFrames(1);
  EXPECT_EQ(static_cast<int>(LivePositions().size()), count) << "a direct spawn creates them all";
}

// A building pack finds its places over frames, never more than the frame's share of candidates at a
// time: a pack that fits stands at once, one whose radius leaves room for fewer stands with those
// (reported), and a spawner off the mesh raises nothing (reported).
TEST_F(SpawnerTest, ABuildingPackStandsWhereItFitsAndSearchesOverFrames) {
  const struct {
    engine::Vector3 at;
    float radius;
    size_t raised;
    int minFrames;
    engine::LogType report;
    const char* message;
  } cases[] = {
      {{0.0f, 4.0f, 0.0f}, 7.0f, 3, 0, engine::LogType::Log, ""},
      // Within 1 unit of the centre no two buildings are 4 apart: every search for 3 or 2 fails.
      {{0.0f, 4.0f, 0.0f}, 3.0f, 1, 100, engine::LogType::Warning, "room for 1 of 3 buildings only"},
      {{40.0f, 40.0f, 0.0f},
       3.0f,
       0,
       100,
       engine::LogType::Error,
       "no place for its buildings within radius 3 "},
  };
  Start({0.0f, 0.0f, 0.0f});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    ClearLog();
    auto* hives = engine::GameObject::Create("HiveNest")->AddComponent<BuildingSpawner>();
    hives->transform().SetPosition(c.at);
    hives->SetRadius(c.radius);
    hives->Initialize(container->Handle());
    hives->SetSpawnGroup("SpawnGroupHive0001", hives->Radius());
    bool done = false;
    [](BuildingSpawner& spawner, bool& finished) -> engine::Task<> {
      co_await spawner.StartSpawn();
      finished = true;
    }(*hives, done)
                                                        .Forget();
    int frames = 0;
    while (!done && frames < 2000) {
      RunFrames(1);
      ++frames;
    }
    ASSERT_TRUE(done);
    EXPECT_GE(frames, c.minFrames) << "the search is spread over frames";
    ASSERT_EQ(hives->Buildings().size(), c.raised);
    for (size_t i = 0; i < hives->BuildPos().size(); ++i) {
      EXPECT_LE((hives->BuildPos()[i] - engine::Vector2{c.at.x, c.at.y}).magnitude(), c.radius);
      for (size_t j = 0; j < i; ++j)
        EXPECT_GE((hives->BuildPos()[i] - hives->BuildPos()[j]).magnitude(),
                  2.0f * BuildingSpawner::kBuildingRadius);
    }
    if (c.report != engine::LogType::Log) EXPECT_TRUE(Logged(c.report, c.message));
    ClearLog();
    // The dead count counts dead buildings only.
    if (!hives->Buildings().empty()) {
      EXPECT_EQ(hives->DeadCnt(), 0);
      hives->Buildings().front()->ActorViewModel()->Damage(1000000);
      RunFrames(2);
      EXPECT_EQ(hives->DeadCnt(), 1);
      EXPECT_EQ(hives->SpawnCnt().Value(), 0);
    }
    hives->Dispose();
    EXPECT_EQ(PoolManager::BuildingPool()->ActiveCount(), 0u) << "the buildings went back to the pool";
    engine::Object::Destroy(&hives->gameObject());
  }
}

// An object spawner's level is its chance in percent: 0 never leaves an object, 100 always does.
TEST_F(SpawnerTest, AnObjectSpawnersChanceIsItsLevel) {
  Start({0.0f, 0.0f, 0.0f});
  auto* factory = container->TryResolve<ObjViewModelFactory>();
  ASSERT_NE(factory, nullptr);
  constexpr int kStarts = 40;
  for (const auto& [lv, drops] : {std::pair{0, 0}, std::pair{100, kStarts}}) {
    auto* cache = engine::GameObject::Create("SupplyCache")->AddComponent<TriggerObjSpawner>();
    cache->transform().SetPosition({1.0f, 2.0f, 0.0f});
    cache->SetLv(lv);
    cache->Initialize(container->Handle());
    EXPECT_EQ(cache->SetSpawnGroup("CapsuleGroup0003", 0.0f), 1);
    const size_t before = factory->ObjViews().size();
    for (int i = 0; i < kStarts; ++i) cache->StartSpawn().Forget();
    EXPECT_EQ(factory->ObjViews().size() - before, static_cast<size_t>(drops)) << "lv " << lv;
    if (drops > 0)
      EXPECT_EQ(factory->ObjViews().back()->transform().position(), engine::Vector3(1.0f, 2.0f, 0.0f));
    engine::Object::Destroy(&cache->gameObject());
  }
  factory->Dispose();
}

}  // namespace
