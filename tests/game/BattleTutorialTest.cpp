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
#include "planet/PlanetManager.h"
#include "planet/PlanetMap.h"
#include "planet/TutorialStepEventTrigger.h"
#include "popups/FocusPopup.h"
#include "popups/PopoverManager.h"
#include "popups/PopupManager.h"
#include "popups/TalkPopup.h"
#include "tables/TablePlanetData.h"
#include "tests/game/SceneFixture.h"
#include "ui/screens/InGameTutorial.h"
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
  engine::IObjectResolver& Scope() {
    return *Find("InGameLifetimeScope")->GetComponent<InGameLifetimeScope>()->Resolver();
  }
  static bool Blocked() { return PopupManager::Instance()->BottomPosition()->gameObject().activeSelf(); }
  template <class View>
  static View* Open() {
    const auto shown = PopupManager::Instance()->gameObject().GetComponentsInChildren<View>();
    return shown.empty() ? nullptr : shown.front();
  }

  // Buttons standing where the battle screen's are, one per guided control.
  InGameTutorial::Buttons ScreenButtons() {
    engine::Transform& canvas = PopupManager::Instance()->Canvas()->transform();
    const auto make = [this, &canvas](const char* name, engine::Vector2 anchor) {
      engine::RectTransform* rect =
          engine::RectTransform::CreateChild(canvas, name, anchor, anchor, {220, 140});
      rect->transform().SetAsFirstSibling();
      rect->gameObject().AddComponent<engine::Image>();
      auto* button = rect->gameObject().AddComponent<engine::Button>();
      button->onClick().AddListener([this, name] { presses_.push_back(name); });
      return engine::Ref<engine::Button>(button);
    };
    return {make("GuideUnitBtn", {0.5f, 0.1f}), make("GuideStartBtn", {0.85f, 0.1f}),
            make("GuideWaveBtn", {0.2f, 0.9f}), make("GuideIntrsBtn", {0.5f, 0.9f}),
            make("GuideCapacityBtn", {0.15f, 0.1f})};
  }

  void Press(engine::Vector2 at) {
    engine::InputSystem& input = engine::InputSystem::Get();
    input.Schedule(0, engine::InputEvent::MouseMove(at));
    input.Schedule(1, engine::InputEvent::MouseDown(at));
    input.Schedule(2, engine::InputEvent::MouseUp(at));
    RunFrames(3);
  }
  // The talk of `key` shows; a press shows its whole line, the next closes it.
  void AnswerTalk(const std::string& key) {
    ASSERT_TRUE(RunUntil([] { return Open<TalkPopupView>() != nullptr; }, 600)) << key;
    const auto* talk = dynamic_cast<const TalkPopupViewModel*>(Open<TalkPopupView>()->ViewModel());
    EXPECT_EQ(talk->TalkLocalize(), LocalizeManagerExtension::Localize(key));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the game stands still under a talk";
    ASSERT_TRUE(RunUntil(
        [this] {
          if (Open<TalkPopupView>() == nullptr) return true;
          Press({540, 960});
          return Open<TalkPopupView>() == nullptr;
        },
        600))
        << key;
  }
  // The focus on `button` shows; the press on the button goes through it.
  void PressFocused(const engine::Ref<engine::Button>& button) {
    ASSERT_TRUE(RunUntil([] { return Open<FocusPopupView>() != nullptr; }, 600))
        << button->gameObject().name();
    ASSERT_TRUE(RunUntil([] { return !Open<FocusPopupView>()->ViewModel()->IsLock(); }, 120));
    Click(button->gameObject().name());
    RunFrames(1);
    EXPECT_EQ(Open<FocusPopupView>(), nullptr);
  }
  // Fights the wave being prepared to its end, as if every monster fell at once.
  void FightTheWave() {
    const int wave = Planet().GetPlanetMap()->BattleWave().Value();
    ASSERT_TRUE(RunUntil([] { return SkipToTheFight(); }, 600));
    ASSERT_TRUE(RunUntil(
        [wave] {
          PlanetMap* map = Planet().GetPlanetMap();
          for (const auto& spawner : map->Spawners()) {
            if (!spawner || !spawner->Factory()) continue;
            const std::vector<ActorViewRef> live(spawner->Factory()->ActorViews().begin(),
                                                 spawner->Factory()->ActorViews().end());
            for (const auto& view : live) {
              if (view) view->ActorViewModel()->Damage(1'000'000);
            }
          }
          return map->BattleWave().Value() > wave;
        },
        60 * 90));
  }

  std::vector<std::string> presses_;
};

