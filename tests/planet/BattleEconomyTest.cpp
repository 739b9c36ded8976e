// The battle economy on the shipped rows and map, through the planet manager's scope: unit calls from
// the battle screen's button, the merge chain, capacity slots, the squad cells' purchases and selling.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/PlayerFactory.h"
#include "actors/ShooterViewModel.h"
#include "app/PoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/nav/NavMesh.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "planet/PlanetBattle.h"
#include "planet/PlanetItem.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetMap.h"
#include "popups/PlanetStartPopup.h"
#include "popups/PopupManager.h"
#include "popups/PopupTemplates.h"
#include "tables/TablePlanetData.h"
#include "tables/generated/TableAccess_TablePlanet.h"
#include "tests/actors/ActorTestSupport.h"
#include "tests/actors/BattleField.h"
#include "tests/planet/PlanetTestSupport.h"
#include "ui/cells/BattleInfoCell.h"
#include "ui/cells/CellTemplates.h"
#include "ui/cells/DynamicGridLayout.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataPlanet.h"

namespace {

// A new player's first planet (the tutorial's, whose draw rule names Unit0001 then Unit0002) on its
// shipped map, started through its start popup. The squad of a new player picks Unit0001 to Unit0003;
// a test may pick fewer. The battle screen holds only its squad-cell frame.
class BattleEconomyTest : public actorstest::ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    planettest::RegisterShippedBattle();
    RegisterPopupTemplates();
    CellTemplates::Register();
    actorstest::CreateRegisteredPools({PoolManager::Kind::UI});
    PopupManager::Instance()->Initialize();
  }
  void TearDown() override {
    if (squad) {
      squad->StopFactory();
      squad->Dispose();
    }
    field.unitManager->PlayerFactory.reset();
    engine::Object::Destroy(&field.map->gameObject());
    RunFrames(2);
    navMesh.Remove();
    ActorTest::TearDown();
  }

  void Start(const std::vector<std::string>& picks = {}) {
    const auto* planet = Tamborel::Table::TableAccess::GetTablePlanetData("Planet0000");
    ASSERT_NE(planet, nullptr);
    const auto mesh = engine::Resources::Load<engine::TextAsset>("Map/NavMesh/" + planet->prefab());
    ASSERT_TRUE(mesh);
    std::string error;
    navMesh = engine::NavMesh::AddNavMeshData(engine::NavMeshData::FromJson(mesh->text(), &error));
    field.Create({20.0f, 28.0f}, "Map/Planet/" + planet->prefab());
    frame = engine::GameObject::Create("BattleInfoFrame")->AddComponent<DynamicGridLayout>();
    InGameUI::SceneObjects objects;
    objects.battleInfoFrame = frame;
    startButton = engine::GameObject::Create("StartBtn")->AddComponent<engine::Button>();
    objects.startBtn = startButton;
    field.inGameUI->SetSceneObjects(objects);

    engine::ContainerBuilder builder;
    builder.RegisterInstance(std::make_shared<Tamborel::Table::TablePlanetData>(*planet))
        .As<Tamborel::Table::ITableData>()
        .AsSelf();
    field.Register(builder);
    // The screen's object, which the planet's scope injects as the battle scene's main canvas.
    builder.RegisterInstance(field.inGameUI->gameObject());
    builder.RegisterInstance(*PopupManager::Instance());
    auto profile = std::make_shared<UserDataDefault>();
    profile->InitData();
    auto planets = std::make_shared<UserDataPlanet>();
    planets->InitData();
    builder.RegisterInstance(profile);
    builder.RegisterInstance(planets);
    field.items.InitData();
    if (!picks.empty()) {
      for (const std::string& key : field.items.GetPickShooterKeys()) field.items.SetShooterSlot(key, 0);
      for (size_t i = 0; i < picks.size(); ++i) field.items.SetShooterSlot(picks[i], static_cast<int>(i) + 1);
    }
    container = field.Build(builder, squad);
    field.planetManager->SetPlanetMap(field.map);
    field.planetManager->EndCreate();
    RunFrames(2);
    const auto starts =
        PopupManager::Instance()->Canvas()->gameObject().GetComponentsInChildren<PlanetStartPopupView>();
    ASSERT_EQ(starts.size(), 1u);
    starts.front()->_startButton->Click();
    RunFrames(2);
    battle = field.planetManager->GetPlanetBattle();
    item = field.planetManager->GetPlanetItem();
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(item, nullptr);
  }

  // Presses the random-unit button and waits until every call has landed and merged.
  void CallUnit() {
    field.inGameUI->OnClickRandomUnit();
    ASSERT_TRUE(RunUntil([this] { return !field.inGameUI->IsLock(); }, 60 * 20));
  }

  int Count(const std::string& key) const { return squad->GetPlayerCount(key); }

  actorstest::BattleField field;
  engine::NavMeshDataInstance navMesh;
  std::shared_ptr<PlayerFactory> squad;
  std::unique_ptr<engine::Container> container;
  PlanetBattle* battle = nullptr;
  PlanetItem* item = nullptr;
  DynamicGridLayout* frame = nullptr;
  engine::Button* startButton = nullptr;
};

