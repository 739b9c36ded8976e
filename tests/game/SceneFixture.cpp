/*
 * Plays the game's scenes headlessly for tests, standing in for the player's hands and save files.
 * Saves go to disk first, then the boot scene is loaded, and helpers run frames until a scene,
 * popup or object appears. Mouse events are only queued in the input system, so each press or drag
 * also runs the frames that deliver them. Objects and popups are mostly looked up afresh, because
 * scenes and popups come and go between frames. Larger helpers chain the small ones into a lobby
 * start, a fought wave and the guided first battle.
 */
#include "tests/game/SceneFixture.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include "actors/IActorFactory.h"
#include "actors/IActorView.h"
#include "actors/IActorViewModel.h"
#include "actors/MonsterFactory.h"
#include "actors/UnitManager.h"
#include "app/CameraManager.h"
#include "app/Clock.h"
#include "app/LocalizeManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/store/Storage.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/GameScenes.h"
#include "planet/MonsterSpawner.h"
#include "planet/PlanetBattle.h"
#include "planet/PlanetItem.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetMap.h"
#include "popups/FocusPopup.h"
#include "popups/PopoverManager.h"
#include "popups/TalkPopup.h"
#include "tests/support/golden/GoldenImage.h"
#include "ui/screens/InGameTutorial.h"
#include "ui/screens/InGameUI.h"
#include "ui/widgets/TutorialFinger.h"
#include "userdata/UserDataBase.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataItem.h"
#include "userdata/UserDataManager.h"
#include "userdata/UtilEncryption.h"

