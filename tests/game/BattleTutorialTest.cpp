// The battle's one-time guides on the real battle scene: the talks and focuses a new player is walked
// through, the first unit dragged with the finger, each guide run once, and a guide cut short by the
// planet's end leaving the input free and the guide to run again.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "actors/IActorFactory.h"
#include "actors/IActorView.h"
#include "actors/IActorViewModel.h"
#include "actors/MonsterFactory.h"
#include "actors/UnitManager.h"
#include "app/CameraManager.h"
#include "app/InGameLifetimeScope.h"
#include "app/LocalizeManager.h"
#include "app/TutorialProcessor.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "planet/MonsterSpawner.h"
#include "planet/PlanetBattle.h"
#include "planet/PlanetItem.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetMap.h"
#include "planet/TutorialStepEventTrigger.h"
#include "popups/FocusPopup.h"
#include "popups/PopoverManager.h"
#include "popups/PopupManager.h"
#include "popups/ResultPopup.h"
#include "popups/TalkPopup.h"
#include "tables/TablePlanetData.h"
#include "tests/game/SceneFixture.h"
#include "ui/screens/InGameTutorial.h"
#include "ui/screens/InGameUI.h"
#include "ui/widgets/TutorialFinger.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataManager.h"

namespace {

constexpr int kBattle = 3;

class BattleTutorialTest : public wvtest::SceneFixture {
 protected:
  static PlanetManager& Planet() { return *PlanetManager::Instance(); }
  static UserDataDefault& Profile() {
    return *UserDataManager::Instance()->GetUserData<UserDataDefault>(UserDataType::Default);
  }
  static bool Blocked() { return PopupManager::Instance()->BottomPosition()->gameObject().activeSelf(); }
};

// A new player's first battle, from the boot to the result: the screen starts the guide itself, and
// every step is answered by presses on the real screen.
TEST_F(BattleTutorialTest, TheFirstBattleWalksThroughCallsStartAndTheDraggedUnitOnce) {
  Boot();
  ASSERT_TRUE(RunUntilScene(kBattle));
  ASSERT_TRUE(ClickWhenShown("StartButton"));
  InGameUI* screen = engine::FindObjectOfType<InGameUI>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Profile().CurGuideType(), NewGuideType::CreateUnit);
  const auto& squad = UnitManager::Instance()->PlayerFactory->ActorViews();

  AnswerTalk("TutorialIngame000");
  PressFocused(*screen->UnitBtn());
  ASSERT_TRUE(RunUntil([&squad] { return squad.Count() > 0; }, 600)) << "the press called a unit";
  AnswerTalk("TutorialIngame001");
  PressFocused(*screen->StartBtn());
  RunFrames(3);
  EXPECT_EQ(Planet().GetPlanetMap()->BattleState(), PlanetState::Play) << "the press started the wave";
  EXPECT_FALSE(Blocked()) << "the first wave is the player's to fight";

  FightTheWave();
  RunFrames(1);
  EXPECT_TRUE(Blocked());
  AnswerTalk("TutorialIngame002");
  const int called = squad.Count();
  PressFocused(*screen->UnitBtn());
  ASSERT_TRUE(RunUntil([&squad, called] { return squad.Count() > called; }, 600));
  AnswerTalk("TutorialIngame003");
  AnswerTalk("TutorialIngame004");

  // The finger: the camera held, the units paused, until the player has dragged the unit.
  ASSERT_TRUE(RunUntil([] { return CameraManager::Instance()->IsStop; }, 10));
  EXPECT_TRUE(UnitManager::Instance()->IsPause());
  EXPECT_TRUE(Planet().GetPlanetMap()->IsRange({InGameTutorial::kDropPoint.x, InGameTutorial::kDropPoint.y}))
      << "the drop point lies inside the tutorial map's placement range";
  const engine::Vector3 drop =
      CameraManager::Instance()->MainCamera()->WorldToScreenPoint(InGameTutorial::kDropPoint);
  DragTheFinger({drop.x, drop.y});
  const engine::Vector2 placed = squad[0]->ActorViewModel()->PositionProperty().Value();
  EXPECT_NEAR(placed.x, InGameTutorial::kDropPoint.x, 0.3f);
  EXPECT_NEAR(placed.y, InGameTutorial::kDropPoint.y, 0.3f);
  EXPECT_FALSE(CameraManager::Instance()->IsStop);
  EXPECT_FALSE(UnitManager::Instance()->IsPause());
  EXPECT_FALSE(Blocked());
  EXPECT_TRUE(Profile().IsCompleteNewGuide(NewGuideType::CreateUnit));
  EXPECT_EQ(Profile().CurGuideType(), NewGuideType::None);

