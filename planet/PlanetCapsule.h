#pragma once
#include "engine/core/Vector3.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/ResolverRef.h"
#include "planet/IPlanet.h"

namespace Tamborel::Table {
class TableCapsuleGroupData;
}  // namespace Tamborel::Table

// The planet's support capsules: a capsule group becomes one capsule, picked by weight, that lands
// with its content through the world-object factory.
class PlanetCapsule : public IPlanet {
 public:
  void StartPlanet(engine::IObjectResolver& container) override { _container = container.Handle(); }
  void StartGame() override {}
  void EndPlanet(bool /*success*/, bool /*nextPlanet*/) override {}
  void Dispose() override {}

  // One capsule of the group lands at pos (near the view's centre for exactly (0, 0, 0)); `id` goes to
  // what an opening capsule makes. Nothing for a group without weight.
  void UseCapsule(const Tamborel::Table::TableCapsuleGroupData* capsuleGroupData, engine::Vector3 pos,
                  int id);

 private:
  engine::ResolverRef _container;
};
