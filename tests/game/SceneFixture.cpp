#include "tests/game/SceneFixture.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include "actors/IActorFactory.h"
#include "actors/UnitManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/store/Storage.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/GameScenes.h"
#include "planet/PlanetBattle.h"
#include "planet/PlanetItem.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetMap.h"
#include "tests/support/golden/GoldenImage.h"
#include "ui/screens/InGameUI.h"
#include "userdata/UserDataBase.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataManager.h"
#include "userdata/UtilEncryption.h"

namespace wvtest {
namespace {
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

void SceneFixture::RegisterTheGame() {
  wv::scenes::RegisterContentLoaders();
  wv::scenes::RegisterGameScenes(engine().Scenes());
}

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
  engine().Scenes().ForEachRoot([&](engine::GameObject& root) {
    if (!found) found = FindIn(root, name);
  });
  return found;
}

void SceneFixture::Click(const std::string& name) {
  engine::GameObject* object = Find(name);
  ASSERT_NE(object, nullptr) << "no object named " << name;
  ClickObject(*object);
}

void SceneFixture::ClickObject(engine::GameObject& object) {
  auto* rect = object.GetComponent<engine::RectTransform>();
  ASSERT_NE(rect, nullptr) << object.name() << " is not an interface object";
  const auto corners = rect->GetWorldCorners();
  // Overlay canvases lay their world out in screen pixels.
  const engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  engine::InputSystem& input = engine::InputSystem::Get();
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
  WritePlayerSaves(13, Progress::Recruited);
  Boot();
  if (!RunUntilScene(2)) return false;
  // The lobby takes no input until its guide step has started, two frames in.
  RunFrames(3);
  Click("PlayButton");
  return RunUntilScene(3);
}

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
    const bool empty = squad == nullptr || squad->AliveActorCount() == 0;
    if (screen && battle && item && empty && !screen->IsLock()) {
      // Each call pays at once, so the purse ends the presses.
      while (battle->IsAvailableCapacity() && item->Cost().Value() >= battle->UnitCost().Value())
        screen->OnClickRandomUnit();
    }
    if (!empty && (!screen || !screen->IsLock())) map->Skip();
  }
  return map && map->BattleState() == PlanetState::Play;
}

int SceneFixture::CountAnalyticsEvents(const std::string& name) {
  std::ifstream in(std::filesystem::path(engine::Storage::PersistentDataPath()) / "analytics.jsonl");
  int count = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.find('"' + name + '"') != std::string::npos) ++count;
  }
  return count;
}

void SceneFixture::WritePlayerSaves(int dataVersion, Progress progress,
                                    std::optional<engine::SystemLanguage> language, int planetNum,
                                    int planetLv) {
  // Guide values: UnitDraw 1, UnitLevelUp 2, PlanetReward 5, Ability 6, Patrol 7.
  std::string defaults = R"({"DV":)" + std::to_string(dataVersion) + R"(,"TC":true)";
  const int code = planetNum * 1000 + planetLv;
  std::string planet = R"({"PL":)" + std::to_string(code) + R"(,"CPNM":)" + std::to_string(planetNum) +
                       R"(,"CPLV":)" + std::to_string(planetLv) + "}";
  if (progress == Progress::Recruited) defaults += R"(,"NG":[1])";
  const bool midGame = progress == Progress::MidGame || progress == Progress::AllOpen;
  if (midGame) {
    defaults += R"(,"UL":6,"EP":40,"NG":[1,2,5,6,7])";
    planet = R"({"PL":1004,"CPNM":1,"CPLV":4,"CPW":7})";
  }
  defaults += "}";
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
      if (progress == Progress::AllOpen) profile->UnLock(LockContentType::MasterLevel);
      if (midGame) {
        for (const LockContentType open :
             {LockContentType::Unit, LockContentType::Shop, LockContentType::PlanetReward,
              LockContentType::Ability, LockContentType::Patrol}) {
          profile->UnLock(open);
        }
      }
    } else if (type == UserDataType::Planet) {
      // The stage chosen: the first after the tutorial planet, or 1-5 for the mid-game player.
      base->PopulateFromJsonText(planet);
    } else if (type == UserDataType::Option && language) {
      base->PopulateFromJsonText(R"({"L":)" + std::to_string(static_cast<int>(*language)) + "}");
    }
    std::filesystem::create_directories(std::filesystem::path(base->FilePath()).parent_path());
    std::ofstream(base->FilePath(), std::ios::binary | std::ios::trunc)
        << UtilEncryption::Encrypt(base->ToJsonText());
  }
}

}  // namespace wvtest
