#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/MonsterFactory.h"
#include "actors/PlayerFactory.h"
#include "actors/ShooterView.h"
#include "actors/UnitManager.h"
#include "app/Pool.h"
#include "app/PoolManager.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/RenderResources.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"
#include "engine/task/Task.h"
#include "engine/ui/Canvas.h"
#include "planet/BattleTemplates.h"
#include "planet/BuildingSpawner.h"
#include "planet/EventTriggers.h"
#include "planet/MonsterSpawner.h"
#include "planet/PlanetBattle.h"
#include "planet/PlanetItem.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetMap.h"
#include "planet/PlanetMapTemplates.h"
#include "popups/PlanetStartPopup.h"
#include "popups/PopupManager.h"
#include "popups/PopupTemplates.h"
#include "popups/ResultPopup.h"
#include "popups/TalkPopup.h"
#include "tables/TablePlanetData.h"
#include "tables/generated/TableAccess_TablePlanet.h"
#include "tests/actors/ActorTestSupport.h"
#include "tests/actors/BattleField.h"
#include "tests/planet/PlanetTestSupport.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataPlanet.h"

namespace {

// What a battle left behind, compared across runs.
struct Outcome {
  bool ended = false;
  bool success = false;
  int battleWave = 0;
  int monstersReleased = 0;
  int monstersLeft = 0;
  int buildings = 0;
  int towersLeft = 0;
  int helpers = 0;
  int drops = 0;
  int squadAlive = 0;
  int cost = 0;
  std::vector<int> squadHp;
  std::vector<std::string> squadKeys;
  std::vector<std::string> monsterKeys;
  // The map's triggers that fired (in map order), how often the looping ones fired, and what of the
  // map's triggers and placed buildings was still live once the map was gone.
  std::vector<std::string> triggersFired;
  int loopFirings = 0;
  int talks = 0;
  int placedBuildings = 0;
  int triggersLive = -1;
  size_t buildingsLive = 0;
  bool operator==(const Outcome&) const = default;
};

// The tutorial planet's three waves on its shipped map (built from its file) and navigation mesh,
// against the squad of the six shipped shooter rows, through the planet manager, the map's wave loop
// and its pooled spawners.
class BattleScenarioTest : public actorstest::ActorTest {
 protected:
  static constexpr const char* kHelpers[] = {"AITank0001", "AITurret0001"};
  static constexpr const char* kSquad[] = {"Unit0001", "Unit0002", "Unit0003",
                                           "Unit0004", "Unit0005", "Unit0006"};

  void SetUp() override {
    ActorTest::SetUp();
    previousHandler = engine::SetUnobservedExceptionHandler(
        [this](std::exception_ptr error) { unobserved.push_back(error); });
    planettest::RegisterShippedBattle();
    engine::RegisterAnimationLoaders();
    RegisterPopupTemplates();
    actorstest::CreateRegisteredPools({PoolManager::Kind::UI});
    PopupManager::Instance()->Initialize();
  }
  void TearDown() override {
    engine::SetUnobservedExceptionHandler(previousHandler);
    engine::Templates::Clear();
    ActorTest::TearDown();
  }