  // The rest of the planet is fought without a guide, to its result.
  while (Planet().PlanetState == PlanetState::Play && !HasFatalFailure()) {
    FightTheWave();
    EXPECT_EQ(OpenPopup<TalkPopupView>(), nullptr);
  }
  ASSERT_TRUE(RunUntil([] {
    const auto shown =
        PopupManager::Instance()->Canvas()->gameObject().GetComponentsInChildren<ResultPopupView>();
    return !shown.empty();
  }));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The planet's end cuts the guide short: the input is free again, the guide stays current and runs
// again from its start on the replayed planet.
TEST_F(BattleTutorialTest, AGuideCutShortByThePlanetsEndFreesTheInputAndRunsAgain) {
  Boot();
  ASSERT_TRUE(RunUntilScene(kBattle));
  ASSERT_TRUE(ClickWhenShown("StartButton"));
  AnswerTalk("TutorialIngame000");
  PressFocused(*engine::FindObjectOfType<InGameUI>()->UnitBtn());
  EXPECT_TRUE(Blocked());
  Planet().ExitPlanet();
  // A blocker left on would keep this press from the replayed planet's start popup.
  ASSERT_TRUE(ClickWhenShown("StartButton"));
  EXPECT_EQ(Profile().CurGuideType(), NewGuideType::CreateUnit);
  EXPECT_FALSE(Profile().IsCompleteNewGuide(NewGuideType::CreateUnit));
  // The replayed planet's screen starts the guide again from its first talk, once.
  AnswerTalk("TutorialIngame000");
  RunFrames(30);
  EXPECT_EQ(OpenPopup<TalkPopupView>(), nullptr);
  ASSERT_NE(OpenPopup<FocusPopupView>(), nullptr);
}

class BattleTutorialOnStageTwoTest : public BattleTutorialTest {
 protected:
  // A player who has recruited plays stage 1-2, the planet that teaches the interest, from the lobby;
  // true once its start popup shows.
  bool EnterStageTwo() {
    WritePlayerSaves(13, Progress::Recruited, std::nullopt, 1, 1);
    Boot();
    if (!RunUntilScene(2)) return false;
    RunFrames(3);
    Click("PlayButton");
    if (!RunUntilScene(kBattle)) return false;
    return RunUntil([this] {
      engine::GameObject* start = Find("StartButton");
      return start != nullptr && start->activeInHierarchy();
    });
  }
};

TEST_F(BattleTutorialOnStageTwoTest, TheInterestGuideWaitsForTheStartPopupThenPointsAtIncomeAndInterest) {
  ASSERT_TRUE(EnterStageTwo());
  ASSERT_EQ(Planet().PlanetData()->category(), 1);
  ASSERT_EQ(Planet().PlanetData()->level(), 1);
  InGameUI* screen = engine::FindObjectOfType<InGameUI>();
  EXPECT_EQ(Profile().CurGuideType(), NewGuideType::Intrs);
  RunFrames(120);
  EXPECT_EQ(OpenPopup<TalkPopupView>(), nullptr) << "not while the start popup is open";
  Click("StartButton");
  AnswerTalk("TutorialIngame005");
  PressFocused(*screen->WaveBtn());
  AnswerTalk("TutorialIngame006");
  PressFocused(*screen->IntrsBtn());
  RunFrames(3);
  EXPECT_FALSE(UnitManager::Instance()->IsPause());
  EXPECT_FALSE(Blocked());
  EXPECT_TRUE(Profile().IsCompleteNewGuide(NewGuideType::Intrs));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The first call that fills the field brings the capacity guide: the units held until the capacity
// button is pressed through its focus, once for good.
TEST_F(BattleTutorialOnStageTwoTest, TheCapacityGuideHoldsTheUnitsForOnePressAndRunsOnce) {
  ASSERT_TRUE(EnterStageTwo());
  Click("StartButton");
  InGameUI* screen = engine::FindObjectOfType<InGameUI>();
  AnswerTalk("TutorialIngame005");
  PressFocused(*screen->WaveBtn());
  AnswerTalk("TutorialIngame006");
  PressFocused(*screen->IntrsBtn());
  RunFrames(3);
  PlanetBattle* battle = Planet().GetPlanetBattle();
  PlanetItem* item = Planet().GetPlanetItem();
  item->AddCost(1'000'000);
  ASSERT_TRUE(RunUntil(
      [&] {
        if (OpenPopup<FocusPopupView>() != nullptr) return true;
        if (battle->IsAvailableCapacity() && !screen->IsLock()) ClickObject(screen->UnitBtn()->gameObject());
        return false;
      },
      60 * 30));
  EXPECT_FALSE(battle->IsAvailableCapacity());
  EXPECT_EQ(Profile().CurGuideType(), NewGuideType::MaxUnit);
  EXPECT_TRUE(UnitManager::Instance()->IsPause());
  const int maxCapacity = battle->MaxCapacity().Value();
  PressFocused(*screen->CapacityBtn());
  RunFrames(1);
  EXPECT_EQ(battle->MaxCapacity().Value(), maxCapacity + 1) << "the press bought a slot";
  EXPECT_FALSE(UnitManager::Instance()->IsPause());
  EXPECT_FALSE(Blocked());
  EXPECT_TRUE(Profile().IsCompleteNewGuide(NewGuideType::MaxUnit));
  // Filled again: no second guide.
  ASSERT_TRUE(RunUntil(
      [&] {
        if (battle->IsAvailableCapacity() && !screen->IsLock()) ClickObject(screen->UnitBtn()->gameObject());
        return !battle->IsAvailableCapacity() && !screen->IsLock();
      },
      60 * 30));
  RunFrames(30);
  EXPECT_EQ(OpenPopup<FocusPopupView>(), nullptr);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The tutorial map's step triggers: each advances the battle's tutorial counter once when a squad
// unit stands in it, and the third brings the escape step.
TEST_F(BattleTutorialTest, TheTutorialMapsStepsAdvanceTheTutorialOnceEach) {
  Boot();
  ASSERT_TRUE(RunUntilScene(kBattle));
  ASSERT_TRUE(ClickWhenShown("StartButton"));
  TutorialProcessor* tutorial =
      Find("InGameLifetimeScope")->GetComponent<InGameLifetimeScope>()->GetTutorialProcessor();
  ASSERT_NE(tutorial, nullptr);
  std::vector<engine::Ref<BaseEventTrigger>> steps;
  for (const auto& trigger : Planet().GetPlanetMap()->EventTriggers()) {
    if (dynamic_cast<TutorialStepEventTrigger*>(trigger.get()) != nullptr) steps.push_back(trigger);
  }
  ASSERT_EQ(steps.size(), 3u);
  // The squad comes by calls, the guide's first: one called unit is enough to walk the steps.
  const auto& squad = UnitManager::Instance()->PlayerFactory->ActorViews();
  AnswerTalk("TutorialIngame000");
  PressFocused(*engine::FindObjectOfType<InGameUI>()->UnitBtn());
  ASSERT_TRUE(RunUntil([&] { return squad.Count() > 0; }, 120));
  auto* unit = dynamic_cast<engine::Component*>(squad[0].get());
  ASSERT_NE(unit, nullptr);
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(tutorial->IsEscapeStep());
    unit->transform().SetPosition(steps[i]->transform().position());
    ASSERT_TRUE(RunUntil([&] { return !steps[i]; }, 30)) << "the step goes once it has fired";
    EXPECT_EQ(tutorial->CurrentStep(), static_cast<int>(i) + 1);
  }
  EXPECT_TRUE(tutorial->IsEscapeStep());
}

}  // namespace
