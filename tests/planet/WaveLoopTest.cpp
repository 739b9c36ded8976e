// The map's wave loop in a planet scope on the tutorial's shipped map, driven frame by frame: its
// phases and their waits, and the planets it cannot play.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "actors/IActorView.h"
#include "actors/IActorViewModel.h"
#include "actors/MonsterFactory.h"
#include "actors/PlayerFactory.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/RenderResources.h"
#include "engine/render/Tilemap.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"
#include "planet/BaseObjView.h"
#include "planet/BattleTemplates.h"
#include "planet/MonsterSpawner.h"
#include "planet/ObjViewModelFactory.h"
#include "planet/PlanetItem.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetMap.h"
#include "planet/PlanetMapTemplates.h"
#include "tables/TablePlanetData.h"
#include "tables/generated/TableAccess_TablePlanet.h"
#include "tests/actors/ActorTestSupport.h"
#include "tests/actors/BattleField.h"
#include "tests/planet/PlanetTestSupport.h"
#include "userdata/UserDataDefault.h"

namespace {

class WaveLoopTest : public actorstest::ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    planettest::RegisterShippedBattle();
    const auto mesh = engine::Resources::Load<engine::TextAsset>("Map/NavMesh/Map000");
    ASSERT_TRUE(mesh);
    navMesh = engine::NavMesh::AddNavMeshData(engine::NavMeshData::FromJson(mesh->text()));
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1.0f);
    if (squad) {
      squad->StopFactory();
      squad->Dispose();
    }
    if (field.map) engine::Object::Destroy(&field.map->gameObject());
    RunFrames(2);
    navMesh.Remove();
    container.reset();
    engine::Templates::Clear();
    ActorTest::TearDown();
  }

  // The planet's scope for the stage row (none: no stage); `mapTemplate` empty gives a map without
  // spawn points.
  void Start(const Tamborel::Table::TablePlanetData* planet,
             const std::string& mapTemplate = "Map/Planet/Map000") {
    field.Create({20.0f, 28.0f}, mapTemplate);
    engine::ContainerBuilder builder;
    if (planet) {
      builder.RegisterInstance(std::make_shared<Tamborel::Table::TablePlanetData>(*planet))
          .As<Tamborel::Table::ITableData>()
          .AsSelf();
    }
    field.Register(builder);
    builder.RegisterInstance(item);
    builder.RegisterInstance(profile);
    squad = std::make_shared<PlayerFactory>(nullptr);
    builder.RegisterInstance(squad);
    container = builder.Build();
    squad->InjectContainer(container->Handle());
    field.unitManager->Initialize(*container);
    field.planetManager->Initialize(*container);
    field.planetManager->PlanetState = PlanetState::Play;
    clear = field.planetManager->OnClearPlanet().Subscribe([this](const std::pair<bool, bool>& r) {
      ended = true;
      success = r.first;
    });
    squad->Create("Unit0001", engine::Vector2{0.0f, -3.0f});
    field.battle.StartPlanet(*container);
    field.map->StartPlanet(*container);
    phases = field.map->OnBattleState().Subscribe(
        [this](const std::pair<PlanetState, bool>& phase) { seen.push_back(phase); });
    field.map->StartGame();
  }

  // The shipped content with `edit` made to each row of one table file, as the content build wrote it.
  void UseContentWith(const std::string& tableFile,
                      const std::function<void(nlohmann::ordered_json&)>& edit) {
    const std::filesystem::path copy = tempDir() / "content";
    std::filesystem::copy(engine::Resources::Root(), copy, std::filesystem::copy_options::recursive);
    {
      std::ifstream in(copy / tableFile);
      nlohmann::ordered_json table = nlohmann::ordered_json::parse(in);
      for (auto& row : table["_tableDatas"]["values"]) edit(row);
      std::ofstream(copy / tableFile) << table.dump();
    }
    engine::Resources::SetRoot(copy);
    Tamborel::Table::TableCache::ResetAll();
    engine::Resources::UnloadUnusedAssets();
  }

  // The wave pay's currency objects on the field.
  int FlyingCost() const {
    int count = 0;
    for (const auto& view : container->TryResolve<ObjViewModelFactory>()->ObjViews()) {
      const IObjViewModel* viewModel = view ? view->ObjViewModel() : nullptr;
      const auto* row = viewModel ? viewModel->TableData() : nullptr;
      if (row && row->Key() == "InGameCost000") ++count;
    }
    return count;
  }

  // Every live monster of the wave dies.
  void KillMonsters() {
    for (const auto& spawner : field.map->Spawners()) {
      if (!spawner || !spawner->Factory()) continue;
      const std::vector<ActorViewRef> live(spawner->Factory()->ActorViews().begin(),
                                           spawner->Factory()->ActorViews().end());
      for (const auto& view : live) {
        if (view) view->ActorViewModel()->Damage(100000);
      }
    }
  }

  static const Tamborel::Table::TablePlanetData* Tutorial() {
    return Tamborel::Table::TableAccess::GetTablePlanetData("Planet0000");
  }

  actorstest::BattleField field;
  std::shared_ptr<PlanetItem> item = std::make_shared<PlanetItem>();
  // A player who has not done the ability guide yet.
  std::shared_ptr<UserDataDefault> profile = std::make_shared<UserDataDefault>();
  std::shared_ptr<PlayerFactory> squad;
  std::unique_ptr<engine::Container> container;
  engine::NavMeshDataInstance navMesh;
  engine::Subscription clear, phases;
  std::vector<std::pair<PlanetState, bool>> seen;
  bool ended = false, success = false;
};

