// The planet's own systems without a battle: the order the manager keeps them in, the stage it picks,
// the in-battle currency with its interest, what a planet's end grants, and the play timer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/UnitManager.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/ui/Canvas.h"
#include "planet/IPlanet.h"
#include "planet/PlanetItem.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetSystem.h"
#include "popups/PopupManager.h"
#include "popups/PopupTemplates.h"
#include "popups/ResultPopup.h"
#include "tables/TablePlanetData.h"
#include "tables/generated/TableAccess_TablePlanet.h"
#include "tests/actors/ActorTestSupport.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataItem.h"
#include "userdata/UserDataPlanet.h"

namespace {

using PlanetSystemsTest = actorstest::ActorTest;

// Writes each call into a shared journal as "<name>.<call>".
class RecordingSystem : public IPlanet {
 public:
  // The journal is held by reference, so it has to outlive every recorder; the test declares it
  // before the dictionary that owns them.
  RecordingSystem(std::string name, std::vector<std::string>& journal)
      : _name(std::move(name)), _journal(journal) {}
  void StartPlanet(engine::IObjectResolver&) override { _journal.push_back(_name + ".StartPlanet"); }
  void StartGame() override { _journal.push_back(_name + ".StartGame"); }
  // Both flags are dropped, so the journal proves only that the call came and when, not what it
  // carried.
  void EndPlanet(bool, bool) override { _journal.push_back(_name + ".EndPlanet"); }
  // Disposal leaves no entry, so tearing the systems down cannot disturb the expected journal.
  void Dispose() override {}

