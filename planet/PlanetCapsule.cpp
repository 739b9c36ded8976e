/*
 * Turns a capsule group into one spawned capsule: the entries' weights decide an index, and the
 * factory found in the planet's scope does the spawning.
 */
#include "planet/PlanetCapsule.h"

#include <vector>

#include "engine/di/IObjectResolver.h"
#include "framework/Util.h"
#include "planet/ObjViewModelFactory.h"
#include "tables/TableCapsuleData.h"
#include "tables/TableCapsuleGroupData.h"

void PlanetCapsule::UseCapsule(const Tamborel::Table::TableCapsuleGroupData* capsuleGroupData,
                               engine::Vector3 pos, int id) {
  engine::IObjectResolver* const container = _container.get();
  auto* factory = container ? container->TryResolve<ObjViewModelFactory>() : nullptr;
  if (!capsuleGroupData || !factory) return;
  const auto& capsules = capsuleGroupData->CapsuleDatas();
  std::vector<int> weights;
  weights.reserve(capsules.size());
  // A null entry keeps its place with weight 0, so the drawn index still fits capsules: weights 5,
  // null, 15 become {5, 0, 15}.
  for (const auto* capsule : capsules) weights.push_back(capsule ? capsule->weight() : 0);
  const int index = Tamborel::Util::RandomIndex(weights);
  if (index < 0 || index >= static_cast<int>(capsules.size()) || !capsules[index]) return;
  factory->SpawnCapsule(capsules[index], pos, capsuleGroupData->prefab(), id);
}
