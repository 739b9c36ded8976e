#pragma once
#include <functional>
#include <string>

#include "engine/core/Cancellation.h"
#include "engine/task/Task.h"
#include "framework/Singletons.h"

// Build positions of the four scenes. The controllers move by position (own position +/- n), so the
// build list must keep them consecutive in this order.
enum class SceneIndex : int { Boot = 0, Title = 1, Lobby = 2, Battle = 3 };

// Moves between scenes by their build position. Placed in the boot scene and kept for the process;
// never created on demand.
class SceneLoader : public Tamborel::MonoSingletonDontDestory<SceneLoader> {
 public:
  // How long a wait on a scene load or on a loading animation may take (real time) before the flow
  // goes on as if it had finished: a stuck flag must not leave the player on a dead screen.
  static constexpr int kWaitTimeoutMs = 10000;

  // Waits `waitTime` seconds of game time, then loads `sceneIndex` replacing the current scene; the
  // task completes when the activation is allowed.
  engine::Task<> Load(int sceneIndex, float waitTime);
  // Load of the active scene's position plus (or minus) one, not awaited.
  void NextScene(float waitTime);
  void PrevScene(float waitTime);

  // Starts loading `sceneIndex`, holds its activation and allows it once the progress reaches 0.9.
  // Before allowing it, `beforeActivation` (when given) is awaited: the return to the lobby waits for
  // its loading screen there. Ends without error when the load cannot be started.
  static engine::Task<> LoadWithHeldActivation(int sceneIndex,
                                               std::function<engine::Task<>()> beforeActivation,
                                               engine::CancellationToken token);

  // Waits frame by frame until `done` holds, at most kWaitTimeoutMs of real time; on timeout logs a
  // warning naming `what` and returns false, so the caller goes on as if it held.
  static engine::Task<bool> WaitUntilOrTimeout(std::function<bool()> done, std::string what,
                                               engine::CancellationToken token);

  // Awaits a scene routine; a failure is logged with the routine's name and the player is taken to
  // a scene that still works: the lobby, or the title when the lobby's own routine failed. A routine
  // ended by the destruction of its scene is not a failure.
  static engine::Task<> RunSceneRoutine(std::string name, SceneIndex scene, engine::Task<> routine);
  // The same for a failure caught in a scene's synchronous start.
  static void RecoverFromFailure(const std::string& name, SceneIndex scene, const std::string& reason);
  // A scene has started cleanly: the next failure may recover again.
  static void MarkSceneStarted();
};