 private:
  std::string _name;
  // One vector for all recorders: the order of its entries is the order of the calls across
  // systems, which separate logs could not show.
  std::vector<std::string>& _journal;
};

// The manager adds Default, Item, Capsule, Battle, then Map: the game starts and ends them in that
// order, while the planet's scope injects them by type, so the map starts its planet second.
TEST_F(PlanetSystemsTest, SystemsStartAndEndInTheirOrderAndAreInjectedByType) {
  std::vector<std::string> journal;
  PlanetSystemDic dic;
  // The insertion order here differs from the type order: InOrder gives Map last, while ByType
  // gives it second, right after Default.
  for (const auto& [type, name] :
       std::vector<std::pair<PlanetSystemType, std::string>>{{PlanetSystemType::Default, "Default"},
                                                             {PlanetSystemType::Item, "Item"},
                                                             {PlanetSystemType::Capsule, "Capsule"},
                                                             {PlanetSystemType::Battle, "Battle"},
                                                             {PlanetSystemType::Map, "Map"}})
    dic.Add(type, std::make_shared<RecordingSystem>(name, journal));
  // The first system under a key wins: "Second" must appear nowhere in the expected journal.
  dic.Add(PlanetSystemType::Item, std::make_shared<RecordingSystem>("Second", journal));  // key held

  engine::ContainerBuilder builder;
  // An empty scope is enough, because the recorders ignore the resolver they are given.
  const auto scope = builder.Build();
  for (IPlanet* system : dic.ByType()) system->StartPlanet(*scope);
  for (IPlanet* system : dic.InOrder()) system->StartGame();
  // From here InOrder must pass over the emptied entry, and since the key is still taken, the
  // NextMap added below is refused just as "Second" was.
  dic.SetNone(PlanetSystemType::Map);  // a destroyed map keeps its key
  dic.Add(PlanetSystemType::Map, std::make_shared<RecordingSystem>("NextMap", journal));
  for (IPlanet* system : dic.InOrder()) system->EndPlanet(true, false);
  // Comparing the whole journal at once checks order and absence together: five StartPlanet, five
  // StartGame and four EndPlanet entries, with neither Map nor NextMap among the last four.
  EXPECT_EQ(journal, (std::vector<std::string>{"Default.StartPlanet", "Map.StartPlanet", "Item.StartPlanet",
                                               "Capsule.StartPlanet", "Battle.StartPlanet",
                                               "Default.StartGame", "Item.StartGame", "Capsule.StartGame",
                                               "Battle.StartGame", "Map.StartGame", "Default.EndPlanet",
                                               "Item.EndPlanet", "Capsule.EndPlanet", "Battle.EndPlanet"}));
}

// The stage comes from the lobby's choice, except while the tutorial is unfinished: then the
// tutorial's planet is played whatever was chosen.
TEST_F(PlanetSystemsTest, TheTutorialPlaysItsOwnPlanetWhateverTheLobbyChose) {
  struct Case {
    bool tutorialComplete;
    int planet, level;
    // The expected stage key. In the rows played after the tutorial it is the planet's number
    // followed by the level in three digits: planet 2, level 1 gives Planet2001.
    std::string stage;
  };
  // The first two rows repeat the choices of the last two with only the tutorial flag changed, so
  // a difference in stage can come from nothing else.
  for (const Case& c : std::vector<Case>{{false, 1, 0, "Planet0000"},
                                         {false, 2, 1, "Planet0000"},
                                         {true, 1, 0, "Planet1000"},
                                         {true, 2, 1, "Planet2001"}}) {
    auto profile = std::make_shared<UserDataDefault>();
    profile->InitData();
    // Without this the fresh profile counts as still being in the tutorial.
    if (c.tutorialComplete) profile->PopulateFromJsonText(R"({"TC":true})");
    auto planets = std::make_shared<UserDataPlanet>();
    planets->InitData();
    planets->SetPlayPlanet(c.planet, c.level);
    engine::ContainerBuilder builder;
    builder.RegisterInstance(profile);
    builder.RegisterInstance(planets);
    const auto scope = builder.Build();
    auto* manager = engine::GameObject::Create("PlanetManager")->AddComponent<PlanetManager>();
    manager->Initialize(*scope);
    // An assertion that stops the test, because the next line dereferences the pointer.
    ASSERT_NE(manager->PlanetData(), nullptr);
    EXPECT_EQ(manager->PlanetData()->Key(), c.stage) << c.planet << "-" << c.level;
    EXPECT_EQ(manager->ReviveCount(), 1) << "REVIVE_DATA";
    // Initialize alone yields four systems; Map is not among them yet.
    EXPECT_EQ(manager->SystemTypes(),
              (std::vector<PlanetSystemType>{PlanetSystemType::Default, PlanetSystemType::Item,
                                             PlanetSystemType::Capsule, PlanetSystemType::Battle}));
    // The manager goes while the scope it was initialized with still exists; that scope ends with
    // this pass of the loop.
    engine::Object::DestroyImmediate(&manager->gameObject());
  }
}

// A planet torn down while its end is pending ends with it: no result popup opens afterwards.
TEST_F(PlanetSystemsTest, AnEndStillPendingStopsWithThePlanet) {
  engine::RegisterAnimationLoaders();
  RegisterPopupTemplates();
  PopupManager* popupManager = PopupManager::Instance();
  popupManager->Initialize();
  // The run that is not disposed is the control: it shows that the popup does open with this
  // setup, so its absence in the other run is due to the teardown.
  for (const bool disposed : {false, true}) {
    auto profile = std::make_shared<UserDataDefault>();
    profile->InitData();
    profile->PopulateFromJsonText(R"({"TC":true})");
    auto planets = std::make_shared<UserDataPlanet>();
    planets->InitData();
    planets->SetPlayPlanet(1, 0);
    engine::ContainerBuilder builder;
    builder.RegisterInstance(profile);
    builder.RegisterInstance(planets);
    builder.RegisterInstance(*popupManager);
    const auto scope = builder.Build();
    // The popup manager is shared by both runs while each scope lasts for one, so it is pointed at
    // the current scope before anything can open.
    popupManager->SetResolver(*scope);
    auto* manager = engine::GameObject::Create("PlanetManager")->AddComponent<PlanetManager>();
    manager->Initialize(*scope);
    manager->PlanetState = PlanetState::Play;
    manager->EndPlanet(PlanetResultType::Exit, 0.5f);
    // No frame has run since EndPlanet, so the end is still waiting out its half second.
    if (disposed) manager->Dispose().Forget();
    // Sixty frames make one second of game time at normal speed, well past the 0.5 delay.
    RunFrames(60);
    const auto shown = popupManager->Canvas()->gameObject().GetComponentsInChildren<ResultPopupView>();
    EXPECT_EQ(shown.size(), disposed ? 0u : 1u) << (disposed ? "torn down" : "kept");
    popupManager->CloseAll();
    // Views left on the shared canvas would be counted again in the next run, so they are
    // destroyed at once.
    for (ResultPopupView* view : shown) engine::Object::DestroyImmediate(&view->gameObject());
    engine::Object::DestroyImmediate(&manager->gameObject());
  }
}

// (Cost / divisor) * multiplier, capped; "INTRS_DATA" ships 10, 1, 5.
TEST_F(PlanetSystemsTest, InterestFollowsTheCurrency) {
  struct Case {
    int cost, divisor, multiplier, cap, interest;
  };
  // The division is whole and comes first: 45 / 10 * 2 is 8, where multiplying first would give 9.
  // 120 / 10 is 12, cut to the cap of 5. A negative cost rounds toward zero and is not raised to
  // 0, so -15 gives -1, and a zero divisor gives 0.
  for (const Case& c : std::vector<Case>{{23, 10, 1, 5, 2},
                                         {57, 10, 1, 5, 5},
                                         {120, 10, 1, 5, 5},
                                         {9, 10, 1, 5, 0},
                                         {45, 10, 2, 20, 8},
                                         {-15, 10, 1, 5, -1},
                                         {50, 0, 1, 5, 0}}) {
    EXPECT_EQ(PlanetItem::InterestOf(c.cost, c.divisor, c.multiplier, c.cap), c.interest)
        << c.cost << " / " << c.divisor;
  }

  // On the tutorial's stage the currency starts at its difficulty's 30, and the interest follows
  // every change of it.
  engine::ContainerBuilder builder;
  // The table's row is copied, so the scope owns its own stage data, registered under the
  // ITableData interface.
  builder
      .RegisterInstance(std::make_shared<Tamborel::Table::TablePlanetData>(
          *Tamborel::Table::TableAccess::GetTablePlanetData("Planet0000")))
      .As<Tamborel::Table::ITableData>();
  const auto scope = builder.Build();
  PlanetItem item;
  item.StartPlanet(*scope);
  EXPECT_EQ(item.Cost().Value(), 30);
  EXPECT_EQ(item.Intrs(), 3);
  // 30 + 27 is 57, whose interest of 5 is exactly the cap.
  item.AddCost(27);
  EXPECT_EQ(item.Intrs(), 5);
  EXPECT_FALSE(item.UseCost(58)) << "one more than there is";
  // A refused payment takes nothing, not even the part that could be covered.
  EXPECT_EQ(item.Cost().Value(), 57);
  EXPECT_TRUE(item.UseCost(57)) << "exactly what there is";
  EXPECT_EQ(item.Cost().Value(), 0);
  EXPECT_EQ(item.Intrs(), 0);
}

// What the field gave reaches the save only for a won planet, and the in-battle currency never does;
// before any wave is cleared the wave rewards are empty.
TEST_F(PlanetSystemsTest, NothingIsGrantedWithoutSuccessAndTheBattleCurrencyNever) {
  for (const bool success : {false, true}) {
    auto profile = std::make_shared<UserDataDefault>();
    profile->InitData();
    auto items = std::make_shared<UserDataItem>();
    items->InitData();
    engine::ContainerBuilder builder;
    builder.RegisterInstance(profile);
    builder.RegisterInstance(items);
    const auto scope = builder.Build();
    // Coins are compared with this starting amount, so the test does not depend on what a new
    // profile holds.
    const int coins = profile->GetResource(ResourceType::Coin)->Value();
    const auto* battleCost = profile->GetResource(ResourceType::InGameCost);
    const int battleCostBefore = battleCost ? battleCost->Value() : 0;

    PlanetItem item;
    // This scope holds no stage row, so the item system has to start without one.
    item.StartPlanet(*scope);
    item.AddDropItem({"Coin", 7, 0});
    item.AddDropItem({"InGameCost000", 40, 0});
    // Field drops are kept apart from the wave rewards: two have just been added and the list is
    // still empty.
    EXPECT_TRUE(item.GetRewardItemData().empty());
    item.EndPlanet(success, false);
    EXPECT_EQ(profile->GetResource(ResourceType::Coin)->Value(), coins + (success ? 7 : 0)) << success;
    // Looked up again because the profile may hold no such resource at first; one created by the
    // end of the planet would be missed through the old null pointer.
    battleCost = profile->GetResource(ResourceType::InGameCost);
    EXPECT_EQ(battleCost ? battleCost->Value() : 0, battleCostBefore) << success;
  }
}

// The play time counts scaled time while the units move, and nothing while they are paused.
TEST_F(PlanetSystemsTest, PlayTimeCountsOnlyUnpausedScaledTime) {
  auto* unitManager = engine::GameObject::Create("UnitManager")->AddComponent<UnitManager>();
  engine::ContainerBuilder builder;
  builder.RegisterInstance(*unitManager);
  const auto scope = builder.Build();
  PlanetSystem system;
  system.StartPlanet(*scope);
  system.StartGame();
  EXPECT_FLOAT_EQ(system.Timer().Value(), PlanetSystem::kStartTimer);

  engine::Time::SetTimeScale(1.6f);
  RunFrames(60);
  // Sixty frames are one second, counted as 1.6 at this speed.
  EXPECT_NEAR(system.LogTimer, 1.6f, 1e-3f);
  unitManager->SetIsPause(true);
  // Two seconds at speed 1.6 would add 3.2 if the pause were ignored.
  RunFrames(120);
  EXPECT_NEAR(system.LogTimer, 1.6f, 1e-3f) << "paused";
  unitManager->SetIsPause(false);
  engine::Time::SetTimeScale(1.0f);
  RunFrames(60);
  // The count resumes from 1.6 and gains one second at normal speed.
  EXPECT_NEAR(system.LogTimer, 2.6f, 1e-3f);
  // The two values mirror each other: the timer falls from its start by what the log has gained.
  EXPECT_NEAR(system.Timer().Value(), PlanetSystem::kStartTimer - system.LogTimer, 1e-3f);

  system.EndPlanet(false, false);
  const float reported = system.LogTimer;
  RunFrames(60);
  EXPECT_FLOAT_EQ(system.LogTimer, reported) << "the end stops the count and keeps it for the report";
  system.Dispose();
  // Disposing clears the count, so the play time has to be read between EndPlanet and Dispose.
  EXPECT_EQ(system.LogTimer, 0.0f);
}

}  // namespace
