#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/IInjectable.h"
#include "engine/di/ResolverRef.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/task/Task.h"

class LobbyShooter;

// The lobby's controller: music, the squad's characters, and the start of a planet.
class MainScene : public engine::Behaviour, public engine::IInjectable {
 public:
  // Executed when a planet start has begun (the lobby screen listens).
  engine::ReactiveCommand<> OnPlayGame;

  // Scene data: one character per squad slot, in slot order.
  void SetLobbyShooters(std::vector<LobbyShooter*> shooters);

  void Inject(engine::IObjectResolver& resolver) override { StartScene(resolver); }
  void StartScene(engine::IObjectResolver& container);
  // Shows the characters of the squad's slots and hides the others.
  void ResetShooter();
  // Starts a planet, once per lobby visit.
  void PlayGame();
  engine::Task<> Play();

  bool IsLoading() const { return _isLoading; }

 private:
  bool _isLoading = false;
  // The lobby scope's resolver; the scope goes with this scene, so a routine resuming after it finds
  // the handle empty and stops.
  engine::ResolverRef _container;
  std::vector<engine::Ref<LobbyShooter>> _lobbyShooters;
};
