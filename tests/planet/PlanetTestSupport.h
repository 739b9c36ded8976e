#pragma once
// What a planet test on the shipped content sets up first, as the battle scene does at start-up: the
// content loaders, every battle and map template, and the pools a battle takes its objects from.
#include "app/PoolManager.h"
#include "engine/render/RenderResources.h"
#include "planet/BattleTemplates.h"
#include "planet/PlanetMapTemplates.h"
#include "tests/actors/BattleField.h"

namespace planettest {

inline void RegisterShippedBattle() {
  engine::RegisterRenderResourceLoaders();
  RegisterBattleTemplates();
  RegisterPlanetMapTemplates();
  actorstest::CreateRegisteredPools({PoolManager::Kind::Unit, PoolManager::Kind::Projectile,
                                     PoolManager::Kind::Obj, PoolManager::Kind::WorldUI,
                                     PoolManager::Kind::Effect, PoolManager::Kind::Building});
}

}  // namespace planettest