// One wave from its preparation to its pay: the phases in order, the countdown in real time and only
// while the player can act, and the pay in game time after the last monster.
TEST_F(WaveLoopTest, AWaveIsPreparedCountedDownFoughtAndPaid) {
  Start(Tutorial());
  PlanetMap* map = field.map;
  // Five more per wave end, for three wave ends.
  ASSERT_TRUE(field.battle.AddArtifact("Artifact0002"));
  RunFrames(3);
  ASSERT_EQ(map->BattleState(), PlanetState::Create);
  ASSERT_TRUE(map->RangeTileMap()->gameObject().activeSelf()) << "the range shows while the wave is prepared";
  EXPECT_FALSE(map->Spawners().empty());
  EXPECT_GT(map->MonsterCount().Value(), 0) << "the preview counts";

  const float start = map->WaveTimer().Value();
  field.unitManager->SetIsPause(true);
  RunFrames(30);
  EXPECT_EQ(map->WaveTimer().Value(), start) << "no countdown while the units are paused";
  field.unitManager->SetIsPause(false);
  engine::Time::SetTimeScale(0.5f);
  RunFrames(60);
  EXPECT_NEAR(map->WaveTimer().Value(), start - 1.0f, 0.05f) << "a real second, whatever the game speed";

  map->Skip();
  ASSERT_TRUE(RunUntil([&] { return map->BattleState() == PlanetState::Play; }, 10));
  EXPECT_FALSE(map->RangeTileMap()->gameObject().activeSelf());
  EXPECT_FALSE(field.unitManager->IsActive()) << "nobody looks for targets yet";
  ASSERT_TRUE(RunUntil([&] { return field.unitManager->IsActive(); }, 60 * 30))
      << "the first monster entering the map's active area switches the units on";
  ASSERT_TRUE(RunUntil(
      [&] {
        KillMonsters();
        return map->MonsterCount().Value() == 0;
      },
      60 * 60));
  // The waits after the fight run in game time: at speed 0 the pay never comes.
  engine::Time::SetTimeScale(0.0f);
  RunFrames(600);
  EXPECT_EQ(item->Cost().Value(), 0);
  EXPECT_EQ(map->BattleWave().Value(), 0);
  engine::Time::SetTimeScale(1.0f);
  ASSERT_TRUE(RunUntil([&] { return item->Cost().Value() > 0; }, 60 * 6));
  EXPECT_EQ(item->Cost().Value(), 10 + 5) << "the first wave's maxExp and the wave income artifact";
  EXPECT_EQ(field.battle.ArtifactUses("AStat0002"), 2) << "the wave end spent one use";
  EXPECT_EQ(map->BattleWave().Value(), 1);
  RunFrames(3);

  // Prepared (not a boss wave), fought, and the next one prepared.
  const std::vector<std::pair<PlanetState, bool>> expected = {
      {PlanetState::Create, false}, {PlanetState::Play, false}, {PlanetState::Create, false}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(map->BattleState(), PlanetState::Create);
  EXPECT_FALSE(ended);
}

// A map without a player spawn point, or a stage without waves, cannot be played: the planet ends
// (as left) with the reason in the log, and no wave begins.
TEST_F(WaveLoopTest, AnUnplayablePlanetEndsWithAnError) {
  struct Case {
    const char* name;
    std::string mapTemplate;
    bool stage;
    const char* message;
  };
  const Case cases[] = {
      {"NoPlayerSpawn", "", true, "no player spawn point"},
      {"NoWaves", "Map/Planet/Map000", false, "no waves"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ExpectErrors();
    Start(c.stage ? Tutorial() : nullptr, c.mapTemplate);
    ASSERT_TRUE(RunUntil([&] { return ended; }, 120));
    EXPECT_FALSE(success);
    EXPECT_TRUE(field.map->Spawners().empty());
    EXPECT_EQ(field.map->BattleState(), PlanetState::Ready);
    bool reported = false;
    for (const std::string& error : Errors())
      reported = reported || error.find(c.message) != std::string::npos;
    EXPECT_TRUE(reported) << (Errors().empty() ? "no error" : Errors().front());
  }
}

// A wave's pay holds the interest on the currency only once the interest guide is done.
TEST_F(WaveLoopTest, TheInterestIsPaidOnceItsGuideIsDone) {
  for (const bool guideDone : {false, true}) {
    SCOPED_TRACE(guideDone ? "interest guide done" : "interest guide to do");
    TearDown();
    SetUp();
    if (guideDone) profile->CompleteNewGuide(NewGuideType::Intrs);
    Start(Tutorial());
    item->StartPlanet(*container);
    // Enough currency for some interest ("INTRS_DATA": one per 10, at most 5).
    item->AddCost(40);
    const int before = item->Cost().Value();
    const int interest = item->Intrs();
    ASSERT_GT(interest, 0);
    ASSERT_TRUE(RunUntil(
        [&] {
          if (field.map->BattleState() == PlanetState::Create) field.map->Skip();
          KillMonsters();
          return item->Cost().Value() != before;
        },
        60 * 60));
    EXPECT_EQ(item->Cost().Value() - before, 10 + (guideDone ? interest : 0));
  }
}

// A wave's pay flies in from where the last monster fell as that many currency objects, at most 50;
// the whole pay is counted either way.
TEST_F(WaveLoopTest, AWavesPayFliesInAsAtMostFiftyObjects) {
  for (const int maxExp : {10, 120}) {
    SCOPED_TRACE(maxExp);
    TearDown();
    SetUp();
    item = std::make_shared<PlanetItem>();
    UseContentWith("TablePlanetWave.json", [maxExp](nlohmann::ordered_json& row) {
      if (row["_key"] == "Wave0001") row["_maxExp"] = maxExp;
    });
    Start(Tutorial());
    int most = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
          if (field.map->BattleState() == PlanetState::Create) field.map->Skip();
          KillMonsters();
          most = std::max(most, FlyingCost());
          return item->Cost().Value() > 0;
        },
        60 * 60));
    EXPECT_EQ(most, std::min(maxExp, 50));
    EXPECT_EQ(item->Cost().Value(), maxExp);
    ASSERT_TRUE(RunUntil([&] { return FlyingCost() == 0; }, 60 * 3)) << "each goes back to its pool";
  }
}