  // How the player plays. With strike > 0 the test hits every live monster for that much twice a
  // second, in place of the squad's fire. A non-zero stick is held for the whole battle. A planet other
  // than the tutorial's is played by a player past the tutorial. While the first wave is prepared, the
  // first squad unit is dragged onto each of the map's triggers named in drops, one a frame.
  struct Run {
    int strike = 0;
    engine::Vector2 stick{};
    const char* planet = "Planet0000";
    std::vector<std::string> drops;
  };
  // With `calledSquad` the field starts empty and the player calls units with the battle screen's
  // button in every build phase while the purse allows, with only `calledSquad` picked; otherwise the
  // six shooters stand on the field from the start.
  Outcome Play(uint32_t seed, const Run& run, const std::string& calledSquad = {}) {
    engine::Random::InitState(seed);
    const int strike = run.strike;
    const char* const planetKey = run.planet;
    const auto* planet = Tamborel::Table::TableAccess::GetTablePlanetData(planetKey);
    EXPECT_NE(planet, nullptr);
    const auto mesh = engine::Resources::Load<engine::TextAsset>("Map/NavMesh/" + planet->prefab());
    EXPECT_TRUE(mesh);
    std::string error;
    engine::NavMeshDataInstance navMesh =
        engine::NavMesh::AddNavMeshData(engine::NavMeshData::FromJson(mesh->text(), &error));

    actorstest::BattleField field;
    // The active area covers the whole map, as in the battle scene.
    field.Create({20.0f, 28.0f}, "Map/Planet/" + planet->prefab());
    PlanetManager* const planetManager = field.planetManager;
    PlanetMap* const map = field.map;
    EXPECT_FALSE(map->WaveSpawnPos().empty()) << "the shipped map";
    engine::ContainerBuilder builder;
    builder.RegisterInstance(std::make_shared<Tamborel::Table::TablePlanetData>(*planet))
        .As<Tamborel::Table::ITableData>()
        .AsSelf();
    field.Register(builder);
    builder.RegisterInstance(*PopupManager::Instance());
    const bool calls = !calledSquad.empty();
    if (calls) {
      // The screen's object, which the planet's scope injects as the battle scene's main canvas.
      builder.RegisterInstance(field.inGameUI->gameObject());
      field.items.InitData();
      for (const std::string& key : field.items.GetPickShooterKeys()) field.items.SetShooterSlot(key, 0);
      field.items.SetShooterSlot(calledSquad, 1);
    }
    // A new player's profile: the battle plays the tutorial's planet, and its win is granted there.
    auto profile = std::make_shared<UserDataDefault>();
    profile->InitData();
    // The battle is fought here by the scenario's own calls, not through the first battle's guide.
    profile->CompleteNewGuide(NewGuideType::CreateUnit);
    auto planets = std::make_shared<UserDataPlanet>();
    planets->InitData();
    if (std::string(planetKey) != "Planet0000") {
      profile->SetCompleteTutorial();
      planets->SetPlayPlanet(planet->category(), planet->level());
    }
    builder.RegisterInstance(profile);
    builder.RegisterInstance(planets);
    auto squad = std::make_shared<PlayerFactory>(nullptr);
    builder.RegisterInstance(squad);
    std::unique_ptr<engine::Container> container = builder.Build();
    squad->InjectContainer(container->Handle());
    field.unitManager->Initialize(*container);
    planetManager->Initialize(*container);
    planetManager->SetPlanetMap(map);

    Outcome outcome;
    bool clearSeen = false;
    const auto clearSubscription =
        planetManager->OnClearPlanet().Subscribe([&](const std::pair<bool, bool>& result) {
          clearSeen = true;
          outcome.success = result.first;
        });
    for (size_t i = 0; i < std::size(kSquad) && !calls; ++i)
      squad->Create(kSquad[i], engine::Vector2{-2.5f + static_cast<float>(i), -6.0f});
    // An enemy tower beside the monsters' way in.
    auto* towers = engine::GameObject::Create("Towers")->AddComponent<BuildingSpawner>();
    towers->transform().SetPosition({3.0f, 2.0f, 0.0f});
    towers->Initialize(container->Handle());
    towers->SetSpawnGroup("SpawnGroupTower0001", 0.0f);
    towers->StartSpawn().Forget();
    outcome.buildings = static_cast<int>(towers->Buildings().size());
    // The planet's scope and its start popup; the map's wave loop starts when the popup closes.
    planetManager->EndCreate();
    RunFrames(2);
    EXPECT_EQ(map->BattleState(), PlanetState::Ready) << "nothing starts before the start popup closes";
    const auto startPopups = Shown<PlanetStartPopupView>();
    EXPECT_EQ(startPopups.size(), 1u);
    if (!startPopups.empty()) startPopups.front()->_startButton->Click();
    if (run.stick.sqrMagnitude() > 0.0f) field.joystick->Direction.SetValue(run.stick);
    // The map's own triggers and placed spawners, as its file places them.
    std::vector<engine::Ref<BaseEventTrigger>> triggers = map->EventTriggers();
    for (const auto& target : map->TargetTriggers()) triggers.emplace_back(target.get());
    std::vector<std::string> triggerNames;
    for (const auto& trigger : triggers) triggerNames.push_back(trigger->gameObject().name());
    std::vector<bool> fired(triggers.size(), false), armed(triggers.size(), true);
    std::vector<engine::Ref<BuildingSpawner>> placed;
    for (const PlanetMap::PlacedSpawner& spawner : map->PlacedSpawners())
      placed.emplace_back(dynamic_cast<BuildingSpawner*>(spawner.spawner.get()));

    // Each wave: end the countdown at once, then count the monsters once they are out.
    int wave = -1;
    bool helpersCalled = false;
    size_t dropped = 0;
    bool wasTalking = false;
    for (int frame = 0; frame < 60 * 240 && !clearSeen; ++frame) {
      bool calling = false;
      if (calls && map->BattleState() == PlanetState::Create) {
        const PlanetBattle* battle = planetManager->GetPlanetBattle();
        const PlanetItem* item = planetManager->GetPlanetItem();
        const bool affordable = battle && item && battle->IsAvailableCapacity() &&
                                item->Cost().Value() >= battle->UnitCost().Value();
        if (affordable && !field.inGameUI->IsLock()) field.inGameUI->OnClickRandomUnit();
        calling = affordable || field.inGameUI->IsLock();
      }
      if (map->BattleState() == PlanetState::Create && map->BattleWave().Value() == 0 &&
          dropped < run.drops.size()) {
        DropOn(*squad, triggers, triggerNames, run.drops[dropped++]);
      } else if (!calling && map->BattleState() == PlanetState::Create && map->WaveTimer().Value() > 0.0f) {
        if (map->BattleWave().Value() != wave) {
          wave = map->BattleWave().Value();
          for (const auto& spawner : map->Spawners()) {
            outcome.monstersReleased += static_cast<int>(spawner->SpawnList().size());
            for (const std::string& key : spawner->SpawnList()) outcome.monsterKeys.push_back(key);
          }
        }
        map->Skip();
      }
      // The helpers join once the first wave is fought (a wave's start sends helpers away).
      if (!helpersCalled && map->BattleState() == PlanetState::Play) {
        helpersCalled = true;
        for (const char* helper : kHelpers)
          outcome.helpers += squad->Create(helper, engine::Vector2{0.0f, -4.0f}) ? 1 : 0;
      }
      if (strike > 0 && frame % 30 == 0) {
        for (const auto& spawner : map->Spawners()) {
          if (!spawner->Factory()) continue;
          const std::vector<ActorViewRef> live(spawner->Factory()->ActorViews().begin(),
                                               spawner->Factory()->ActorViews().end());
          for (const auto& view : live) {
            if (view) view->ActorViewModel()->Damage(strike);
          }
        }
      }
      for (size_t i = 0; i < triggers.size(); ++i) {
        const bool nowFired = !triggers[i] || triggers[i]->EventTriggered();
        if (nowFired && armed[i] && triggers[i] && triggers[i]->IsLoop()) outcome.loopFirings += 1;
        fired[i] = fired[i] || nowFired;
        armed[i] = !nowFired;
      }
      // A talk on the map waits for a tap on the screen.
      const bool talking = !PopupManager::Instance()
                                ->PopoverCanvas()
                                ->gameObject()
                                .GetComponentsInChildren<TalkPopupView>()
                                .empty();
      if (talking && !wasTalking) outcome.talks += 1;
      wasTalking = talking;
      if (talking && frame % 20 == 0) {
        engine::InputSystem::Get().Queue(engine::InputEvent::MouseDown({1.0f, 1.0f}));
        engine::InputSystem::Get().Schedule(2, engine::InputEvent::MouseUp({1.0f, 1.0f}));
      }
      // The result popup: back to the lobby once it takes the choice.
      for (ResultPopupView* result : Shown<ResultPopupView>()) {
        if (!result->ViewModel()->IsLock()) result->_exitBtn->Click();
      }
      RunFrames(1);
    }
    outcome.ended = clearSeen;
    if (const PlanetItem* planetItem = planetManager->GetPlanetItem()) {
      for (const auto& drop : planetItem->DropItems()) outcome.drops += drop.Cnt;
    }
    for (size_t i = 0; i < triggers.size(); ++i) {
      if (fired[i]) outcome.triggersFired.push_back(triggerNames[i]);
    }
    for (const auto& spawner : placed) {
      if (spawner) outcome.placedBuildings += static_cast<int>(spawner->Buildings().size());
    }
    outcome.towersLeft = static_cast<int>(towers->Buildings().size());
    towers->Dispose();
    engine::Object::Destroy(&towers->gameObject());
    outcome.monstersLeft = map->MonsterCount().Value();
    outcome.battleWave = map->BattleWave().Value();
    outcome.squadAlive = squad->AliveActorCount();
    outcome.cost = planetManager->GetPlanetItem() ? planetManager->GetPlanetItem()->Cost().Value() : -1;
    for (const auto& view : squad->ActorViews()) {
      const auto* hp = view->ActorViewModel()->CurHpProperty();
      outcome.squadHp.push_back(hp ? hp->Value() : -1);
      outcome.squadKeys.push_back(view->ActorViewModel()->Key());
    }

    squad->StopFactory();
    squad->Dispose();
    field.unitManager->PlayerFactory.reset();
    engine::Object::Destroy(&map->gameObject());
    RunFrames(2);
    outcome.triggersLive = static_cast<int>(
        std::count_if(triggers.begin(), triggers.end(), [](const auto& trigger) { return bool(trigger); }));
    outcome.buildingsLive = PoolManager::BuildingPool()->ActiveCount();
    navMesh.Remove();
    PoolManager::UnitPool()->ReleaseAll();
    PoolManager::ProjectilePool()->ReleaseAll();
    // A played battle logs nothing wrong: every row, clip and template it touched fits.
    EXPECT_TRUE(Errors().empty()) << Errors().size() << " errors, the first: " << Errors().front();
    EXPECT_TRUE(Warnings().empty()) << Warnings().size() << " warnings, the first: " << Warnings().front();
    return outcome;
  }

