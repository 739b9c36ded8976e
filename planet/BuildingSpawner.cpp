#include "planet/BuildingSpawner.h"

#include <cmath>
#include <memory>

#include "actors/BaseBuildingModel.h"
#include "actors/BaseBuildingView.h"
#include "actors/BaseBuildingViewModel.h"
#include "app/Pool.h"
#include "app/PoolManager.h"
#include "engine/core/Log.h"
#include "tables/TableBuildingData.h"
#include "tables/TableSpawnGroupData.h"
#include "tables/TableSpawnPackData.h"
#include "tables/generated/TableAccess_TableBuilding.h"
#include "tables/generated/TableAccess_TableSpawnGroup.h"

BuildingSpawner::~BuildingSpawner() {
  Dispose();
}

int BuildingSpawner::SetSpawnGroup(const std::string& key, float radius) {
  _radius = radius;
  _spawnList.clear();
  const auto* group = Tamborel::Table::TableAccess::GetTableSpawnGroupData(key);
  if (group == nullptr) {
    engine::Debug::LogError("BuildingSpawner: the spawn group \"" + key + "\" has no SpawnGroup row");
    return 0;
  }
  if (const auto* pack = group->RandomPack()) _spawnList = pack->SpawnKeyList;
  return static_cast<int>(_spawnList.size());
}

void BuildingSpawner::Spawn(engine::Transform* worldUICanvas) {
  Pool* pool = PoolManager::BuildingPool();
  const size_t count = _spawnList.size();
  for (size_t i = 0; i < count; ++i) {
    const std::string& key = _spawnList[i];
    const auto* building = Tamborel::Table::TableAccess::GetTableBuildingData(key);
    const bool hive = building != nullptr && building->buildingType() == BuildingType::Hive;
    std::shared_ptr<BaseBuildingModel> model =
        hive ? ActorModel::Create<HiveModel>(key, ::Team::Enemy)
             : ActorModel::Create<BaseBuildingModel>(key, ::Team::Enemy);
    const auto* row = model->BuildingData();
    if (row == nullptr) {
      engine::Debug::LogError("BuildingSpawner: the building \"" + key + "\" has no Building row");
      continue;
    }
    std::shared_ptr<BaseBuildingViewModel> viewModel =
        hive ? std::make_shared<HiveViewModel>(model, std::weak_ptr<IActorFactory>())
             : std::make_shared<BaseBuildingViewModel>(model, std::weak_ptr<IActorFactory>());
    viewModel->CreateEquipment();
    const float angle = count > 1 ? 6.2831853f * static_cast<float>(i) / static_cast<float>(count) : 0.0f;
    const engine::Vector3 at{_position.x + (count > 1 ? _radius * std::cos(angle) : 0.0f),
                             _position.y + (count > 1 ? _radius * std::sin(angle) : 0.0f), 0.0f};
    auto* view = pool ? pool->Get<BaseBuildingView>(row->prefab(), at) : nullptr;
    if (view == nullptr) {
      engine::Debug::LogError("BuildingSpawner: the building pool has no template " + row->prefab());
      viewModel->Dispose();
      continue;
    }
    view->Initialize(viewModel, worldUICanvas);
    _views.emplace_back(view);
  }
}

void BuildingSpawner::Dispose() {
  Pool* pool = PoolManager::IsValid() ? PoolManager::BuildingPool() : nullptr;
  for (const engine::Ref<BaseBuildingView>& ref : _views) {
    BaseBuildingView* view = ref.get();
    if (view == nullptr) continue;
    view->Dispose();
    if (pool) pool->Release(view);
  }
  _views.clear();
  _spawnList.clear();
}
