#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Cancellation.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "planet/BaseSpawner.h"

class BaseBuildingView;
class HiveViewModel;
namespace engine {
class Canvas;
}  // namespace engine

// A spawner placed on a map that raises one pack of enemy buildings (hives, towers) round itself: the
// pack is picked from its spawn group by weight, and its buildings stand at random places within the
// spawner's radius that lie on the walkable navigation mesh and keep clear of each other. Each is a view
// from the building pool by its Building row's template with a hive or a plain building model (enemy
// side, no factory).
//
// Finding places is spread over frames: every frame tries at most kSamplesPerFrame candidate points,
// so a crowded pack never stalls a frame; a pack that does not fit whole stands with fewer buildings,
// and a spawner that cannot place one is reported. The buildings stay from one StartSpawn to the next
// StartSpawn or Dispose, which gives them back to the pool, last first, once.
class BuildingSpawner : public BaseSpawner {
 public:
  // Candidate points tried per frame while places are searched.
  static constexpr int kSamplesPerFrame = 256;
  // Whole searches for a given number of places before one fewer is tried.
  static constexpr int kAttempts = 10000;
  // The clearance radius of one building.
  static constexpr float kBuildingRadius = 2.0f;

  // Keeps the scope and takes the world-space canvas for the buildings' bars.
  void Initialize(engine::ResolverRef resolver) override;
  // Raises one pack (the earlier buildings go first); completes once the pack stands.
  engine::Task<> StartSpawn() override;
  // Buildings keep standing when the battle stops; only Dispose removes them.
  void Stop() override {}
  void Dispose() override;
  // Dead buildings, whatever SpawnCnt says.
  int DeadCnt() const override;

  // Fills BuildPos with `count` places (fewer when they do not fit) of clearance `radius`.
  engine::Task<> FindPos(float radius, int count, engine::CancellationToken token);
  // Whether (x, y, 0) lies within 5 units of the walkable mesh and at least 2 x buildingRadius from
  // every earlier place.
  static bool IsValid(engine::Vector2 pos, float buildingRadius, const std::vector<engine::Vector2>& others);
  // The nearest living hive to pos, or null.
  HiveViewModel* GetNearHive(engine::Vector3 pos) const;

  const std::vector<engine::Vector2>& BuildPos() const { return _buildPos; }
  const std::vector<engine::Ref<BaseBuildingView>>& Buildings() const { return _buildingList; }

 private:
  void Raise(const std::string& key);

  engine::Ref<engine::Canvas> _worldUICanvas;
  // Ends a search of places still going on when the spawner is disposed or raises again.
  std::optional<engine::CancellationTokenSource> _spawnCts;
  std::vector<engine::Ref<BaseBuildingView>> _buildingList;
  std::vector<engine::Vector2> _buildPos;
};