// Prices come from the Cost rows level by level (a level past the rows keeps the last price), and an
// active UnitCost effect of -0.5 halves the unit price, halves to even.
TEST_F(BattleEconomyTest, PricesFollowTheCostLadderAndTheUnitCostArtifact) {
  Start();
  EXPECT_EQ(battle->UnitCost().Value(), 10);
  EXPECT_EQ(battle->CapacityCost().Value(), 30);
  EXPECT_EQ(battle->MaxCapacity().Value(), 10) << "the CAPACIT_DATA base";
  EXPECT_EQ(battle->CurCapacity().Value(), 0);
  EXPECT_EQ(PlanetBattle::GetCost(0, 3), 16);
  EXPECT_EQ(PlanetBattle::GetCost(0, 40), 28) << "a level without a row pays the category's last price";
  EXPECT_EQ(PlanetBattle::GetCost(1, 40), 110);

  const int purse = item->Cost().Value();
  ASSERT_TRUE(battle->AddArtifact("Artifact0004"));
  EXPECT_EQ(battle->UnitCost().Value(), 5);
  CallUnit();
  EXPECT_EQ(item->Cost().Value(), purse - 5);
  EXPECT_EQ(Count("Unit0001"), 1) << "the draw rule names the first call's unit";
  EXPECT_EQ(battle->CurCapacity().Value(), 1);
  EXPECT_EQ(battle->UnitCost().Value(), 6) << "the next level's 12, halved";
  CallUnit();
  EXPECT_EQ(Count("Unit0002"), 1) << "and the second's";
  EXPECT_EQ(battle->UnitCost().Value(), 7);

  // A capacity slot the purse cannot pay takes nothing and leaves the button usable.
  item->UseCost(item->Cost().Value());
  EXPECT_TRUE(battle->AddCapacity());
  EXPECT_EQ(battle->MaxCapacity().Value(), 10);
  item->AddCost(30);
  EXPECT_TRUE(battle->AddCapacity());
  EXPECT_EQ(battle->MaxCapacity().Value(), 11);
  EXPECT_EQ(battle->CapacityCost().Value(), 50);
  EXPECT_EQ(item->Cost().Value(), 0);
  // The Capacity effect adds its slots on top.
  ASSERT_TRUE(battle->AddArtifact("Artifact0003"));
  EXPECT_EQ(battle->MaxCapacity().Value(), 13);
}

// Two base units on the field and a third delivered fuse into one of the next form (capacity +1 for
// the call, -2 for the merge); with two of that form already there, the fused unit completes the next
// step 300 ms of game time later, without another call. The fused form sells for its line's value.
TEST_F(BattleEconomyTest, ThreeEqualUnitsMergeAndTheFusedUnitChainsOn) {
  Start({"Unit0001"});
  item->AddCost(100);
  CallUnit();
  CallUnit();
  ASSERT_EQ(Count("Unit0001"), 2);
  ASSERT_EQ(battle->CurCapacity().Value(), 2);
  squad->Create("Unit0101", engine::Vector2{-1.0f, -6.0f});
  squad->Create("Unit0101", engine::Vector2{1.0f, -6.0f});
  battle->AddCapacity(2);

  std::vector<std::pair<int, float>> capacity;
  const auto watching = battle->CurCapacity().Subscribe(
      [&capacity](int used) { capacity.emplace_back(used, engine::Time::time()); });
  capacity.clear();
  CallUnit();
  ASSERT_EQ(capacity.size(), 3u);
  EXPECT_EQ(capacity[0].first, 5) << "the call";
  EXPECT_EQ(capacity[1].first, 3) << "three base units fused into one";
  EXPECT_EQ(capacity[2].first, 1) << "three of the second form fused into one";
  EXPECT_GE(capacity[2].second - capacity[1].second, 0.3f);
  EXPECT_EQ(Count("Unit0001"), 0);
  EXPECT_EQ(Count("Unit0101"), 0);
  ASSERT_EQ(Count("Unit0201"), 1);
  EXPECT_TRUE(battle->StopKey().empty());

  // 0.5 x (10 x 3 x 3): the group's price times the units merged into it.
  const auto viewModel =
      std::dynamic_pointer_cast<ShooterViewModel>(squad->GetPlayer("Unit0201")->ActorViewModel());
  ASSERT_NE(viewModel, nullptr);
  EXPECT_EQ(viewModel->GetSellCost(), 45);
}

