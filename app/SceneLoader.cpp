/*
 * Moves the game between scenes by build position and takes it to another scene when a scene
 * routine throws. Ordinary moves and recoveries both end in LoadWithHeldActivation, which keeps
 * the new scene inactive until its progress and an optional extra wait are done. The count of
 * recoveries is kept in an engine service, not in a scene object. MarkSceneStarted must reset it
 * after a clean start, or unrelated later failures would use up the limit.
 */
#include "app/SceneLoader.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "app/Util.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/task/Tasks.h"

namespace {

// Recoveries since a scene last started cleanly. A scene that fails again right after the player was
// taken to it would otherwise send the game back and forth for ever.
class SceneRecoveryState final : public engine::EngineService {
 public:
  int consecutive = 0;
};

constexpr int kMaxConsecutiveRecoveries = 3;

}  // namespace

engine::Task<> SceneLoader::Load(int sceneIndex, float waitTime) {
  const engine::CancellationToken token = destroyCancellationToken();
  if (waitTime > 0) co_await engine::Delay(Util::GetDelay(waitTime), token);
  co_await LoadWithHeldActivation(sceneIndex, nullptr, token);
}

void SceneLoader::NextScene(float waitTime) {
  // The position is read before the wait, so the target is fixed at the call: from the lobby (2)
  // it stays 3 even if the active scene changes meanwhile.
  const int active = engine::Engine::Current().Scenes().GetActiveScene().buildIndex();
  Load(active + 1, waitTime).Forget();
}

void SceneLoader::PrevScene(float waitTime) {
  const int active = engine::Engine::Current().Scenes().GetActiveScene().buildIndex();
  Load(active - 1, waitTime).Forget();
}

engine::Task<> SceneLoader::LoadWithHeldActivation(int sceneIndex,
                                                   std::function<engine::Task<>()> beforeActivation,
                                                   engine::CancellationToken token) {
  engine::SceneManager& scenes = engine::Engine::Current().Scenes();
  const std::shared_ptr<engine::AsyncOperation> op = scenes.LoadSceneAsync(sceneIndex);
  if (!op) co_return;
  op->SetAllowSceneActivation(false);
  // The result is dropped on purpose: after a timeout the steps below still run and activation is
  // allowed anyway.
  co_await WaitUntilOrTimeout([op] { return op->progress() >= 0.9f; },
                              "the load of scene " + std::to_string(sceneIndex), token);
  if (beforeActivation) co_await beforeActivation();
  op->SetAllowSceneActivation(true);
}

engine::Task<bool> SceneLoader::WaitUntilOrTimeout(std::function<bool()> done, std::string what,
                                                   engine::CancellationToken token) {
  // Real time keeps the limit at 10 s even when game time is paused or slowed. The condition is
  // tested before the deadline, so one that already holds returns true without waiting a frame.
  const double deadline = engine::Time::realtimeSinceStartup() + kWaitTimeoutMs / 1000.0;
  while (!done()) {
    if (engine::Time::realtimeSinceStartup() >= deadline) {
      engine::Debug::LogWarning("waited " + std::to_string(kWaitTimeoutMs / 1000) + " s for " + what +
                                "; going on without it");
      co_return false;
    }
    co_await engine::NextFrame(token);
  }
  co_return true;
}

engine::Task<> SceneLoader::RunSceneRoutine(std::string name, SceneIndex scene, engine::Task<> routine) {
  std::string reason;
  try {
    if (!co_await routine.SuppressCancellationThrow()) co_return;  // its scene went away
    co_return;
  } catch (const std::exception& e) {
    reason = e.what();
  } catch (...) {
    reason = "unknown error";
  }
  // Only the two handlers lead here; a finished or cancelled routine has returned above.
  RecoverFromFailure(name, scene, reason);
}

void SceneLoader::MarkSceneStarted() {
  engine::Engine::Current().GetService<SceneRecoveryState>().consecutive = 0;
}

void SceneLoader::RecoverFromFailure(const std::string& name, SceneIndex scene, const std::string& reason) {
  SceneRecoveryState& recovery = engine::Engine::Current().GetService<SceneRecoveryState>();
  // Counting comes before the comparison, so failures 1 to 3 each start a load and the fourth is
  // only logged.
  if (++recovery.consecutive > kMaxConsecutiveRecoveries) {
    engine::Debug::LogError("the scene routine " + name + " failed: " + reason +
                            "; it failed again right after a recovery, so the game stays where it is");
    return;
  }
  // A failed battle or title leads to the lobby, a failed lobby to the title, so the target is
  // never the scene that failed.
  const SceneIndex target = scene == SceneIndex::Lobby ? SceneIndex::Title : SceneIndex::Lobby;
  engine::Debug::LogError("the scene routine " + name + " failed: " + reason + "; going to the " +
                          (target == SceneIndex::Title ? "title" : "lobby"));
  LoadWithHeldActivation(static_cast<int>(target), nullptr, {}).Forget();
}
