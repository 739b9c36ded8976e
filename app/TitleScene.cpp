/*
 * Brings the game up in a fixed order behind a progress bar. Injection starts the title music and
 * the loading routine, which awaits the pools, then the resources, and only then looks at the
 * save. A save that cannot be used ends the routine with a toast, leaving the player on the title.
 * The scene and its scope can disappear during a wait, so the token or the scope's handle is
 * checked again before the routine goes on.
 */
#include "app/TitleScene.h"

#include <locale>
#include <stdexcept>

#include "app/PoolManager.h"
#include "app/ResourceManager.h"
#include "app/SceneLoader.h"
#include "app/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/di/IObjectResolver.h"
#include "engine/render/Screen.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/task/Tasks.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "popups/PopoverManager.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataManager.h"

void TitleScene::SetSceneObjects(engine::Image* loadingBar, engine::Image* loadingIcon,
                                 engine::Text* loadingText) {
  _loadingBarImg = loadingBar;
  _loadingIconImg = loadingIcon;
  _loadingText = loadingText;
  // Applies the last rate to the new images, since SetLoading may have run while there were none.
  SetLoading(_loadingRate);
}

void TitleScene::Awake() {
  engine::Time::SetTargetFrameRate(60);
  engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
  // Makes number formatting through the global locale independent of the device's language, for
  // example a point as the decimal mark.
  std::locale::global(std::locale::classic());
  engine::PlayerPrefs::DeleteKey("PRD");
  SetLoading(0);
}

void TitleScene::SetLoading(float rate) {
  _loadingRate = rate;
  // At rate 0.2 the bar is scaled to a fifth of its width and both horizontal anchors of the icon
  // sit at 0.2. Either image may be absent.
  if (engine::Image* bar = _loadingBarImg.get()) bar->transform().SetLocalScale({rate, 1, 1});
  if (engine::Image* icon = _loadingIconImg.get()) {
    // The icon rides on the bar's filled end.
    if (auto* rect = icon->GetComponent<engine::RectTransform>()) {
      rect->SetAnchorMin({rate, 0});
      rect->SetAnchorMax({rate, 1});
      rect->SetAnchoredPosition({0, 0});
    }
  }
}

void TitleScene::StartScene(engine::IObjectResolver& container) {
  _container = container.Handle();
  _sceneLoader = container.TryResolve<SceneLoader>();
  SoundManager::OnPlay("BgmTitle000", {0, 0});
  SceneLoader::RunSceneRoutine("TitleScene::LoadScene", SceneIndex::Title, LoadScene()).Forget();
}

engine::Task<> TitleScene::LoadScene() {
  // Copied into the coroutine while the controller still exists, so later checks do not have to
  // touch a destroyed object.
  const engine::CancellationToken token = destroyCancellationToken();
  co_await engine::NextFrame(token);
  co_await engine::NextFrame(token);

  SetLoading(0.1f);
  co_await PoolManager::Instance()->Initialize();
  // Initialize was not given the token, so destruction during it shows up only in this check.
  if (token.IsCancellationRequested()) co_return;

  SetLoading(0.2f);
  ResourceManager* resourceManager = ResourceManager::Instance();
  if (!resourceManager) throw std::runtime_error("no ResourceManager in the loaded scenes");
  co_await resourceManager->Initialize();
  if (token.IsCancellationRequested()) co_return;

  engine::IObjectResolver* const container = _container.get();
  if (!container) {
    engine::Debug::LogWarning("TitleScene: the title scope is gone; the game does not load");
    co_return;
  }
  UserDataDefault& userDataDefault = container->Resolve<UserDataDefault>();
  if (userDataDefault.CheckDataVersion()) {
    // A save of a newer program: nothing is loaded (and nothing saved) until the game is updated.
    PopoverManager::Instance()->ShowToast("Need Update Version!", "");
    co_return;
  }
  UserDataManager& userData = *UserDataManager::Instance();
  if (!userData.StartProblem().empty()) {
    // The save could not be set aside for a new player: nothing was changed, and nothing goes on.
    PopoverManager::Instance()->ShowToast(userData.StartProblem(), "");
    co_return;
  }
  // Reached only by a save that passed both checks above.
  userData.EnableSaveNotices();

  SetLoading(0.9f);
  co_await engine::Delay(500, token);

  const int position = engine::Engine::Current().Scenes().GetActiveScene().buildIndex();
  // Looked up again because the scope may have gone during the half-second wait.
  engine::IObjectResolver* const resumed = _container.get();
  if (!resumed) {
    engine::Debug::LogWarning("TitleScene: the title scope is gone; the game does not load");
    co_return;
  }
  SceneLoader& loader = resumed->Resolve<SceneLoader>();
  // Targets are relative to the title's place in the build order: from index 0, a finished
  // tutorial leads to scene 1 and an unfinished one to scene 2. Reordering the scenes changes
  // where this goes.
  if (userDataDefault.TutorialComplete()) {
    co_await loader.Load(position + 1, 0);
  } else {
    co_await loader.Load(position + 2, 0);
  }
}
