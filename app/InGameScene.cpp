/*
 * Runs a battle from start to clear: InitScene takes what it needs from the container and launches
 * StartScene, which tears down the previous planet, builds a new one behind the loading screen and
 * starts play. The clear command subscribed in ClearPlanet then either runs StartScene again or
 * goes to the lobby through LoadMainScene. The scene or its scope may go away during a wait, so
 * StartScene checks the token and fetches the container again before using it.
 */
#include "app/InGameScene.h"

#include <stdexcept>
#include <utility>

#include "app/SceneLoader.h"
#include "app/SoundManager.h"
#include "app/TutorialProcessor.h"
#include "app/Util.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/di/IObjectResolver.h"
#include "engine/task/Tasks.h"
#include "planet/PlanetManager.h"
#include "popups/PopupManager.h"
#include "ui/screens/LoadingUI.h"
#include "userdata/UserDataDefault.h"

void InGameScene::InitScene(engine::IObjectResolver& container) {
  _container = container.Handle();
  _planetManager = container.TryResolve<PlanetManager>();
  // A registered step counter means the tutorial is running, and such a start gets no refund if it
  // fails.
  _paidStart = container.TryResolve<TutorialProcessor>() == nullptr;
  if (PopupManager* popupManager = container.TryResolve<PopupManager>())
    popupManager->SetInvisibleBlock(false);
  SceneLoader::RunSceneRoutine("InGameScene::StartScene", SceneIndex::Battle, StartScene()).Forget();
}

engine::Task<> InGameScene::StartScene() {
  const engine::CancellationToken token = destroyCancellationToken();
  if (!_planetManager) throw std::runtime_error("the battle scene has no planet manager");
  co_await _planetManager->Dispose();
  token.ThrowIfCancellationRequested();

  engine::IObjectResolver* container = Scope();
  if (!container) co_return;
  const engine::Ref<LoadingUI> loading(&container->Resolve<LoadingUI>());
  loading->gameObject().SetActive(true);
  co_await _planetManager->Destroy();
  token.ThrowIfCancellationRequested();

  // The scope may have been disposed during the wait, so the pointer from before it is not reused.
  container = Scope();
  if (!container) co_return;
  container->Inject(*_planetManager);
  // Comes after both teardown steps, since a subscription made earlier would end with the old
  // planet's command.
  ClearPlanet();
  co_await engine::Delay(3000, token);
  // A stage without its row, map or navigation mesh cannot be played: the failure is reported and the
  // player goes back to the lobby (by the scene routine's recovery) with the energy given back.
  try {
    co_await _planetManager->StartCreate();
  } catch (const engine::OperationCanceled&) {
    // Passed on ahead of the general handler, so a cancelled creation gives no energy back.
    throw;
  } catch (...) {
    RefundFailedStart();
    throw;
  }
  // The planet exists, so the energy counts as spent; replays that reach StartScene from
  // ClearPlanet are not refunded either.
  _paidStart = false;
  token.ThrowIfCancellationRequested();

  // The loading screen stays until its animation has played out, even when the map is ready sooner.
  co_await SceneLoader::WaitUntilOrTimeout([loading] { return !loading || loading->EndAnim(); },
                                           "the loading screen's animation", token);
  // The wait also ends when the screen is gone, so this has to be tested before its object is
  // used.
  if (!loading) throw std::runtime_error("the loading screen was destroyed while the planet was made");
  loading->gameObject().SetActive(false);
  SoundManager::OnPlay("BgmPlanet000", {0, 0});
  _planetManager->EndCreate();
  SceneLoader::MarkSceneStarted();
}

void InGameScene::RefundFailedStart() {
  if (!_paidStart) return;
  // Cleared before the energy is added, so one paid start is refunded at most once.
  _paidStart = false;
  engine::IObjectResolver* const container = _container.get();
  if (auto* userDataDefault = container ? container->TryResolve<UserDataDefault>() : nullptr) {
    userDataDefault->AddResource(ResourceType::Energy, Util::PlayEnergyCost());
    userDataDefault->SaveData();
  }
}

engine::IObjectResolver* InGameScene::Scope() const {
  engine::IObjectResolver* const container = _container.get();
  if (!container) engine::Debug::LogWarning("InGameScene: the battle scope is gone; the battle flow stops");
  return container;
}

void InGameScene::ClearPlanet() {
  PlanetManager* planetManager = _planetManager.get();
  if (!planetManager) return;
  // Not kept: the planet manager disposes this command with its planet and makes a new one for the
  // next, so each start subscribes exactly once.
  const engine::Ref<InGameScene> self(this);
  planetManager->OnClearPlanet()
      .Subscribe([self, scope = _container](const std::pair<bool, bool>& result) {
        InGameScene* scene = self.get();
        if (!scene) return;
        // The second flag chooses the next step: false leaves for the lobby, true starts another
        // planet in this scene. The first flag is not read here.
        if (!result.second) {
          SceneLoader::RunSceneRoutine("InGameScene::LoadMainScene", SceneIndex::Battle,
                                       scene->LoadMainScene())
              .Forget();
          return;
        }
        if (engine::IObjectResolver* const container = scope.get()) {
          // The counter belongs to the battle scope and outlasts a single planet, so a new start
          // has to set it back.
          if (auto* tutorialProcessor = container->TryResolve<TutorialProcessor>())
            tutorialProcessor->Reset();
        }
        SceneLoader::RunSceneRoutine("InGameScene::StartScene", SceneIndex::Battle, scene->StartScene())
            .Forget();
      })
      .Detach();
}

engine::Task<> InGameScene::LoadMainScene() {
  const engine::CancellationToken token = destroyCancellationToken();
  engine::IObjectResolver* const container = Scope();
  if (!container) co_return;
  const engine::Ref<LoadingUI> loading(&container->Resolve<LoadingUI>());
  loading->gameObject().SetActive(true);
  co_await _planetManager->Destroy();
  token.ThrowIfCancellationRequested();
  co_await _planetManager->Dispose();
  token.ThrowIfCancellationRequested();

  // The lobby has to sit directly before the battle in the build order: with the battle at index
  // 2, index 1 is loaded.
  const int lobby = engine::Engine::Current().Scenes().GetActiveScene().buildIndex() - 1;
  co_await SceneLoader::LoadWithHeldActivation(
      lobby,
      [loading, token]() -> engine::Task<> {
        // A destroyed loading screen counts as finished, so its loss does not hold up the scene
        // change.
        co_await SceneLoader::WaitUntilOrTimeout([loading] { return !loading || loading->EndAnim(); },
                                                 "the loading screen's animation", token);
        // The frame in which the battle's memory is given back, still behind the loading screen.
        co_await engine::NextFrame(token);
      },
      token);
}