TEST_F(BattleTutorialTest, TheFirstBattleWalksThroughCallsStartAndTheDraggedUnitOnce) {
  Boot();
  ASSERT_TRUE(RunUntilScene(kBattle));
  ASSERT_TRUE(ClickWhenShown("StartButton"));
  const InGameTutorial::Buttons buttons = ScreenButtons();
  ASSERT_TRUE(InGameTutorial::TryStart(NewGuideType::CreateUnit, Scope(), buttons, Planet().PlanetToken()));
  EXPECT_EQ(Profile().CurGuideType(), NewGuideType::CreateUnit);

  AnswerTalk("TutorialIngame000");
  PressFocused(buttons.unitBtn);
  AnswerTalk("TutorialIngame001");
  PressFocused(buttons.startBtn);
  EXPECT_EQ(presses_, (std::vector<std::string>{"GuideUnitBtn", "GuideStartBtn"}));
  RunFrames(3);
  EXPECT_FALSE(Blocked()) << "the first wave is the player's to fight";

  FightTheWave();
  RunFrames(1);
  EXPECT_TRUE(Blocked());
  AnswerTalk("TutorialIngame002");
  PressFocused(buttons.unitBtn);
  AnswerTalk("TutorialIngame003");
  ASSERT_TRUE(RunUntil([] { return Open<TalkPopupView>() != nullptr; }, 120));
  AnswerTalk("TutorialIngame004");

  // The finger: the camera held, the units paused, until the player has dragged the unit.
  TutorialFinger* finger = nullptr;
  ASSERT_TRUE(RunUntil(
      [&finger] {
        const auto shown = PopoverManager::Instance()->gameObject().GetComponentsInChildren<TutorialFinger>();
        finger = shown.empty() ? nullptr : shown.front();
        return finger != nullptr;
      },
      10));
  EXPECT_TRUE(CameraManager::Instance()->IsStop);
  EXPECT_TRUE(UnitManager::Instance()->IsPause());
  const auto corners = finger->GetComponent<engine::RectTransform>()->GetWorldCorners();
  const engine::Vector2 from{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  EXPECT_TRUE(Planet().GetPlanetMap()->IsRange({InGameTutorial::kDropPoint.x, InGameTutorial::kDropPoint.y}))
      << "the drop point lies inside the tutorial map's placement range";
  engine::Camera* camera = CameraManager::Instance()->MainCamera();
  const engine::Vector3 drop = camera->WorldToScreenPoint(InGameTutorial::kDropPoint);
  engine::InputSystem& input = engine::InputSystem::Get();
  input.Schedule(0, engine::InputEvent::MouseMove(from));
  input.Schedule(1, engine::InputEvent::MouseDown(from));
  input.Schedule(2, engine::InputEvent::MouseMove({drop.x, drop.y}));
  input.Schedule(3, engine::InputEvent::MouseUp({drop.x, drop.y}));
  RunFrames(7);
  // The player's drag moved the first unit there.
  const auto& squad = UnitManager::Instance()->PlayerFactory->ActorViews();
  ASSERT_GT(squad.Count(), 0);
  const engine::Vector2 placed = squad[0]->ActorViewModel()->PositionProperty().Value();
  EXPECT_NEAR(placed.x, InGameTutorial::kDropPoint.x, 0.3f);
  EXPECT_NEAR(placed.y, InGameTutorial::kDropPoint.y, 0.3f);
  EXPECT_FALSE(CameraManager::Instance()->IsStop);
  EXPECT_FALSE(UnitManager::Instance()->IsPause());
  EXPECT_FALSE(Blocked());
  EXPECT_TRUE(Profile().IsCompleteNewGuide(NewGuideType::CreateUnit));
  EXPECT_EQ(Profile().CurGuideType(), NewGuideType::None);

  // Done once: a later battle opens no guide.
  EXPECT_FALSE(InGameTutorial::TryStart(NewGuideType::CreateUnit, Scope(), buttons, Planet().PlanetToken()));
  RunFrames(10);
  EXPECT_EQ(Open<TalkPopupView>(), nullptr);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The planet's end cuts the guide short: the input is free again, the guide stays current and runs
// again from its start on the replayed planet.
TEST_F(BattleTutorialTest, AGuideCutShortByThePlanetsEndFreesTheInputAndRunsAgain) {
  Boot();
  ASSERT_TRUE(RunUntilScene(kBattle));
  ASSERT_TRUE(ClickWhenShown("StartButton"));
  const InGameTutorial::Buttons buttons = ScreenButtons();
  ASSERT_TRUE(InGameTutorial::TryStart(NewGuideType::CreateUnit, Scope(), buttons, Planet().PlanetToken()));
  AnswerTalk("TutorialIngame000");
  PressFocused(buttons.unitBtn);
  EXPECT_TRUE(Blocked());
  Planet().ExitPlanet();
  // A blocker left on would keep this press from the replayed planet's start popup.
  ASSERT_TRUE(ClickWhenShown("StartButton"));
  EXPECT_FALSE(Blocked());
  RunFrames(120);
  EXPECT_EQ(Open<TalkPopupView>(), nullptr) << "the cut guide does not go on by itself";
  EXPECT_EQ(Profile().CurGuideType(), NewGuideType::CreateUnit);
  EXPECT_FALSE(Profile().IsCompleteNewGuide(NewGuideType::CreateUnit));
  ASSERT_TRUE(InGameTutorial::TryStart(NewGuideType::CreateUnit, Scope(), buttons, Planet().PlanetToken()));
  AnswerTalk("TutorialIngame000");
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
  const InGameTutorial::Buttons buttons = ScreenButtons();
  ASSERT_TRUE(InGameTutorial::TryStart(NewGuideType::Intrs, Scope(), buttons, Planet().PlanetToken()));
  RunFrames(120);
  EXPECT_EQ(Open<TalkPopupView>(), nullptr) << "not while the start popup is open";
  Click("StartButton");
  AnswerTalk("TutorialIngame005");
  PressFocused(buttons.waveBtn);
  AnswerTalk("TutorialIngame006");
  PressFocused(buttons.intrsBtn);
  RunFrames(3);
  EXPECT_FALSE(UnitManager::Instance()->IsPause());
  EXPECT_FALSE(Blocked());
  EXPECT_TRUE(Profile().IsCompleteNewGuide(NewGuideType::Intrs));
  EXPECT_EQ(presses_, (std::vector<std::string>{"GuideWaveBtn", "GuideIntrsBtn"}));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(BattleTutorialOnStageTwoTest, TheCapacityGuideHoldsTheUnitsForOnePressAndRunsOnce) {
  ASSERT_TRUE(EnterStageTwo());
  Click("StartButton");
  RunFrames(3);
  const InGameTutorial::Buttons buttons = ScreenButtons();
  ASSERT_TRUE(InGameTutorial::TryStart(NewGuideType::MaxUnit, Scope(), buttons, Planet().PlanetToken()));
  ASSERT_TRUE(RunUntil([] { return Open<FocusPopupView>() != nullptr; }, 60));
  EXPECT_TRUE(UnitManager::Instance()->IsPause());
  EXPECT_TRUE(Blocked() || Open<FocusPopupView>() != nullptr);
  PressFocused(buttons.capacityBtn);
  RunFrames(1);
  EXPECT_FALSE(UnitManager::Instance()->IsPause());
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(presses_, std::vector<std::string>{"GuideCapacityBtn"});
  EXPECT_TRUE(Profile().IsCompleteNewGuide(NewGuideType::MaxUnit));
  EXPECT_FALSE(InGameTutorial::TryStart(NewGuideType::MaxUnit, Scope(), buttons, Planet().PlanetToken()));
  RunFrames(30);
  EXPECT_EQ(Open<FocusPopupView>(), nullptr);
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
  // The squad comes by calls: one called unit is enough to walk the steps.
  const auto& squad = UnitManager::Instance()->PlayerFactory->ActorViews();
  ASSERT_TRUE(ClickWhenShown("UnitBtn"));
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