namespace wvtest {
namespace {
// Searches depth first, a parent before its children and a whole branch before the next sibling.
// Active state is not looked at, so hidden objects are found too.
engine::GameObject* FindIn(engine::GameObject& object, const std::string& name) {
  if (object.name() == name) return &object;
  for (const auto& child : object.childObjects()) {
    if (engine::GameObject* found = FindIn(*child, name)) return found;
  }
  return nullptr;
}
}  // namespace

void SceneFixture::SetUp() {
  EngineTest::SetUp();
  RegisterTheGame();
}

// Registers on the scene manager of the engine running now, so every new engine needs it again
// before Boot.
void SceneFixture::RegisterTheGame() {
  wv::scenes::RegisterContentLoaders();
  wv::scenes::RegisterGameScenes(engine().Scenes());
}

// The order matters: registering before RestartEngine would put the scenes on the engine that is
// about to go.
void SceneFixture::Restart() {
  RestartEngine();
  RegisterTheGame();
}

void SceneFixture::DrawOffscreen() {
  std::string error;
  auto device = engine::SdlRenderDevice::CreateOffscreen(360, 640, &error);
  ASSERT_TRUE(device) << error;
  engine::RenderSystem::Get().SetDevice(std::move(device));
}

::testing::AssertionResult SceneFixture::FrameMatches(const std::string& golden) {
  // One frame is run first so that the pixels show the state the test has just set up. A device
  // that gives no pixels becomes a failed assertion, and the empty result is never dereferenced.
  RunFrames(1);
  const auto frame = engine::RenderSystem::Get().device().ReadPixels();
  if (!frame) return ::testing::AssertionFailure() << "no frame";
  return MatchesGolden(*frame, golden);
}

void SceneFixture::Boot() {
  engine().Scenes().LoadScene(0);
}

int SceneFixture::ActiveScene() {
  return engine().Scenes().GetActiveScene().buildIndex();
}

bool SceneFixture::RunUntilScene(int buildIndex, int maxFrames) {
  return RunUntil([&] { return ActiveScene() == buildIndex; }, maxFrames);
}

engine::GameObject* SceneFixture::Find(const std::string& name) {
  engine::GameObject* found = nullptr;
  // The walk over the roots cannot be stopped from here, so the check on found keeps the first
  // match from being replaced by a later root's object of the same name.
  engine().Scenes().ForEachRoot([&](engine::GameObject& root) {
    if (!found) found = FindIn(root, name);
  });
  return found;
}

// A failed ASSERT leaves only this helper. The calling test goes on unless it wraps the call in
// ASSERT_NO_FATAL_FAILURE or checks for itself.
void SceneFixture::Click(const std::string& name) {
  engine::GameObject* object = Find(name);
  ASSERT_NE(object, nullptr) << "no object named " << name;
  ClickObject(*object);
}

void SceneFixture::ClickObject(engine::GameObject& object) {
  auto* rect = object.GetComponent<engine::RectTransform>();
  ASSERT_NE(rect, nullptr) << object.name() << " is not an interface object";
  // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 200) and (300,
  // 260) give (200, 230).
  const auto corners = rect->GetWorldCorners();
  // Overlay canvases lay their world out in screen pixels.
  const engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  // The hook runs before anything is queued, so an override still finds the screen as it was
  // before the press.
  BeforePress();
  engine::InputSystem& input = engine::InputSystem::Get();
  // The first argument is the frame offset. Move, press and release fall on three successive
  // frames, and RunFrames(3) delivers all of them; with fewer, the release would still be queued
  // when the helper returns.
  input.Schedule(0, engine::InputEvent::MouseMove(centre));
  input.Schedule(1, engine::InputEvent::MouseDown(centre));
  input.Schedule(2, engine::InputEvent::MouseUp(centre));
  RunFrames(3);
}

bool SceneFixture::ClickWhenShown(const std::string& name, int maxFrames) {
  if (!RunUntil(
          [&] {
            engine::GameObject* object = Find(name);
            return object && object->activeInHierarchy();
          },
          maxFrames))
    return false;
  Click(name);
  return true;
}

bool SceneFixture::EnterBattleFromTheLobby() {
  // The saves must be on disk before Boot, because the start reads them.
  WritePlayerSaves(13, Progress::Recruited);
  Boot();
  if (!RunUntilScene(2)) return false;
  // The lobby takes no input until its guide step has started, two frames in.
  RunFrames(3);
  Click("PlayButton");
  return RunUntilScene(3);
}

// Made to be polled through RunUntil: it runs no frames itself, does at most one step per call,
// and returns false while there is no manager or map yet.
bool SceneFixture::SkipToTheFight() {
  PlanetManager* manager = PlanetManager::Instance();
  PlanetMap* map = manager ? manager->GetPlanetMap() : nullptr;
  if (map && map->BattleState() == PlanetState::Create) {
    // An empty field is filled first, as the player's calls would fill it: the countdown waits for a
    // squad and the fight for the calls to land.
    InGameUI* screen = engine::FindObjectOfType<InGameUI>();
    const PlanetBattle* battle = manager->GetPlanetBattle();
    const PlanetItem* item = manager->GetPlanetItem();
    const UnitManager* units = UnitManager::Instance();
    const IActorFactory* squad = units ? units->PlayerFactory.get() : nullptr;
    // Taken before any unit is bought and not updated afterwards. The call that fills the field
    // therefore does not skip the countdown; a later call does, once a squad unit is alive.
    const bool empty = squad == nullptr || squad->AliveActorCount() == 0;
    // Buying stops when the squad is at capacity or the purse is below the unit price. Both are
    // read again before each press.
    if (screen && battle && item && empty && !screen->IsLock()) {
      // Each call pays at once, so the purse ends the presses.
      while (battle->IsAvailableCapacity() && item->Cost().Value() >= battle->UnitCost().Value())
        screen->OnClickRandomUnit();
    }
    // A locked screen holds the skip back, while a missing screen does not.
    if (!empty && (!screen || !screen->IsLock())) map->Skip();
  }
  // The state is read again after Skip, so a fight that starts at once is reported by this same
  // call.
  return map && map->BattleState() == PlanetState::Play;
}

void SceneFixture::PressAt(engine::Vector2 at) {
  BeforePress();
  engine::InputSystem& input = engine::InputSystem::Get();
  input.Schedule(0, engine::InputEvent::MouseMove(at));
  input.Schedule(1, engine::InputEvent::MouseDown(at));
  input.Schedule(2, engine::InputEvent::MouseUp(at));
  RunFrames(3);
}

// The key is both the expected text, compared after localization, and the label that tells which
// talk failed.
void SceneFixture::AnswerTalk(const std::string& key) {
  ASSERT_TRUE(RunUntil([] { return OpenPopup<TalkPopupView>() != nullptr; }, 600)) << key;
  const auto* talk = dynamic_cast<const TalkPopupViewModel*>(OpenPopup<TalkPopupView>()->ViewModel());
  ASSERT_NE(talk, nullptr) << key;
  // These two checks are EXPECTs, so a wrong text or time scale is recorded and the talk is still
  // closed.
  EXPECT_EQ(talk->TalkLocalize(), LocalizeManagerExtension::Localize(key));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the game stands still under a talk";
  ASSERT_TRUE(RunUntil(
      [this] {
        // Looked up before the press as well as after it: a talk that closed between two passes
        // must not get another press, which would land on whatever lies beneath.
        if (OpenPopup<TalkPopupView>() == nullptr) return true;
        PressAt({540, 960});
        return OpenPopup<TalkPopupView>() == nullptr;
      },
      600))
      << key;
}

void SceneFixture::PressFocused(engine::Button& button) {
  ASSERT_TRUE(RunUntil([] { return OpenPopup<FocusPopupView>() != nullptr; }, 600))
      << button.gameObject().name();
  // The lambda dereferences the popup without a null check, so it relies on the wait above having
  // found it and on the popup staying open while locked.
  ASSERT_TRUE(RunUntil([] { return !OpenPopup<FocusPopupView>()->ViewModel()->IsLock(); }, 120));
  ClickObject(button.gameObject());
  RunFrames(1);
  EXPECT_EQ(OpenPopup<FocusPopupView>(), nullptr) << button.gameObject().name();
}

void SceneFixture::DragTheFinger(engine::Vector2 to) {
  TutorialFinger* finger = nullptr;
  ASSERT_TRUE(RunUntil(
      [&finger] {
        // Looks only under the popover manager, which must already exist. The finger gets ten
        // frames to appear, and the front one is taken if there are several.
        const auto shown = PopoverManager::Instance()->gameObject().GetComponentsInChildren<TutorialFinger>();
        finger = shown.empty() ? nullptr : shown.front();
        return finger != nullptr;
      },
      10));
  const auto corners = finger->GetComponent<engine::RectTransform>()->GetWorldCorners();
  const engine::Vector2 from{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  BeforePress();
  engine::InputSystem& input = engine::InputSystem::Get();
  input.Schedule(0, engine::InputEvent::MouseMove(from));
  input.Schedule(1, engine::InputEvent::MouseDown(from));
  // The pointer moves while the button is held and is released at the same point, so the drop
  // lands exactly on the target. The four events take four frames, and the other three of the
  // seven let the drop take effect.
  input.Schedule(2, engine::InputEvent::MouseMove(to));
  input.Schedule(3, engine::InputEvent::MouseUp(to));
  RunFrames(7);
}

void SceneFixture::FightTheWave() {
  PlanetMap* const planetMap = PlanetManager::Instance()->GetPlanetMap();
  ASSERT_NE(planetMap, nullptr);
  // Remembered before the fight, since the end is recognised by the counter passing it: starting
  // at wave 1, the wait is over when the counter reads 2.
  const int wave = planetMap->BattleWave().Value();
  ASSERT_TRUE(RunUntil([] { return SkipToTheFight(); }, 600));
  // The blow is repeated on each pass, so monsters spawned later fall too. The limit is 5400
  // frames, 90 seconds at 60 frames a second.
  ASSERT_TRUE(RunUntil(
      [wave] {
        // Fetched again on each pass, because the map can be gone by then; that also ends the
        // wait.
        PlanetMap* map = PlanetManager::Instance()->GetPlanetMap();
        if (map == nullptr) return true;
        for (const auto& spawner : map->Spawners()) {
          if (!spawner || !spawner->Factory()) continue;
          // The loop runs over a copy, since a deadly blow may change the factory's own list while
          // it is being walked.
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

// The steps follow the guide's fixed order, and each waits for its own popup, so a missing or
// misplaced step fails there. The wrappers are needed because a fatal failure inside a helper
// would otherwise not stop this sequence.
void SceneFixture::PlayTheFirstBattleGuide(const std::function<void()>& fightTheFirstWave) {
  InGameUI* screen = engine::FindObjectOfType<InGameUI>();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->UnitBtn(), nullptr);
  ASSERT_NE(screen->StartBtn(), nullptr);
  ASSERT_NO_FATAL_FAILURE(AnswerTalk("TutorialIngame000"));
  ASSERT_NO_FATAL_FAILURE(PressFocused(*screen->UnitBtn()));
  ASSERT_NO_FATAL_FAILURE(AnswerTalk("TutorialIngame001"));
  ASSERT_NO_FATAL_FAILURE(PressFocused(*screen->StartBtn()));
  // The first wave is the player's own to fight.
  if (fightTheFirstWave) {
    // The callback has to leave the wave finished, as the next talk is awaited for a limited
    // number of frames.
    ASSERT_NO_FATAL_FAILURE(fightTheFirstWave());
  } else {
    ASSERT_NO_FATAL_FAILURE(FightTheWave());
  }
  ASSERT_NO_FATAL_FAILURE(AnswerTalk("TutorialIngame002"));
  ASSERT_NO_FATAL_FAILURE(PressFocused(*screen->UnitBtn()));
  ASSERT_NO_FATAL_FAILURE(AnswerTalk("TutorialIngame003"));
  ASSERT_NO_FATAL_FAILURE(AnswerTalk("TutorialIngame004"));
  // The drop point is a world position, so it is converted right before the drag; if the camera
  // moved in between, the screen point would be off.
  const engine::Vector3 drop =
      CameraManager::Instance()->MainCamera()->WorldToScreenPoint(InGameTutorial::kDropPoint);
  ASSERT_NO_FATAL_FAILURE(DragTheFinger({drop.x, drop.y}));
}

int SceneFixture::CountAnalyticsEvents(const std::string& name) {
  std::ifstream in(std::filesystem::path(engine::Storage::PersistentDataPath()) / "analytics.jsonl");
  int count = 0;
  for (std::string line; std::getline(in, line);) {
    // The quotes make the match exact, so PLAY does not count a PLAY_ENDED line. A line counts
    // once however often it holds the name, and a missing file gives 0.
    if (line.find('"' + name + '"') != std::string::npos) ++count;
  }
  return count;
}

namespace {
void WriteSave(UserDataBase& data) {
  // An output stream does not create folders, and without the parent folder the write would fail
  // silently.
  std::filesystem::create_directories(std::filesystem::path(data.FilePath()).parent_path());
  std::ofstream(data.FilePath(), std::ios::binary | std::ios::trunc)
      << UtilEncryption::Encrypt(data.ToJsonText());
}
std::string LanguageJson(engine::SystemLanguage language) {
  return R"({"L":)" + std::to_string(static_cast<int>(language)) + "}";
}
}  // namespace

void SceneFixture::WriteLanguageChoice(engine::SystemLanguage language) {
  const std::shared_ptr<IUserData> data = UserDataManager::GetUserDataType(UserDataType::Option);
  auto* option = dynamic_cast<UserDataBase*>(data.get());
  ASSERT_NE(option, nullptr);
  // Defaults come first and the JSON is read over them, so only the language differs from a new
  // player's settings.
  option->InitData();
  option->PopulateFromJsonText(LanguageJson(language));
  WriteSave(*option);
}

void SceneFixture::WritePlayerSaves(int dataVersion, Progress progress,
                                    std::optional<engine::SystemLanguage> language, int planetNum,
                                    int planetLv) {
  // Guide values: UnitDraw 1, UnitLevelUp 2, CreateUnit 3, MaxUnit 4, PlanetReward 5, Ability 6,
  // Patrol 7, Intrs 8. The tutorial planet's battle guide is done by everyone past it.
  std::string defaults = R"({"DV":)" + std::to_string(dataVersion) + R"(,"TC":true)";
  // Planet 1 at level 1 becomes 1001. Levels must stay below 1000, or they run into the next
  // planet's codes.
  const int code = planetNum * 1000 + planetLv;
  std::string planet = R"({"PL":)" + std::to_string(code) + R"(,"CPNM":)" + std::to_string(planetNum) +
                       R"(,"CPLV":)" + std::to_string(planetLv) + "}";
  if (progress == Progress::NewPlayer || progress == Progress::RecruitOpen) defaults += R"(,"NG":[3])";
  if (progress == Progress::Recruited) defaults += R"(,"NG":[1,3])";
  const bool midGame = progress == Progress::MidGame || progress == Progress::AllOpen;
  if (midGame) {
    defaults += R"(,"UL":6,"EP":40,"NG":[1,2,3,4,5,6,7,8])";
    // Replaces the planet text built from the arguments, so planetNum and planetLv have no effect
    // for MidGame and AllOpen. Levels count from zero: 1004 is planet 1, level 4, shown as 1-5.
    planet = R"({"PL":1004,"CPNM":1,"CPLV":4,"CPW":7})";
  }
  if (progress == Progress::AllOpen) {
    // On the last stage of the first planet (one the tables have, so that its patrol brings something
    // home), its patrol out since three hours before this boot.
    const std::string sent = std::to_string(Clock::GetNow() - 3 * 3600);
    // Both patrol times are 10800 seconds before now, and this text in turn replaces the mid-game
    // one.
    planet = R"({"PL":1002,"CPNM":1,"CPLV":2,"CPW":7,"LPT":)" + sent + R"(,"LPRT":)" + sent + "}";
  }
  defaults += "}";
  // Each type gets a file, also those without a branch below, which are saved with their initial
  // data.
  for (const UserDataType type : kUserDataTypes) {
    const std::shared_ptr<IUserData> data = UserDataManager::GetUserDataType(type);
    auto* base = dynamic_cast<UserDataBase*>(data.get());
    ASSERT_NE(base, nullptr);
    base->InitData();
    if (type == UserDataType::Default) {
      base->PopulateFromJsonText(defaults);
      // Unlocked through the profile itself: a saved list is read over the new player's full one.
      auto* profile = dynamic_cast<UserDataDefault*>(base);
      ASSERT_NE(profile, nullptr);
      if (progress != Progress::NewPlayer) profile->UnLock(LockContentType::Recruit);
      if (progress == Progress::AllOpen) {
        profile->UnLock(LockContentType::MasterLevel);
        // Savings for its growth: level-ups, ability draws.
        profile->AddResource(ResourceType::Coin, 5000);
        profile->AddResource(ResourceType::PromoteCost, 10);
      }
      // True for AllOpen as well, so that player gets these unlocks on top of its own.
      if (midGame) {
        for (const LockContentType open :
             {LockContentType::Unit, LockContentType::Shop, LockContentType::PlanetReward,
              LockContentType::Ability, LockContentType::Patrol}) {
          profile->UnLock(open);
        }
      }
    } else if (type == UserDataType::Item && progress == Progress::AllOpen) {
      // The legendary unit in the squad's fourth place, with a spare copy for its first star-up (the
      // copies of lower grades turn into points).
      auto* roster = dynamic_cast<UserDataItem*>(base);
      ASSERT_NE(roster, nullptr);
      for (int copy = 0; copy < 2; ++copy) roster->AddShooter("Unit0006");
    } else if (type == UserDataType::Planet) {
      // The stage chosen: the first after the tutorial planet, or 1-5 for the mid-game player.
      base->PopulateFromJsonText(planet);
    } else if (type == UserDataType::Option && language) {
      base->PopulateFromJsonText(LanguageJson(*language));
    }
    // Comes after the branches so that the file holds the unlocks, resources and units they added
    // in memory.
    WriteSave(*base);
  }
}

}  // namespace wvtest
