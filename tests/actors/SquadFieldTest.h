#pragma once
#include <memory>

#include "actors/PlayerFactory.h"
#include "app/PoolData.h"
#include "app/PoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/nav/NavMesh.h"
#include "planet/PlanetItem.h"
#include "tests/actors/ActorTestSupport.h"
#include "tests/actors/BattleField.h"
#include "tests/actors/UnitTestSupport.h"

namespace actorstest {

// The squad factory of a battle in its Play phase on a walkable square of side 2 x 20, with the
// battle's screen, joystick and planet objects in its scope. A test registers its unit templates and
// their pools, then calls BuildField().
class SquadFieldTest : public ActorTest {
 protected:
  void BuildField() {
    for (const char* bar : {"WorldUI_ProgressBar", "WorldUI_ProgressBar_Star", "WorldUI_ProgressCircle"})
      PoolManager::WorldUIPool()->Create(PoolData(bar, 0));
    navMesh = AddSquareNavMesh(20.0f);
    field.Create();
    field.map->SetBattleState(PlanetState::Play);
    engine::ContainerBuilder builder;
    field.Register(builder);
    builder.RegisterInstance(item);
    container = builder.Build();
    factory = std::make_shared<PlayerFactory>(container->Handle());
    field.unitManager->PlayerFactory = factory;
  }
  void TearDown() override {
    factory->StopFactory();
    factory->Dispose();
    factory.reset();
    field.unitManager->PlayerFactory.reset();
    container.reset();
    navMesh.Remove();
    engine::Templates::Clear();
    ActorTest::TearDown();
  }
  void RunSteps(int steps) { RunFrames(6 * steps); }

  engine::NavMeshDataInstance navMesh;
  BattleField field;
  PlanetItem item;
  std::unique_ptr<engine::Container> container;
  std::shared_ptr<PlayerFactory> factory;
};

}  // namespace actorstest