  // The player drags the squad's first unit onto the centre of the named trigger and lets it go.
  static void DropOn(PlayerFactory& squad, const std::vector<engine::Ref<BaseEventTrigger>>& triggers,
                     const std::vector<std::string>& names, const std::string& name) {
    auto* shooter =
        squad.ActorViews().Count() > 0 ? dynamic_cast<ShooterView*>(squad.ActorViews()[0].get()) : nullptr;
    const auto found = std::find(names.begin(), names.end(), name);
    ASSERT_NE(shooter, nullptr);
    ASSERT_NE(found, names.end()) << name;
    const BaseEventTrigger* trigger = triggers[static_cast<size_t>(found - names.begin())].get();
    ASSERT_NE(trigger, nullptr) << name << " is still on the map";
    shooter->OnPress();
    shooter->transform().SetPosition(trigger->transform().position());
    shooter->OnRelease(nullptr);
  }

  template <class View>
  static std::vector<View*> Shown() {
    return PopupManager::Instance()->Canvas()->gameObject().GetComponentsInChildren<View>();
  }

  std::vector<std::exception_ptr> unobserved;
  engine::UnobservedExceptionHandler previousHandler;
};

// The squad of six with its two helpers, against the planet's three waves and an enemy tower: it
// starts when the start popup is closed, clears every wave, is paid for the first two (the last pays
// nothing), wins the planet and leaves it from the result popup.
TEST_F(BattleScenarioTest, TheSquadClearsEveryWaveAndWinsThePlanet) {
  const Outcome outcome = Play(2026, {});
  EXPECT_TRUE(outcome.ended) << "the planet ended";
  EXPECT_TRUE(outcome.success);
  EXPECT_EQ(outcome.battleWave, 3) << "every wave was cleared";
  EXPECT_EQ(outcome.monstersLeft, 0);
  EXPECT_GT(outcome.squadAlive, 0);
  EXPECT_GT(outcome.monstersReleased, 10);
  EXPECT_EQ(outcome.cost, 30 + 10 + 15)
      << "the starting currency and the income of the two waves before the last";
  EXPECT_EQ(outcome.buildings, 1);
  EXPECT_EQ(outcome.helpers, 2);
  EXPECT_GT(outcome.drops, 0) << "the kills dropped items";
  EXPECT_TRUE(unobserved.empty());
}

// Extra strikes of the test on every monster shorten the fight; the planet still ends with success
// and pays the same.
TEST_F(BattleScenarioTest, ThreeWavesClearedWinThePlanet) {
  const Outcome outcome = Play(2026, {.strike = 20, .drops = {}});
  EXPECT_TRUE(outcome.ended);
  EXPECT_TRUE(outcome.success);
  EXPECT_EQ(outcome.battleWave, 3) << "every wave was cleared";
  EXPECT_EQ(outcome.monstersLeft, 0);
  EXPECT_GT(outcome.squadAlive, 0);
  // The last wave pays nothing.
  EXPECT_EQ(outcome.cost, 30 + 10 + 15);
  EXPECT_TRUE(unobserved.empty());
}

// A player holding the stick the whole battle does not take the squad out of the fight: it still
// shoots its way through every wave.
TEST_F(BattleScenarioTest, AHeldStickLeavesTheSquadFighting) {
  const Outcome outcome = Play(2026, {.stick = {1.0f, 0.0f}, .drops = {}});
  EXPECT_TRUE(outcome.ended);
  EXPECT_TRUE(outcome.success);
  EXPECT_EQ(outcome.battleWave, 3);
  EXPECT_EQ(outcome.squadAlive, 6);
  EXPECT_TRUE(unobserved.empty());
}

// The tutorial map's triggers stand on the placement range: a unit put on each while the first wave is
// prepared sets it off (the capsule, the ambush and the signal once, the lookout's toast each time it
// is entered anew), and the planet is still won. Nothing of them outlives the map.
TEST_F(BattleScenarioTest, TheTutorialMapsTriggersFireWhereTheSquadIsPut) {
  const Outcome outcome = Play(2026, {.strike = 20,
                                      .drops = {"LookoutToast", "SupplyDrop", "Ambush", "LookoutToast",
                                                "Signal", "Overlook", "Target0", "ScoutTalk"}});
  EXPECT_TRUE(outcome.ended);
  EXPECT_TRUE(outcome.success);
  EXPECT_EQ(outcome.triggersFired, (std::vector<std::string>{"LookoutToast", "SupplyDrop", "Ambush", "Signal",
                                                             "Overlook", "ScoutTalk", "Target0"}));
  EXPECT_EQ(outcome.talks, 1);
  EXPECT_EQ(outcome.loopFirings, 2) << "the lookout entered twice";
  EXPECT_EQ(outcome.triggersLive, 0);
  EXPECT_TRUE(unobserved.empty());
}

// A map with placed buildings: its hive nest stands from the start of the battle, and goes back to
// the pool with the map.
TEST_F(BattleScenarioTest, AMapsPlacedBuildingsStandUntilTheMapGoes) {
  const Outcome outcome = Play(2026, {.strike = 20, .planet = "Planet1001", .drops = {}});
  EXPECT_TRUE(outcome.ended);
  EXPECT_EQ(outcome.placedBuildings, 3) << "two hives and a tower";
  EXPECT_EQ(outcome.buildingsLive, 0u);
  EXPECT_TRUE(unobserved.empty());
}

// A squad called in from an empty field, one shooter picked: the draw rule's first unit lands first,
// the calls of the first two build phases bring a third unit of the line, which fuse into one of the
// next form, and the called squad, with the test's strikes, wins the planet.
TEST_F(BattleScenarioTest, ASquadCalledInAndMergedWinsThePlanet) {
  const Outcome outcome = Play(2026, {.strike = 20, .drops = {}}, "Unit0001");
  EXPECT_TRUE(outcome.ended);
  EXPECT_TRUE(outcome.success);
  EXPECT_EQ(outcome.battleWave, 3);
  EXPECT_NE(std::find(outcome.squadKeys.begin(), outcome.squadKeys.end(), "Unit0101"),
            outcome.squadKeys.end())
      << "three called units merged";
  EXPECT_TRUE(unobserved.empty());
}

// One seed, one battle: the second run has an engine of its own, as a second process would.
TEST_F(BattleScenarioTest, TheSameSeedReplaysTheSameBattle) {
  const Outcome first = Play(2026, {});
  TearDown();
  SetUp();
  const Outcome second = Play(2026, {});
  EXPECT_EQ(first, second);
  EXPECT_FALSE(first.squadHp.empty() && first.monsterKeys.empty());
}

}  // namespace
