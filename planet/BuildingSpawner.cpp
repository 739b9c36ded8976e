/*
 * Raises a pack of enemy buildings at random free places and gives them back to the pool later.
 * StartSpawn clears the earlier pack, lets FindPos fill _buildPos over as many frames as it needs,
 * then calls Raise for each key. Raise pairs places with buildings by index: the size of
 * _buildingList is the index of the next free place. DeadCnt and GetNearHive read the standing
 * views on demand, so no separate tally has to be kept in step.
 */
#include "planet/BuildingSpawner.h"

#include <algorithm>
#include <memory>
#include <sstream>

#include "actors/BaseBuildingModel.h"
#include "actors/BaseBuildingView.h"
#include "actors/BaseBuildingViewModel.h"
#include "app/Pool.h"
#include "app/PoolManager.h"
#include "app/TimeManager.h"
#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/IObjectResolver.h"
#include "engine/nav/NavMesh.h"
#include "engine/task/Waits.h"
#include "engine/ui/Canvas.h"
#include "tables/TableBuildingData.h"
#include "tables/TableSpawnPackData.h"
#include "tables/generated/TableAccess_TableBuilding.h"

namespace {

// How far from the walkable mesh a building may stand.
constexpr float kNavMeshReach = 5.0f;

}  // namespace

void BuildingSpawner::Initialize(engine::ResolverRef resolver) {
  BaseSpawner::Initialize(resolver);
  engine::IObjectResolver* const scope = Resolver();
  // Without a scope or a canvas this stays null, and Raise then passes a null bar parent to the
  // views.
  _worldUICanvas = scope ? scope->TryResolve<engine::Canvas>() : nullptr;
}

// Counted afresh from the view models on each call. Views that are gone are skipped, and after
// Dispose the result is 0 because the list is empty.
int BuildingSpawner::DeadCnt() const {
  int dead = 0;
  for (const engine::Ref<BaseBuildingView>& building : _buildingList) {
    const BaseBuildingView* view = building.get();
    const ActorViewModelPtr viewModel = view ? view->ActorViewModel() : nullptr;
    if (viewModel && viewModel->State() == ActorState::Dead) ++dead;
  }
  return dead;
}

engine::Task<> BuildingSpawner::StartSpawn() {
  co_await BaseSpawner::StartSpawn();
  // Runs before the pack is picked, so the earlier buildings go even when there is no pack to
  // raise. It also cancels a search left over from an earlier StartSpawn.
  Dispose();
  const Tamborel::Table::TableSpawnPackData* pack = GetSpawnPack();
  if (pack == nullptr) co_return;
  _spawnCts.emplace(TimeManager::GetCancellationTokenSource());
  const engine::CancellationToken token = _spawnCts->Token();
  const engine::Ref<BuildingSpawner> self(this);
  // A copy held by the coroutine, so the keys do not depend on the pack while the search waits
  // across frames.
  const std::vector<std::string> keys = pack->SpawnKeyList;
  _buildPos.clear();
  co_await FindPos(kBuildingRadius, static_cast<int>(keys.size()), token);
  // FindPos also returns normally when it is cancelled or the spawner is gone, so both are tested
  // again before any member is touched. Without the token test, an overtaken StartSpawn would
  // raise its keys into the newer one's list.
  if (!self || token.IsCancellationRequested()) co_return;
  if (_buildPos.size() < keys.size()) {
    const std::string where = "BuildingSpawner \"" + gameObject().name() + "\": ";
    std::ostringstream radius;
    radius << Radius();
    const std::string counts = std::to_string(_buildPos.size()) + " of " + std::to_string(keys.size());
    if (_buildPos.empty())
      engine::Debug::LogError(where + "no place for its buildings within radius " + radius.str() +
                              " on the walkable mesh; nothing is raised");
    else
      engine::Debug::LogWarning(where + "room for " + counts + " buildings only");
  }
  for (const std::string& key : keys) Raise(key);
}

// Draws whole sets of n places and starts a set over as soon as one point fails. After kAttempts
// failed sets it tries n - 1: for a count of 3 that is up to 10000 sets of three, then of two,
// then of one. _buildPos is written only when a set is complete, so a cancelled or hopeless search
// leaves it as it was.
engine::Task<> BuildingSpawner::FindPos(float radius, int count, engine::CancellationToken token) {
  const engine::Ref<BuildingSpawner> self(this);
  const engine::Vector3 centre = transform().position();
  int budget = kSamplesPerFrame;
  // The frame's budget spent, the search goes on in the next frame.
  auto sample = [&budget] { return budget-- > 0; };
  std::vector<engine::Vector2> found;
  for (int n = count; n > 0; --n) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      found.clear();
      for (int i = 0; i < n; ++i) {
        if (!sample()) {
          if (!co_await engine::NextFrame(token).SuppressCancellationThrow() || !self) co_return;
          // The point about to be drawn already belongs to the new frame, hence one less: 255
          // remain after it, 256 in all.
          budget = kSamplesPerFrame - 1;
        }
        // A spawner narrower than a building stands it at its centre.
        const engine::Vector2 offset = Util::GetRandomPos(std::max(Radius(), radius), radius);
        const engine::Vector2 pos{centre.x + offset.x, centre.y + offset.y};
        if (!IsValid(pos, radius, found)) break;
        found.push_back(pos);
      }
      if (static_cast<int>(found.size()) == n) {
        _buildPos = std::move(found);
        co_return;
      }
    }
  }
}

