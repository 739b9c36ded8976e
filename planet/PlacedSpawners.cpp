/*
 * Gives the placed spawners their behaviour: where a fixed monster appears, that a flexible
 * monster walks to the squad, and how a trigger spot drops its object. For the trigger spot,
 * SetSpawnGroup must find the group before StartSpawn runs, because without a group StartSpawn
 * creates nothing.
 */
#include "planet/PlacedSpawners.h"

#include <vector>

#include "app/Util.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/di/IObjectResolver.h"
#include "framework/Util.h"
#include "planet/ObjViewModelFactory.h"
#include "tables/TableCapsuleData.h"
#include "tables/TableCapsuleGroupData.h"
#include "tables/generated/TableAccess_TableCapsuleGroup.h"

engine::Vector3 FixedSpawner::GetSpawnPosition() const {
  const engine::Vector3 at = transform().position();
  const engine::Vector2 offset = Util::GetRandomPos(Radius(), 0.0f);
  // The offset moves the point in x and y; z stays that of the spawner.
  return {at.x + offset.x, at.y + offset.y, at.z};
}

engine::Task<> FlexibleSpawner::MoveMonster(ActorViewRef view) {
  co_await MoveToSquad(std::move(view), 1);
}

int TriggerObjSpawner::SetSpawnGroup(const std::string& key, float /*radius*/) {
  _capsuleGroupData = Tamborel::Table::TableAccess::GetTableCapsuleGroupData(key);
  if (_capsuleGroupData == nullptr) {
    engine::Debug::LogError("TriggerObjSpawner: the capsule group \"" + key + "\" has no CapsuleGroup row");
    return 0;
  }
  return static_cast<int>(_capsuleGroupData->CapsuleDatas().size());
}

engine::Task<> TriggerObjSpawner::StartSpawn() {
  co_await BaseSpawner::StartSpawn();
  Dispose();
  // The draw gives 0 to 99, so a level of 30 passes on 0 to 29, which is 30 percent; level 0 never
  // passes and level 100 always does.
  if (engine::Random::Range(0, 100) >= Lv() || _capsuleGroupData == nullptr) co_return;
  const auto& capsules = _capsuleGroupData->CapsuleDatas();
  std::vector<int> weights;
  weights.reserve(capsules.size());
  // A null capsule gets weight 0 instead of being skipped, so that an index into the weights is
  // also an index into the capsules.
  for (const Tamborel::Table::TableCapsuleData* capsule : capsules)
    weights.push_back(capsule ? capsule->dropWeight() : 0);
  const int index = Tamborel::Util::RandomIndex(weights);
  if (index < 0 || index >= static_cast<int>(capsules.size()) ||
      capsules[static_cast<size_t>(index)] == nullptr)
    co_return;
  const Tamborel::Table::TableCapsuleData& capsule = *capsules[static_cast<size_t>(index)];
  engine::IObjectResolver* const scope = Resolver();
  if (auto* factory = scope ? scope->TryResolve<ObjViewModelFactory>() : nullptr)
    factory->Create(capsule.sub(), transform().position(), capsule.capType(), capsule.GetGradeType(),
                    ::Team::Player, nullptr);
}
