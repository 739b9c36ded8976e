#pragma once
#include <memory>

#include "actors/PlayerFactory.h"
#include "actors/UnitManager.h"
#include "app/PoolData.h"
#include "app/PoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/nav/NavMesh.h"
#include "planet/PlanetBattle.h"
#include "planet/PlanetItem.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetMap.h"
#include "tests/actors/ActorTestSupport.h"
#include "tests/actors/UnitTestSupport.h"
#include "ui/screens/InGameUI.h"
#include "ui/widgets/VirtualJoystick.h"
#include "userdata/UserDataItem.h"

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
    planetManager = engine::GameObject::Create("PlanetManager")->AddComponent<PlanetManager>();
    planetManager->PlanetState = PlanetState::Play;
    planetMap = engine::GameObject::Create("PlanetMap")->AddComponent<PlanetMap>();
    planetMap->SetBattleState(PlanetState::Play);
    planetManager->SetPlanetMap(planetMap);
    unitManager = engine::GameObject::Create("UnitManager")->AddComponent<UnitManager>();
    joystick = engine::GameObject::Create("Joystick")->AddComponent<VirtualJoystick>();
    inGameUI = engine::GameObject::Create("InGameUI")->AddComponent<InGameUI>();
    engine::ContainerBuilder builder;
    builder.RegisterInstance(*planetManager);
    builder.RegisterInstance(*planetMap);
    builder.RegisterInstance(*unitManager);
    builder.RegisterInstance(*joystick);
    builder.RegisterInstance(*inGameUI);
    builder.RegisterInstance(battle);
    builder.RegisterInstance(item);
    builder.RegisterInstance(items);
    container = builder.Build();
    factory = std::make_shared<PlayerFactory>(container->Handle());
    unitManager->PlayerFactory = factory;
  }
  void TearDown() override {
    factory->StopFactory();
    factory->Dispose();
    factory.reset();
    unitManager->PlayerFactory.reset();
    container.reset();
    navMesh.Remove();
    engine::Templates::Clear();
    ActorTest::TearDown();
  }
  void RunSteps(int steps) { RunFrames(6 * steps); }

  engine::NavMeshDataInstance navMesh;
  PlanetManager* planetManager = nullptr;
  PlanetMap* planetMap = nullptr;
  UnitManager* unitManager = nullptr;
  VirtualJoystick* joystick = nullptr;
  InGameUI* inGameUI = nullptr;
  PlanetBattle battle;
  PlanetItem item;
  UserDataItem items;
  std::unique_ptr<engine::Container> container;
  std::shared_ptr<PlayerFactory> factory;
};

}  // namespace actorstest