bool BuildingSpawner::IsValid(engine::Vector2 pos, float buildingRadius,
                              const std::vector<engine::Vector2>& others) {
  engine::NavMeshHit hit;
  if (!engine::NavMesh::SamplePosition({pos.x, pos.y, 0.0f}, hit, kNavMeshReach,
                                       engine::NavMesh::WalkableMask()))
    return false;
  const float minDistance = 2.0f * buildingRadius;
  for (const engine::Vector2& other : others) {
    // Squared lengths avoid a square root. With a radius of 2 the limit is 4 units, compared as
    // 16, and two places exactly 4 apart are accepted.
    if ((other - pos).sqrMagnitude() < minDistance * minDistance) return false;
  }
  return true;
}

void BuildingSpawner::Raise(const std::string& key) {
  const auto* row = Tamborel::Table::TableAccess::GetTableBuildingData(key);
  if (row == nullptr) {
    engine::Debug::LogError("BuildingSpawner: the building \"" + key + "\" has no Building row");
    return;
  }
  // More keys than places is normal after a partial search, and the surplus keys end here. A key
  // that fails adds no building and so uses up no place: if the second of three keys has no row,
  // the third stands at the second place.
  if (_buildingList.size() >= _buildPos.size()) return;
  const engine::Vector2 place = _buildPos[_buildingList.size()];
  Pool* pool = PoolManager::BuildingPool();
  auto* view =
      pool ? pool->Get<BaseBuildingView>(row->prefab(), engine::Vector3{place.x, place.y, 0.0f}) : nullptr;
  if (view == nullptr) {
    engine::Debug::LogError("BuildingSpawner: the building pool has no template " + row->prefab());
    return;
  }
  const bool hive = row->buildingType() == BuildingType::Hive;
  std::shared_ptr<BaseBuildingModel> model = hive ? ActorModel::Create<HiveModel>(key, ::Team::Enemy)
                                                  : ActorModel::Create<BaseBuildingModel>(key, ::Team::Enemy);
  std::shared_ptr<BaseBuildingViewModel> viewModel =
      hive ? std::make_shared<HiveViewModel>(model, std::weak_ptr<IActorFactory>())
           : std::make_shared<BaseBuildingViewModel>(model, std::weak_ptr<IActorFactory>());
  // The equipment is created before the view is given the view model, so the view binds to an
  // equipped one.
  viewModel->CreateEquipment();
  engine::Canvas* canvas = _worldUICanvas.get();
  view->Initialize(viewModel, canvas ? &canvas->transform() : nullptr);
  _buildingList.emplace_back(view);
}

// Plain buildings fail the cast and are passed over like dead hives. Distances are compared
// squared (3 and 5 units as 9 and 25), and on a tie the hive raised earlier wins. The caller gets
// a bare pointer that does not keep the hive alive.
HiveViewModel* BuildingSpawner::GetNearHive(engine::Vector3 pos) const {
  HiveViewModel* nearest = nullptr;
  float best = 0.0f;
  for (const engine::Ref<BaseBuildingView>& building : _buildingList) {
    const BaseBuildingView* view = building.get();
    auto* hive = view ? dynamic_cast<HiveViewModel*>(view->ActorViewModel().get()) : nullptr;
    if (hive == nullptr || hive->State() == ActorState::Dead) continue;
    const float distance = (view->transform().position() - pos).sqrMagnitude();
    if (nearest == nullptr || distance < best) {
      nearest = hive;
      best = distance;
    }
  }
  return nearest;
}

void BuildingSpawner::Dispose() {
  BaseSpawner::Dispose();
  TimeManager::StopTimer(_spawnCts);
  _spawnCts.reset();
  // BaseSpawner also calls Dispose from OnDestroy, when the pool manager may already be gone. The
  // views are then disposed but not released.
  Pool* pool = PoolManager::IsValid() ? PoolManager::BuildingPool() : nullptr;
  for (auto it = _buildingList.rbegin(); it != _buildingList.rend(); ++it) {
    BaseBuildingView* view = it->get();
    if (view == nullptr) continue;
    view->Dispose();
    if (pool) pool->Release(view);
  }
  _buildingList.clear();
}
