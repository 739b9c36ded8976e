/*
 * Runs the lobby from the injection of its scope to the request for the next scene. Starting the
 * scene stores the resolver, sets up animation and music, and shows the squad; pressing play
 * launches a coroutine that shuts the lobby down step by step. The loading flag ties the two
 * together: play sets it and the next scene start clears it. Both paths report failures to
 * SceneLoader.
 */
#include "app/MainScene.h"

#include <optional>
#include <string>

#include "app/LogData.h"
#include "app/LogManager.h"
#include "app/SceneLoader.h"
#include "app/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/IObjectResolver.h"
#include "engine/task/Tasks.h"
#include "popups/PopupManager.h"
#include "ui/screens/TabUI.h"
#include "ui/widgets/LobbyShooter.h"
#include "userdata/UserDataItem.h"
#include "userdata/UserDataPlanet.h"

void MainScene::SetLobbyShooters(std::vector<LobbyShooter*> shooters) {
  _lobbyShooters.clear();
  for (LobbyShooter* shooter : shooters) _lobbyShooters.emplace_back(shooter);
}

void MainScene::StartScene(engine::IObjectResolver& container) {
  // Stored before ResetShooter is called, since that method resolves through this handle and
  // returns at once when it is empty.
  _container = container.Handle();
  _isLoading = false;
  try {
    engine::Animator& animator = container.Resolve<engine::Animator>();
    // The lobby keeps moving while a popup holds the game time.
    animator.SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    animator.Play("idle", 0);
    SoundManager::OnPlay("BgmMain000", {0, 0});
    ResetShooter();
    // Comes last, so a scene is marked as started only if none of the steps above threw; an
    // exception goes to RecoverFromFailure instead.
    SceneLoader::MarkSceneStarted();
  } catch (const std::exception& e) {
    SceneLoader::RecoverFromFailure("MainScene::StartScene", SceneIndex::Lobby, e.what());
  }
}

// Can be called again whenever the squad changes. Position i in the list stands for slot i + 1,
// and an empty entry is passed over without shifting the later ones.
void MainScene::ResetShooter() {
  engine::IObjectResolver* const container = _container.get();
  if (!container) return;
  UserDataItem& userDataItem = container->Resolve<UserDataItem>();
  for (size_t i = 0; i < _lobbyShooters.size(); ++i) {
    LobbyShooter* shooter = _lobbyShooters[i].get();
    if (!shooter) continue;
    // Squad slots are numbered from 1.
    if (const std::optional<std::string> key = userDataItem.GetShooterKey(static_cast<int>(i) + 1)) {
      // The character is set up for its key before its object is switched on.
      shooter->Initialize(*key);
      shooter->gameObject().SetActive(true);
    } else {
      shooter->gameObject().SetActive(false);
    }
  }
}

void MainScene::PlayGame() {
  if (_isLoading) return;
  // Set before the coroutine starts, so a second press during the one-frame wait in Play is
  // ignored.
  _isLoading = true;
  SceneLoader::RunSceneRoutine("MainScene::Play", SceneIndex::Lobby, Play()).Forget();
}

engine::Task<> MainScene::Play() {
  const engine::CancellationToken token = destroyCancellationToken();
  co_await engine::NextFrame(token);

  // Checked after the wait, because the scope may have ended while the coroutine was suspended.
  engine::IObjectResolver* const container = _container.get();
  if (!container) {
    engine::Debug::LogWarning("MainScene: the lobby scope is gone; the planet does not start");
    co_return;
  }
  UserDataPlanet& userDataPlanet = container->Resolve<UserDataPlanet>();
  SceneLoader& sceneLoader = container->Resolve<SceneLoader>();
  PopupManager& popupManager = container->Resolve<PopupManager>();
  popupManager.CloseAll();
  // Held until the battle scene takes over, so nothing in the lobby is pressed while it loads.
  popupManager.SetInvisibleBlock(true);
  SoundManager::OnStopBGM();
  // The tab bar is optional: the lobby scope registers it only when one was set. The other objects
  // used here are required.
  if (TabUI* tabUI = container->TryResolve<TabUI>()) tabUI->ShowTab(false, false, true);

  LogManager::Send(LogData::Create("PLAY_STARTED")
                       .AddParameter(LogParameter::Create("CURRENT_PLANET",
                                                          std::to_string(userDataPlanet.PlayPlanetNum())))
                       .AddParameter(LogParameter::Create("CURRENT_STAGE",
                                                          std::to_string(userDataPlanet.PlayPlanetLv()))));

  container->Resolve<engine::Animator>().Play("action", 0);
  // Listeners run before the scene change is requested, while the lobby is still there.
  OnPlayGame.Execute();
  sceneLoader.NextScene(0.5f);
}