// The tutorial's own wave replaces the tenth wave of the first stage of planet 1, only there and only
// until the ability guide is done; the countdown keeps the regular wave's time.
TEST_F(WaveLoopTest, TheTutorialWaveReplacesOnlyTheTenthWave) {
  for (const bool guideDone : {false, true}) {
    SCOPED_TRACE(guideDone ? "ability guide done" : "ability guide to do");
    TearDown();
    SetUp();
    // The easy difficulty (the first stage's) plays the first wave ten times.
    UseContentWith("TablePlanetDft.json", [](nlohmann::ordered_json& row) {
      if (row["_key"] == "Dft_Easy") row["_waveGroups"] = std::vector<std::string>(11, "Wave0001");
    });
    if (guideDone) profile->CompleteNewGuide(NewGuideType::Ability);
    Start(Tamborel::Table::TableAccess::GetTablePlanetData("Planet1000"));
    PlanetMap* map = field.map;
    // Each wave as it is prepared: how many groups it brings and its countdown.
    std::vector<std::pair<size_t, float>> prepared;
    ASSERT_TRUE(RunUntil(
        [&] {
          if (map->BattleState() == PlanetState::Create && map->WaveTimer().Value() > 0.0f &&
              prepared.size() == static_cast<size_t>(map->BattleWave().Value())) {
            prepared.emplace_back(map->Spawners().size(), map->WaveTimer().Value());
            map->Skip();
          }
          KillMonsters();
          return map->BattleWave().Value() >= 10;
        },
        60 * 60 * 10));
    ASSERT_GE(prepared.size(), 10u);
    for (size_t wave = 0; wave < 10; ++wave) {
      // Wave0001 brings two groups; the tutorial's wave one.
      EXPECT_EQ(prepared[wave].first, wave == 9 && !guideDone ? 1u : 2u) << "wave " << wave;
      EXPECT_NEAR(prepared[wave].second, 20.0f, 0.1f) << "wave " << wave;
    }
  }
}

}  // namespace
