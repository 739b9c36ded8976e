// The game's flow through its four scenes, headless, driven by the mouse: a new player, a returning
// player, a save of a newer program, and the recoveries from a failing scene routine and from a loading
// animation that never ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "actors/IActorView.h"
#include "actors/IActorViewModel.h"
#include "actors/UnitManager.h"
#include "app/CameraManager.h"
#include "app/InGameLifetimeScope.h"
#include "app/MainScene.h"
#include "app/SceneLoader.h"
#include "app/TitleScene.h"
#include "app/TutorialProcessor.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/FileCommit.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/Storage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/GameScenes.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetMap.h"
#include "popups/FocusPopup.h"
#include "popups/PopupManager.h"
#include "popups/ResultPopup.h"
#include "popups/RevivePopup.h"
#include "popups/UnlockContentPopup.h"
#include "tables/TablePlanetData.h"
#include "tests/game/SceneFixture.h"
#include "ui/screens/LoadingUI.h"
#include "ui/screens/MainUI.h"
#include "ui/widgets/LobbyShooter.h"
#include "ui/widgets/VirtualJoystick.h"
#include "ui/widgets/WorldUIText.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataItem.h"
#include "userdata/UserDataManager.h"

namespace {

constexpr int kTitle = 1, kLobby = 2, kBattle = 3;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SceneFlowTest : public wvtest::SceneFixture {
 protected:
  static PlanetManager* Planet() { return PlanetManager::Instance(); }
  // Until the planet is made and its start popup shows, whose button the player presses.
  bool RunUntilPlanetPlays(int maxFrames = 900) {
    return ClickWhenShown("StartButton", maxFrames) && Planet()->PlanetState == PlanetState::Play;
  }
  // The result popup takes a choice once its opening has played; the lobby button leaves.
  bool LeaveFromTheResult() {
    const bool ready = RunUntil([] {
      const auto shown =
          PopupManager::Instance()->Canvas()->gameObject().GetComponentsInChildren<ResultPopupView>();
      return !shown.empty() && !shown.front()->ViewModel()->IsLock();
    });
    if (ready) Click("LobbyButton");
    return ready;
  }
  // The battle screen's pause opens the options popup, whose quit leaves the planet.
  void QuitThePlanet() {
    Click("PauseButton");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the game stands still behind the options";
    Click("QuitButton");
  }
  template <class View>
  static std::vector<View*> Shown() {
    return PopupManager::Instance()->Canvas()->gameObject().GetComponentsInChildren<View>();
  }
  static IActorFactory& Squad() { return *UnitManager::Instance()->PlayerFactory; }
  // Every squad unit takes a blow it cannot survive.
  static void WipeOutTheSquad() {
    const std::vector<ActorViewRef> squad(Squad().ActorViews().begin(), Squad().ActorViews().end());
    for (const ActorViewRef& view : squad) {
      if (view) view->ActorViewModel()->Damage(1'000'000);
    }
  }
  // The "PLAY_ENDED" events the local analytics sink wrote, one line each.
  std::vector<std::string> PlayEndedLines() {
    std::ifstream in(engine::Storage::PersistentDataPath() + "/analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (line.find("\"PLAY_ENDED\"") != std::string::npos) lines.push_back(line);
    }
    return lines;
  }
  TutorialProcessor* Tutorial() {
    engine::GameObject* scope = Find("InGameLifetimeScope");
    return scope ? scope->GetComponent<InGameLifetimeScope>()->GetTutorialProcessor() : nullptr;
  }
  std::shared_ptr<UserDataDefault> Profile() {
    return UserDataManager::Instance()->GetUserData<UserDataDefault>(UserDataType::Default);
  }
};

