#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

class BaseBuildingView;
namespace engine {
class Transform;
}  // namespace engine

// Places the enemy buildings of one spawn group at a spawner: one pack of the group picked by
// weight, its buildings spread on a circle of the radius round the spawner. Each is a view from the
// building pool by its Building row's template with a hive or a plain building model (enemy side, no
// factory). Dispose gives every placed view back to the pool, once.
class BuildingSpawner {
 public:
  explicit BuildingSpawner(engine::Vector3 position) : _position(position) {}
  ~BuildingSpawner();
  BuildingSpawner(const BuildingSpawner&) = delete;
  BuildingSpawner& operator=(const BuildingSpawner&) = delete;

  // Returns how many buildings the picked pack holds.
  int SetSpawnGroup(const std::string& key, float radius);
  // Bars and texts go under worldUICanvas.
  void Spawn(engine::Transform* worldUICanvas);
  void Dispose();
  int Count() const { return static_cast<int>(_views.size()); }

 private:
  engine::Vector3 _position;
  float _radius = 0.0f;
  std::vector<std::string> _spawnList;
  std::vector<engine::Ref<BaseBuildingView>> _views;
};
