#pragma once
#include <memory>
#include <utility>

#include "actors/IActorViewModel.h"
#include "actors/MoveData.h"

class IActorFactory;
class Passive;

namespace Tamborel::Table {
class TableStatData;
}  // namespace Tamborel::Table

// A factory and whether the unit manager should list or unlist it.
using SpawnerAnswer = std::pair<std::shared_ptr<IActorFactory>, bool>;

// A mobile unit: squad units, AI helpers, monsters, citizens and miners.
class IUnitViewModel : public virtual IActorViewModel {
 public:
  virtual ::GradeType GradeType() const = 0;
  virtual const std::shared_ptr<::Passive>& Passive() const = 0;
  virtual engine::ReactiveCommand<>& OnMove() = 0;
  virtual engine::ReactiveCommand<MoveTargetData>& OnMoveTarget() = 0;
  virtual engine::ReactiveCommand<MoveData>& OnMoveDir() = 0;
  virtual engine::ReactiveCommand<bool>& SetNavMesh() = 0;
  // The walk left, exact up to RemainDistanceExactWithin(): every decision that reads it (arrivals, waits)
  // compares it with a threshold below that, so beyond it the straight line stands in for the walk (a
  // walk is never shorter than the straight line, so no decision changes).
  static constexpr float kRemainDistanceExactWithin = 4.0f;
  // A kind whose decisions all use a smaller threshold asks for less: the exact walk is a path query,
  // made every frame a walking unit moves.
  virtual float RemainDistanceExactWithin() const { return kRemainDistanceExactWithin; }
  virtual float RemainDistance() const = 0;
  virtual void SetRemainDistance(float distance) = 0;
  virtual void Move(engine::Vector2 dir, bool control) = 0;
  virtual void MoveTarget(engine::Vector3 pos, bool force) = 0;
  virtual void ActivePassive(const Tamborel::Table::TableStatData* tableStatData, bool active) = 0;
  virtual SpawnerAnswer ActiveSpawner() = 0;
  virtual SpawnerAnswer DeactiveSpawner() = 0;
  virtual void Revive() = 0;
};