TEST_F(SceneFlowTest, NewPlayerPlaysTheTutorialPlanetThenReachesTheLobby) {
  Boot();
  ASSERT_TRUE(RunUntilScene(kTitle));
  // The tutorial is not finished: the title skips the lobby.
  ASSERT_TRUE(RunUntilScene(kBattle));
  ASSERT_TRUE(RunUntilPlanetPlays());
  ASSERT_NE(Tutorial(), nullptr);
  EXPECT_EQ(Planet()->PlanetData()->Key(), "Planet0000");
  // The battle screen's guide takes the input until it has been played through.
  ASSERT_NO_FATAL_FAILURE(PlayTheFirstBattleGuide());
  Tutorial()->NextStep();
  Tutorial()->NextStep();

  // Leaving the tutorial planet replays it in place, with the tutorial back at its first step.
  QuitThePlanet();
  RunFrames(5);
  EXPECT_NE(Planet()->PlanetState, PlanetState::Play);
  ASSERT_TRUE(RunUntilPlanetPlays());
  EXPECT_EQ(ActiveScene(), kBattle);
  EXPECT_EQ(Tutorial()->CurrentStep(), 0);

  // Winning it finishes the tutorial; the result popup leads back to the lobby.
  Planet()->EndPlanet(PlanetResultType::Success, 0.5f);
  ASSERT_TRUE(LeaveFromTheResult());
  ASSERT_TRUE(RunUntilScene(kLobby));
  EXPECT_TRUE(Profile()->TutorialComplete());
  // Planets of the tutorial count in no play counter, the winning one neither; they report no stage.
  for (const char* counter : {"TOTAL_COUNT_PLAY", "TOTAL_COUNT_SUCCESS", "TOTAL_COUNT_FAIL"})
    EXPECT_EQ(engine::PlayerPrefs::GetInt(counter, 0), 0) << counter;
  const std::vector<std::string> ended = PlayEndedLines();
  ASSERT_EQ(ended.size(), 2u);
  EXPECT_NE(ended[0].find(R"("CURRENT_STAGE","value":"-1")"), std::string::npos) << ended[0];
  EXPECT_NE(ended[0].find(R"("IS_RESULT","value":"Exit")"), std::string::npos) << ended[0];
  EXPECT_NE(ended[1].find(R"("IS_RESULT","value":"Success")"), std::string::npos) << ended[1];
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(SceneFlowTest, TutorialBattleEscapeButtonAndJoystick) {
  Boot();
  ASSERT_TRUE(RunUntilScene(kBattle));
  ASSERT_TRUE(RunUntilPlanetPlays());
  ASSERT_NE(Tutorial(), nullptr);
  ASSERT_NO_FATAL_FAILURE(PlayTheFirstBattleGuide());

  // Dragging the stick gives a direction; letting go returns it to rest.
  auto* stick = Find("Joystick")->GetComponent<VirtualJoystick>();
  const auto corners = Find("Joystick")->GetComponent<engine::RectTransform>()->GetWorldCorners();
  const engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  engine::InputSystem& input = engine::InputSystem::Get();
  input.Schedule(0, engine::InputEvent::MouseMove(centre));
  input.Schedule(1, engine::InputEvent::MouseDown(centre));
  input.Schedule(2, engine::InputEvent::MouseMove(centre + engine::Vector2{60, 0}));
  input.Schedule(3, engine::InputEvent::MouseMove(centre + engine::Vector2{400, 0}));
  RunFrames(4);
  EXPECT_NEAR(stick->Direction.Value().x, 1.0f, 1e-4f);
  EXPECT_NEAR(stick->Direction.Value().y, 0.0f, 1e-4f);
  input.Schedule(0, engine::InputEvent::MouseUp(centre + engine::Vector2{400, 0}));
  RunFrames(1);
  EXPECT_EQ(stick->Direction.Value(), (engine::Vector2{0, 0}));

  // The shuttle's boarding zone shows the escape button; the tutorial points a focus popup at it,
  // and its step is taken when the press through that popup has boarded the squad.
  EXPECT_FALSE(Find("EscapeButton")->activeSelf());
  const int step = Tutorial()->CurrentStep();
  Planet()->OnActiveEscape().Execute(true);
  EXPECT_TRUE(Find("EscapeButton")->activeSelf());
  EXPECT_EQ(Tutorial()->CurrentStep(), step) << "not before the focus popup completes";
  const auto focus = [] {
    return PopupManager::Instance()->gameObject().GetComponentsInChildren<FocusPopupView>();
  };
  ASSERT_EQ(focus().size(), 1u);
  ASSERT_TRUE(RunUntil([&] { return !focus().front()->ViewModel()->IsLock(); }));
  Click("EscapeButton");
  RunFrames(2);
  EXPECT_EQ(Planet()->PlanetState, PlanetState::Boarding);
  EXPECT_EQ(Tutorial()->CurrentStep(), step + 1);
}

TEST_F(SceneFlowTest, ReturningPlayerPlaysFromTheLobbyAndComesBack) {
  WritePlayerSaves(UserDataDefault::DATA_VERSION, Progress::Recruited);
  Boot();
  ASSERT_TRUE(RunUntilScene(kLobby));
  RunFrames(3);
  const int64_t energy = Profile()->GetResource(ResourceType::Energy)->Value();
  EXPECT_EQ(Find("Balance_energy")->GetComponentInChildren<engine::Text>()->text(),
            std::to_string(energy) + "/" + std::to_string(MainUI::MaxEnergy(false)));

  // A double press starts one planet and pays once.
  Click("PlayButton");
  Click("PlayButton");
  EXPECT_EQ(Profile()->GetResource(ResourceType::Energy)->Value(), energy - 5);
  ASSERT_TRUE(RunUntilScene(kBattle));
  EXPECT_EQ(CountAnalyticsEvents("PLAY_STARTED"), 1);
  // A player who finished the tutorial has no step counter in the battle.
  EXPECT_EQ(Tutorial(), nullptr);
  ASSERT_TRUE(RunUntilPlanetPlays());
  EXPECT_EQ(Planet()->PlanetData()->Key(), "Planet1000");
  EXPECT_FALSE(Find("LoadingUI")->activeSelf());

  RunFrames(90);  // a second and a half of play
  QuitThePlanet();
  ASSERT_TRUE(LeaveFromTheResult());
  ASSERT_TRUE(RunUntilScene(kLobby));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TOTAL_COUNT_PLAY", 0), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TOTAL_COUNT_FAIL", 0), 1);
  // The end's report: its parameters in order, the play time in whole seconds of unpaused play.
  const std::vector<std::string> ended = PlayEndedLines();
  ASSERT_EQ(ended.size(), 1u);
  const std::string level = std::to_string(Profile()->Lv().Value());
  EXPECT_NE(ended[0].find(R"("parameters":[{"name":"CURRENT_PLANET","value":"1"},)"
                          R"({"name":"CURRENT_STAGE","value":"0"},{"name":"CURRENT_LEVEL","value":")" +
                          level +
                          R"("},{"name":"IS_RESULT","value":"Exit"},)"
                          R"({"name":"PLAY_TIME_SECOND","value":"2"}])"),
            std::string::npos)
      << ended[0];
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The first stage won after the tutorial: its progress and its rewards reach the disk as one commit (a
// kill at any moment of the end finds the stage and what it paid both saved or neither), and it starts
// the unit level-up guide, which points at the way back to the lobby; the pointed press leaves the planet.
TEST_F(SceneFlowTest, TheFirstStageWonIsSavedAsOneCommitAndPointsAtTheWayBackToTheLobby) {
  WritePlayerSaves(UserDataDefault::DATA_VERSION, Progress::Recruited);
  Boot();
  ASSERT_TRUE(RunUntilScene(kLobby));
  RunFrames(3);
  Click("PlayButton");
  ASSERT_TRUE(RunUntilScene(kBattle));
  ASSERT_TRUE(RunUntilPlanetPlays());
  const std::filesystem::path folder = engine::Storage::PersistentDataPath();
  // The moments a crash would find the folder settled: no journal and no staged file.
  int settled = 0;
  engine::SetFileCommitStepHook([&] {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().filename().string().find(UserDataManager::kSaveJournalName) != std::string::npos)
        return;
    }
    ++settled;
  });
  Planet()->EndPlanet(PlanetResultType::Success, 0.5f);
  engine::SetFileCommitStepHook({});
  EXPECT_EQ(settled, 1);
  ASSERT_TRUE(RunUntil([] { return OpenPopup<ResultPopupView>() != nullptr; }));
  ASSERT_NO_FATAL_FAILURE(PressFocused(*Find("LobbyButton")->GetComponent<engine::Button>()));
  ASSERT_TRUE(RunUntilScene(kLobby));
  EXPECT_EQ(Profile()->CurGuideType(), NewGuideType::UnitLevelUp);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// A destroyed hive of stage 1-2's map drops its loot and counts it up over its ruin.
