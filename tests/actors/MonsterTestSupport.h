#pragma once
#include <memory>
#include <string>
#include <vector>

#include "actors/BaseUnitModel.h"
#include "actors/BaseUnitView.h"
#include "actors/BaseUnitViewModel.h"
#include "actors/MonsterFactory.h"
#include "actors/MonsterTemplates.h"
#include "actors/PlayerFactory.h"
#include "actors/UnitManager.h"
#include "actors/UnitTemplates.h"
#include "app/Pool.h"
#include "app/PoolData.h"
#include "app/PoolManager.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/RenderResources.h"
#include "planet/PlanetManager.h"
#include "tests/actors/ActorTestSupport.h"
#include "tests/actors/BattleField.h"
#include "tests/actors/UnitTestSupport.h"

namespace actorstest {

// The squad factory with a way for a test to place its units directly.
class TestSquad : public PlayerFactory {
 public:
  using PlayerFactory::PlayerFactory;
  void Add(const ActorViewRef& view) { AddLivingView(view); }
};

// A battle field: a walkable square of side 2 x 20 round the origin, a planet in its Play phase, a
// unit manager whose trigger area covers the whole field, the squad factory, the monster kinds in
// the unit pool and a plain squad-unit template ("SquadUnit").
class BattleFieldTest : public ActorTest {
 protected:
  static constexpr int kAreaLayer = 30;
  static constexpr const char* kMonsterKinds[] = {"Monster0001", "Monster0002", "Monster0003", "Monster0004"};

  void SetUp() override {
    ActorTest::SetUp();
    RegisterMonsterTemplates();
    engine::Templates::Register("SquadUnit", [](engine::GameObject& root) {
      BuildUnitParts(root, "Skeleton/shooter", 0.3f, 1.2f);
      root.AddComponent<BaseUnitView>();
    });
    engine::RegisterRenderResourceLoaders();
    RegisterProjectileTemplates();
    CreateRegisteredPools({PoolManager::Kind::Projectile});
    for (const char* kind : kMonsterKinds) PoolManager::UnitPool()->Create(PoolData(kind, 0));
    PoolManager::UnitPool()->Create(PoolData("SquadUnit", 0));
    navMesh = AddSquareNavMesh(20.0f);
    planetManager = engine::GameObject::Create("PlanetManager")->AddComponent<PlanetManager>();
    planetManager->PlanetState = PlanetState::Play;
    engine::GameObject* managerObject = engine::GameObject::Create("UnitManager");
    // The area sits on a layer of its own that projectiles pass through, as the battle scene's does.
    engine::LayerMask::SetLayerName(kAreaLayer, "ActiveArea");
    managerObject->SetLayer(kAreaLayer);
    engine::Physics2D::IgnoreLayerCollision(kAreaLayer, ProjectileLayer());
    managerObject->AddComponent<engine::BoxCollider2D>()->SetSize({40.0f, 40.0f});
    managerObject->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    unitManager = managerObject->AddComponent<UnitManager>();

    squad = std::make_shared<TestSquad>(nullptr);
    engine::ContainerBuilder builder;
    builder.RegisterInstance(*unitManager);
    builder.RegisterInstance(*planetManager);
    builder.RegisterInstance(std::static_pointer_cast<PlayerFactory>(squad));
    container = builder.Build();
    squad->InjectContainer(container->Handle());
    unitManager->Initialize(*container);
    unitManager->ActiveUnit();
  }
  void TearDown() override {
    for (auto& factory : monsterFactories) factory->Dispose();
    monsterFactories.clear();
    for (auto& unit : squadUnits) {
      unit->Dispose();
      unit->Destroy();
    }
    squadUnits.clear();
    squad->Dispose();
    PoolManager::ProjectilePool()->ReleaseAll();
    container.reset();
    navMesh.Remove();
    engine::Templates::Clear();
    ActorTest::TearDown();
  }

  std::shared_ptr<MonsterFactory> MakeMonsterFactory() {
    monsterFactories.push_back(std::make_shared<MonsterFactory>(container->Handle()));
    return monsterFactories.back();
  }
  // A squad unit of the row standing at pos; it fights back only when the test says so.
  std::shared_ptr<BaseUnitViewModel> AddSquadUnit(const std::string& key, engine::Vector2 pos) {
    auto model = ActorModel::Create<BaseUnitModel>(key, ::Team::Player);
    auto viewModel = std::make_shared<BaseUnitViewModel>(model, std::weak_ptr<IActorFactory>(squad));
    container->Inject(*viewModel);
    auto* view = PoolManager::UnitPool()->Get<BaseUnitView>("SquadUnit", engine::Vector3{pos.x, pos.y, 0.0f});
    view->Initialize(viewModel, nullptr);
    viewModel->OnWarp().Execute(pos);
    squad->Add(ActorViewRef(view));
    squadUnits.push_back(viewModel);
    return viewModel;
  }
  static std::shared_ptr<IUnitViewModel> UnitOf(const ActorViewRef& view) {
    return std::dynamic_pointer_cast<IUnitViewModel>(view->ActorViewModel());
  }
  static float Distance(engine::Vector2 a, engine::Vector2 b) { return engine::Vector2::Distance(a, b); }
  void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60.0f)); }

  engine::NavMeshDataInstance navMesh;
  PlanetManager* planetManager = nullptr;
  UnitManager* unitManager = nullptr;
  std::shared_ptr<TestSquad> squad;
  std::unique_ptr<engine::Container> container;
  std::vector<std::shared_ptr<MonsterFactory>> monsterFactories;
  std::vector<std::shared_ptr<BaseUnitViewModel>> squadUnits;
};

}  // namespace actorstest
