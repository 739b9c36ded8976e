#pragma once
#include <memory>

#include "actors/BaseUnitModel.h"
#include "engine/core/Vector2.h"
#include "engine/rx/ReactiveProperty.h"

// What every player-side unit's model adds: the steering direction last given, and the seconds of
// reloading still to go.
class PlayerModel : public BaseUnitModel {
 public:
  explicit PlayerModel(::Team team) : BaseUnitModel(team) {}

  engine::Vector2 MoveDir;
  engine::ReactiveProperty<float>& ReloadTime() { return _reloadTime; }
  void Dispose() override;

 private:
  engine::ReactiveProperty<float> _reloadTime{0.0f};
};