TEST_F(SceneFlowTest, ADestroyedHiveCountsItsLootUpOverItsRuin) {
  WritePlayerSaves(UserDataDefault::DATA_VERSION, Progress::Recruited, std::nullopt, 1, 1);
  Boot();
  ASSERT_TRUE(RunUntilScene(kLobby));
  RunFrames(3);
  Click("PlayButton");
  ASSERT_TRUE(RunUntilScene(kBattle));
  ASSERT_TRUE(ClickWhenShown("StartButton"));
  ActorViewModelPtr hive;
  ASSERT_TRUE(RunUntil([&] {
    for (const ActorViewRef& building : UnitManager::Instance()->ActiveBuildings) {
      if (building && building->ActorViewModel()->Key() == "Building0001") hive = building->ActorViewModel();
    }
    return hive != nullptr;
  }));
  const auto countsShown = [this] {
    size_t shown = 0;
    // The counting text, not the damage numbers that share its widget.
    engine().Scenes().ForEachRoot([&](engine::GameObject& root) {
      for (const WorldUIText* text : root.GetComponentsInChildren<WorldUIText>())
        shown += text->gameObject().name() == "WorldUI_Text" ? 1 : 0;
    });
    return shown;
  };
  ASSERT_EQ(countsShown(), 0u);
  hive->Damage(1000000);
  // It counts in game time, which the stage's battle guide holds still for now.
  EXPECT_TRUE(RunUntil([&] { return countsShown() == 1u; }, 10));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// A squad wiped out in a fought wave is offered a revive: the whole squad stands again and the wave
// goes on. With no revive left the next wipe-out ends the planet, and the result popup shows it.
TEST_F(SceneFlowTest, AWipedOutSquadIsRevivedOnceThenThePlanetIsLost) {
  ASSERT_TRUE(EnterBattleFromTheLobby());
  ASSERT_TRUE(RunUntilPlanetPlays());
  ASSERT_TRUE(RunUntil(SkipToTheFight));
  const int squadSize = Squad().AliveActorCount();
  ASSERT_GT(squadSize, 0);
  RunFrames(30);
  const int monsters = UnitManager::Instance()->MonsterCount();

  WipeOutTheSquad();
  RunFrames(2);
  ASSERT_EQ(Shown<RevivePopupView>().size(), 1u);
  EXPECT_TRUE(UnitManager::Instance()->IsPause());
  ASSERT_TRUE(ClickWhenShown("ReviveButton"));
  EXPECT_EQ(Squad().AliveActorCount(), squadSize) << "the whole squad stands again";
  EXPECT_EQ(UnitManager::Instance()->MonsterCount(), monsters) << "the wave's monsters still count";
  EXPECT_EQ(Planet()->PlanetState, PlanetState::Play);
  EXPECT_FALSE(UnitManager::Instance()->IsPause());
  EXPECT_EQ(Planet()->ReviveCount(), 0);

  WipeOutTheSquad();
  RunFrames(2);
  EXPECT_TRUE(Shown<RevivePopupView>().empty()) << "no revive is left";
  ASSERT_TRUE(RunUntil([] { return !Shown<ResultPopupView>().empty(); }, 300));
  EXPECT_EQ(Shown<ResultPopupView>().front()->_titleText->text(), "DEFEAT");
  ASSERT_TRUE(LeaveFromTheResult());
  ASSERT_TRUE(RunUntilScene(kLobby));
  EXPECT_NE(PlayEndedLines().back().find(R"("IS_RESULT","value":"Dead")"), std::string::npos);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Losing every squad unit while a wave is being prepared is no defeat: the planet plays on.
TEST_F(SceneFlowTest, ASquadLostWhileAWaveIsPreparedDoesNotEndThePlanet) {
  ASSERT_TRUE(EnterBattleFromTheLobby());
  ASSERT_TRUE(RunUntilPlanetPlays());
  ASSERT_EQ(Planet()->GetPlanetMap()->BattleState(), PlanetState::Create);
  WipeOutTheSquad();
  RunFrames(120);
  EXPECT_EQ(Squad().AliveActorCount(), 0);
  EXPECT_EQ(Planet()->PlanetState, PlanetState::Play);
  EXPECT_TRUE(Shown<RevivePopupView>().empty());
  EXPECT_TRUE(PlayEndedLines().empty());
}

TEST_F(SceneFlowTest, TheBattleCameraFramesTheStartThenFollowsThePlayersDrag) {
  ASSERT_TRUE(EnterBattleFromTheLobby());
  CameraManager* cameras = CameraManager::Instance();
  ASSERT_NE(cameras, nullptr);
  ASSERT_NE(cameras->BaseCamera(), nullptr);
  ASSERT_NE(cameras->FollowCamera(), nullptr);
  ASSERT_NE(cameras->CreateCamera(), nullptr);
  engine::Camera* camera = cameras->MainCamera();
  ASSERT_EQ(camera, engine::Camera::main());
  const auto* brain = camera->gameObject().GetComponent<engine::CameraBrain>();
  ASSERT_NE(brain, nullptr);
  const auto xy = [](engine::Vector3 p) { return engine::Vector2(p.x, p.y); };

  // While a wave is prepared, the real camera goes to the creation camera at the squad's start.
  ASSERT_TRUE(RunUntilPlanetPlays());
  ASSERT_TRUE(RunUntil(
      [&] {
        return brain->activeVirtualCamera() == cameras->CreateCamera() &&
               xy(cameras->CreateCamera()->transform().position()) != engine::Vector2(0, 0);
      },
      900));
  ASSERT_TRUE(RunUntil([&] { return !brain->IsBlending(); }, 60));
  EXPECT_EQ(xy(camera->transform().position()), xy(cameras->CreateCamera()->transform().position()));

  // Once the fight has begun and the follow camera's second is over, a drag pans the view.
  ASSERT_TRUE(RunUntil(SkipToTheFight, 1200));
  RunFrames(120);
  ASSERT_EQ(brain->activeVirtualCamera(), cameras->BaseCamera());
  const engine::Vector3 before = camera->transform().position();
  const engine::Vector2Int screen = engine::RenderSystem::Get().device().size();
  const engine::Vector2 press{screen.x * 0.25f, screen.y * 0.6f};
  engine::InputSystem& input = engine::InputSystem::Get();
  input.Schedule(0, engine::InputEvent::MouseMove(press));
  input.Schedule(1, engine::InputEvent::MouseDown(press));
  input.Schedule(2, engine::InputEvent::MouseMove(press + engine::Vector2{-100, 50}));
  input.Schedule(3, engine::InputEvent::MouseUp(press + engine::Vector2{-100, 50}));
  RunFrames(60);
  // The world follows the finger: 0.01 units a pixel.
  EXPECT_NEAR(camera->transform().position().x, before.x + 1.0f, 1e-3f);
  EXPECT_NEAR(camera->transform().position().y, before.y - 0.5f, 1e-3f);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(SceneFlowTest, LobbyShowsOneCharacterPerFilledSquadSlot) {
  WritePlayerSaves();
  Boot();
  ASSERT_TRUE(RunUntilScene(kLobby));
  auto items = UserDataManager::Instance()->GetUserData<UserDataItem>(UserDataType::Item);
  const std::vector<std::string> squad = items->GetPickShooterKeys();
  ASSERT_GE(squad.size(), 3u);
  // Slots 1 and 3 filled, 2 emptied.
  items->SetShooterSlot(squad[1], 0);
  Find("MainScene")->GetComponent<MainScene>()->ResetShooter();
  const bool shown[] = {true, false, true, false, false};
  for (int slot = 1; slot <= 5; ++slot) {
    engine::GameObject* figure = Find("Shooter" + std::to_string(slot));
    EXPECT_EQ(figure->activeSelf(), shown[slot - 1]) << "slot " << slot;
  }
  EXPECT_EQ(Find("Shooter3")->GetComponent<LobbyShooter>()->UnitKey(), squad[2]);
}

TEST_F(SceneFlowTest, NewerSaveStopsTheTitleAtTwentyPercent) {
  WritePlayerSaves(UserDataDefault::DATA_VERSION + 1);
  const std::string profilePath =
      engine::Storage::PersistentDataPath() + "/" + UserDataManager::FileName(UserDataType::Default);
  const std::string profile = ReadFile(profilePath);
  Boot();
  ASSERT_TRUE(RunUntilScene(kTitle));
  ASSERT_TRUE(RunUntil([&] {
    engine::GameObject* toast = Find("ToastUI");
    return toast && toast->activeInHierarchy();
  }));
  EXPECT_EQ(Find("ToastUI")->GetComponentInChildren<engine::Text>(true)->text(), "Need Update Version!");
  RunFrames(600);
  EXPECT_EQ(ActiveScene(), kTitle);
  EXPECT_FLOAT_EQ(Find("TitleScene")->GetComponent<TitleScene>()->LoadingRate(), 0.2f);
  // Nothing was written over the newer save.
  EXPECT_EQ(ReadFile(profilePath), profile);
}

// What the start could not do on disk reaches the player at the title: a damaged save that cannot be
// set aside stops the title with its reason and changes no file; saves that fail go on with a notice.
class TitleNoticeTest;
struct TitleNotice {
  const char* name;
  void (*spoil)(TitleNoticeTest&);
  const char* toast;
  bool staysAtTitle;
};

class TitleNoticeTest : public SceneFlowTest, public ::testing::WithParamInterface<TitleNotice> {
 public:
  const std::filesystem::path& Temp() const { return tempDir(); }
  void WriteSaves() { WritePlayerSaves(); }
};

std::map<std::string, std::string> FolderFiles(const std::string& folder) {
  std::map<std::string, std::string> files;
  if (!std::filesystem::is_directory(folder)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files[entry.path().filename().string()] = ReadFile(entry.path().string());
  return files;
}

TEST_P(TitleNoticeTest, TheTitleTellsThePlayerWhatCouldNotBeSaved) {
  const TitleNotice& c = GetParam();
  c.spoil(*this);
  const std::string folder = engine::Storage::PersistentDataPath();
  const std::map<std::string, std::string> before = FolderFiles(folder);
  Boot();
  ASSERT_TRUE(RunUntilScene(kTitle));
  ASSERT_TRUE(RunUntil([&] {
    engine::GameObject* toast = Find("ToastUI");
    return toast && toast->activeInHierarchy();
  }));
  const std::string shown = Find("ToastUI")->GetComponentInChildren<engine::Text>(true)->text();
  EXPECT_NE(shown.find(c.toast), std::string::npos) << shown;
  RunFrames(300);
  EXPECT_EQ(ActiveScene() == kTitle, c.staysAtTitle);
  if (c.staysAtTitle) EXPECT_EQ(FolderFiles(folder), before);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, TitleNoticeTest,
    ::testing::Values(
        TitleNotice{"DamagedSaveThatCannotBeSetAside",
                    [](TitleNoticeTest& t) {
                      t.WriteSaves();
                      const std::string folder = engine::Storage::PersistentDataPath();
                      std::ofstream(folder + "/" + UserDataManager::FileName(UserDataType::Quest))
                          << "damaged";
                      std::ofstream(folder + "/" + UserDataManager::KeptAsideFolderName(1)) << "in the way";
                    },
                    "could not be set aside", true},
        TitleNotice{"DataFolderThatCannotBeMade",
                    [](TitleNoticeTest& t) {
                      const auto& temp = t.Temp();
                      std::ofstream(temp / "plain") << "no folder";
                      engine::Storage::SetPersistentDataPath(temp / "plain" / "data");
                    },
                    UserDataManager::kSaveFailedNotice, false}),
    [](const ::testing::TestParamInfo<TitleNotice>& info) { return std::string(info.param.name); });

TEST_F(SceneFlowTest, FailingBattleRoutineReturnsToTheLobby) {
  // A battle scene whose loading screen is gone: its start cannot resolve it.
  engine().Scenes().RegisterScene(kBattle, "Battle", [this](engine::Scene scene) {
    wv::scenes::BuildBattleScene(scene);
    engine::Object::Destroy(Find("LoadingCanvas"));
  });
  WritePlayerSaves(UserDataDefault::DATA_VERSION, Progress::Recruited);
  Boot();
  ASSERT_TRUE(RunUntilScene(kLobby));
  RunFrames(3);  // the lobby takes no input until its guide step has started
  Click("PlayButton");
  ASSERT_TRUE(RunUntilScene(kBattle));
  ASSERT_TRUE(RunUntilScene(kLobby));
  EXPECT_TRUE(Logged(engine::LogType::Error, "InGameScene::StartScene"));
}

// A stage whose map cannot be made is no hang: the failure is logged, the player is back in the lobby
// and the energy of the start is given back.
TEST_F(SceneFlowTest, AStageThatCannotBeMadeReturnsToTheLobbyWithTheEnergy) {
  engine().Scenes().RegisterScene(kBattle, "Battle", [](engine::Scene scene) {
    wv::scenes::BuildBattleScene(scene);
    engine::Templates::Register("Map/Planet/Map100", [](engine::GameObject&) {});  // no map on it
  });
  WritePlayerSaves(UserDataDefault::DATA_VERSION, Progress::Recruited);
  Boot();
  ASSERT_TRUE(RunUntilScene(kLobby));
  RunFrames(3);
  const int32_t energy = Profile()->GetResource(ResourceType::Energy)->Value();
  Click("PlayButton");
  ASSERT_TRUE(RunUntilScene(kBattle));
  ASSERT_TRUE(RunUntilScene(kLobby));
  EXPECT_TRUE(Logged(engine::LogType::Error, "Map/Planet/Map100 has no PlanetMap"));
  EXPECT_EQ(Profile()->GetResource(ResourceType::Energy)->Value(), energy);
}

TEST_F(SceneFlowTest, LobbyFailureGoesToTheTitleAndRepeatedFailuresStop) {
  WritePlayerSaves();
  Boot();
  ASSERT_TRUE(RunUntilScene(kLobby));
  SceneLoader::RecoverFromFailure("MainScene::Play", SceneIndex::Lobby, "boom");
  ASSERT_TRUE(RunUntilScene(kTitle));
  EXPECT_TRUE(
      Logged(engine::LogType::Error, "the scene routine MainScene::Play failed: boom; going to the title"));
  // The lobby starts cleanly again, so a later failure recovers too; failures in a row without a
  // clean start end in staying put rather than in scenes loading for ever.
  ASSERT_TRUE(RunUntilScene(kLobby));
  for (int i = 0; i < 4; ++i) SceneLoader::RecoverFromFailure("MainScene::Play", SceneIndex::Lobby, "again");
  EXPECT_TRUE(Logged(engine::LogType::Error, "so the game stays where it is"));
}

TEST_F(SceneFlowTest, LoadingAnimationThatNeverEndsTimesOut) {
  engine().Scenes().RegisterScene(kBattle, "Battle", [this](engine::Scene scene) {
    wv::scenes::BuildBattleScene(scene);
    engine::Object::DestroyImmediate(Find("LoadingUI")->GetComponent<engine::Animator>());
  });
  WritePlayerSaves(UserDataDefault::DATA_VERSION, Progress::Recruited);
  Boot();
  ASSERT_TRUE(RunUntilScene(kLobby));
  RunFrames(3);  // the lobby takes no input until its guide step has started
  Click("PlayButton");
  ASSERT_TRUE(RunUntilScene(kBattle));
  // The map is ready after about 3 s; from then the screen waits for its animation up to 10 s of
  // real time (the headless clock's real time moves with its steps).
  RunFrames(10 * 60);
  EXPECT_NE(Planet()->PlanetState, PlanetState::Play);
  ASSERT_TRUE(RunUntilPlanetPlays(5 * 60));
  EXPECT_TRUE(Logged(engine::LogType::Warning, "the loading screen's animation"));
}

}  // namespace

// A new player's lobby: the Recruit tab's lock goes with the unlock animation, which ends over the
// tab's icon at its size; the saved lock stays undone at the next entry.
TEST_F(SceneFlowTest, NewPlayerLobbyUnlocksRecruitWithItsAnimation) {
  WritePlayerSaves();
  Boot();
  ASSERT_TRUE(RunUntilScene(kLobby));
  RunFrames(3);
  const auto unlocks = [] {
    return PopupManager::Instance()
        ->PopoverCanvas()
        ->gameObject()
        .GetComponentsInChildren<UnlockContentPopupView>();
  };
  ASSERT_EQ(unlocks().size(), 1u);
  EXPECT_FALSE(Profile()->IsLock(LockContentType::Recruit));
  EXPECT_FALSE(Find("Tab0")->transform().Find("Lock")->gameObject().activeSelf());
  engine::RectTransform* target =
      engine::RectTransform::Of(Find("Tab0")->transform().Find("Icon")->gameObject());
  engine::RectTransform* own = engine::RectTransform::Of(unlocks().front()->_iconImg->gameObject());
  const float expected = target->rect().width / own->rect().width;
  float lastScale = 0.0f;
  ASSERT_TRUE(RunUntil(
      [&] {
        const auto open = unlocks();
        if (open.empty()) return true;
        lastScale = open.front()->_iconImg->transform().localScale().x;
        return false;
      },
      300));
  EXPECT_NEAR(lastScale, expected, 1e-3f);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}