// Two calls pressed in quick succession both hold the screen's lock and their keys until each has
// landed: the skipped countdown's wave waits for both, and the first call's end frees only its own key.
TEST_F(BattleEconomyTest, CallsInFlightHoldTheWaveAndEachKeepsItsKey) {
  Start();
  field.inGameUI->OnClickRandomUnit();
  field.inGameUI->OnClickRandomUnit();
  EXPECT_TRUE(field.inGameUI->IsLock());
  EXPECT_EQ(battle->StopKey(), "Unit0002") << "the most recent call's";
  EXPECT_TRUE(battle->IsStopKey("Unit0001"));
  field.map->Skip();
  while (field.inGameUI->IsLock()) {
    EXPECT_EQ(field.map->BattleState(), PlanetState::Create) << "no fight while a call is landing";
    ASSERT_LT(engine::Time::frameCount(), 60 * 60);
    RunFrames(1);
  }
  EXPECT_FALSE(battle->IsStopKey("Unit0001"));
  EXPECT_FALSE(battle->IsStopKey("Unit0002"));
  EXPECT_EQ(squad->AliveActorCount(), 2);
  EXPECT_TRUE(RunUntil([this] { return field.map->BattleState() == PlanetState::Play; }, 10));
}

// The start button becomes usable, and the squad goes back to its formation, 3 s into a build phase;
// a fight started sooner ends that wait, so nothing of it happens mid-fight.
TEST_F(BattleEconomyTest, TheBuildPhasesDelayedWarpEndsWithThePhase) {
  Start();
  CallUnit();
  ASSERT_EQ(field.map->BattleState(), PlanetState::Create);
  ASSERT_LT(engine::Time::time(), 3.0f);
  field.inGameUI->OnClickSkip();
  ASSERT_TRUE(RunUntil([this] { return field.map->BattleState() == PlanetState::Play; }, 10));
  EXPECT_FALSE(startButton->interactable());
  RunFrames(60 * 4);
  EXPECT_EQ(field.map->BattleState(), PlanetState::Play);
  EXPECT_FALSE(startButton->interactable()) << "the build phase's wait ended with it";
}

// A full field turns calls away with nothing paid.
TEST_F(BattleEconomyTest, AFullFieldTakesNoCall) {
  Start();
  battle->AddCapacity(battle->MaxCapacity().Value());
  const int purse = item->Cost().Value();
  field.inGameUI->OnClickRandomUnit();
  EXPECT_FALSE(field.inGameUI->IsLock());
  RunFrames(5);
  EXPECT_EQ(item->Cost().Value(), purse);
  EXPECT_EQ(squad->AliveActorCount(), 0);
}

// A squad cell's purchase with a merge step ready delivers the next form and takes the consumed units
// off the field and out of the capacity used; a second tap while the capsule falls does nothing.
TEST_F(BattleEconomyTest, ASquadCellBuysTheNextFormAndFreesTheConsumedCapacity) {
  Start({"Unit0001"});
  item->AddCost(100);
  CallUnit();
  CallUnit();
  ASSERT_EQ(battle->CurCapacity().Value(), 2);
  const auto& cells = field.inGameUI->BattleInfoCells();
  ASSERT_EQ(cells.size(), 1u) << "one cell per picked shooter";
  auto* cell = frame->gameObject().GetComponentInChildren<BattleInfoCellView>();
  ASSERT_NE(cell, nullptr);
  // The field full, a purchase that merges is still taken.
  battle->AddCapacity(battle->MaxCapacity().Value() - battle->CurCapacity().Value());
  const int full = battle->CurCapacity().Value();
  const int purse = item->Cost().Value();
  cell->OnClickCell();
  EXPECT_TRUE(cell->IsLock());
  EXPECT_EQ(item->Cost().Value(), purse - 10);
  EXPECT_EQ(battle->CurCapacity().Value(), full + 1 - 2) << "one bought, two consumed";
  EXPECT_EQ(Count("Unit0001"), 0);
  cell->OnClickCell();
  EXPECT_EQ(item->Cost().Value(), purse - 10) << "a tap while the capsule falls takes nothing";
  ASSERT_TRUE(RunUntil([cell] { return !cell->IsLock(); }, 60 * 20));
  EXPECT_EQ(Count("Unit0101"), 1);
}

}  // namespace
