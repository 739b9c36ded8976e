/*
 * Caps the frame rate, fixes the locale, then waits two frames and loads the scene that follows
 * the active one, under a token tied to this object's destruction.
 */
#include "app/LoadingScene.h"

#include <locale>

#include "app/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/task/Tasks.h"

void LoadingScene::Start() {
  engine::Time::SetTargetFrameRate(60);
  // Numbers and dates are read and written the same way whatever the player's language.
  std::locale::global(std::locale::classic());
  SceneLoader::RunSceneRoutine("LoadingScene::LoadScene", SceneIndex::Boot, LoadScene()).Forget();
}

engine::Task<> LoadingScene::LoadScene() {
  const engine::CancellationToken token = destroyCancellationToken();
  co_await engine::DelayFrame(2, token);
  // The target goes by build order: from index 0 it is scene 1.
  const int next = engine::Engine::Current().Scenes().GetActiveScene().buildIndex() + 1;
  co_await SceneLoader::LoadWithHeldActivation(next, nullptr, token);
}
