/*
 * Sets up a small battlefield for combat tests. CombatFixture names the unit layers, builds a
 * container with the planet battle for SkillFactory, and spawns actors, each made of a model, a
 * view model and a body with a collider. The view models record the buffs, pushes and moves that
 * combat asks for and do not carry them out, so a test reads the calls from their vectors.
 * TearDown takes the field down in a fixed order and fails the test on logged errors unless they
 * were announced.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorViewModel.h"
#include "actors/IUnitView.h"
#include "actors/IUnitViewModel.h"
#include "actors/UnitManager.h"
#include "app/PoolManager.h"
#include "combat/skills/SkillFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/RenderResources.h"
#include "engine/task/Tasks.h"
#include "planet/PlanetBattle.h"
#include "tests/actors/ActorTestSupport.h"
#include "tests/actors/UnitTestSupport.h"
#include "tests/tables/TableTestSupport.h"

namespace combattest {

// The shipped projectile sprites, copied into a test's resource root, with the sprite loaders.
inline void UseShippedProjectileSprites(const std::filesystem::path& root) {
  engine::RegisterRenderResourceLoaders();
  const char* source = std::getenv("WV_SOURCE_DIR");
  // Without WV_SOURCE_DIR the path is relative to the working directory. The copy throws if the
  // source folder is missing or a file already exists at the target, so call this once for each
  // root.
  const std::filesystem::path from =
      std::filesystem::path(source != nullptr ? source : ".") / "content" / "Projectile";
  std::filesystem::copy(from, root / "Projectile", std::filesystem::copy_options::recursive);
}

// A view model that records what combat does to it: buffs, pushes and per-frame moves.
class FieldViewModel : public ActorViewModel {
 public:
  using ActorViewModel::ActorViewModel;

  struct BuffCall {
    StatType stat;
    float value;
    AddType addType;
    float duration;
  };
  struct BashCall {
    engine::Vector2 dir;
    float time;
  };

  void SetState(ActorState state) override {
    // Setting the current state again does nothing, so OnIdle runs only on a real change to Idle.
    // The value is stored first, so listeners already see the new state.
    if (State() == state) return;
    SetStateValue(state);
    if (state == ActorState::Idle) OnIdle().Execute();
  }
  void Buff(StatType stat, float value, AddType addType, float duration) override {
    // Only recorded: the stat itself does not change, and no duration runs out.
    buffs.push_back({stat, value, addType, duration});
  }
  engine::Task<> Bash(engine::Vector2 dir, float time) override {
    // Recorded before the wait, so a test can see the push while it is still under way. The wait
    // is in whole milliseconds: 0.25 s becomes 250.
    bashes.push_back({dir, time});
    co_await engine::Delay(static_cast<int>(time * 1000.0f));
  }
  // The position is left alone; a test has to apply the move itself if it needs one.
  void ForceMove(engine::Vector2 dir) override { moves.push_back(dir); }

  std::vector<BuffCall> buffs;
  std::vector<BashCall> bashes;
  std::vector<engine::Vector2> moves;
};

// A unit owner for the jump: the unit commands it needs, the rest inert.
class FieldUnitViewModel : public FieldViewModel, public IUnitViewModel {
 public:
  using FieldViewModel::FieldViewModel;
  ::GradeType GradeType() const override { return ::GradeType::Normal; }
  const std::shared_ptr<::Passive>& Passive() const override { return _passive; }
  engine::ReactiveCommand<>& OnMove() override { return _onMove; }
  engine::ReactiveCommand<MoveTargetData>& OnMoveTarget() override { return _onMoveTarget; }
  engine::ReactiveCommand<MoveData>& OnMoveDir() override { return _onMoveDir; }
  engine::ReactiveCommand<bool>& SetNavMesh() override { return _setNavMesh; }
  // Stays 0 whatever SetRemainDistance is given.
  float RemainDistance() const override { return 0.0f; }
  void SetRemainDistance(float) override {}
  void Move(engine::Vector2, bool) override {}
  void MoveTarget(engine::Vector3, bool) override {}
  void ActivePassive(const Tamborel::Table::TableStatData*, bool) override {}
  SpawnerAnswer ActiveSpawner() override { return {}; }
  SpawnerAnswer DeactiveSpawner() override { return {}; }
  void Revive() override {}

 private:
  // Nothing sets this, so Passive() returns a reference to an empty pointer.
  std::shared_ptr<::Passive> _passive;
  engine::ReactiveCommand<> _onMove;
  engine::ReactiveCommand<MoveTargetData> _onMoveTarget;
  engine::ReactiveCommand<MoveData> _onMoveDir;
  engine::ReactiveCommand<bool> _setNavMesh;
};

// An actor's body on the field: a unit view, given a circle collider on its side's layer.
using FieldView = actorstest::StubViewOf<IUnitView>;

// Shipped-style tables written by the test, the unit layers named, a planet scope with the planet
// battle, and actors placed on the field with their bodies.
class CombatFixture : public tablestest::TableFixture {
 protected:
  static constexpr int kPlayerLayer = 8;
  static constexpr int kEnemyLayer = 9;

  void SetUp() override {
    TableFixture::SetUp();
    engine::LayerMask::SetLayerName(kPlayerLayer, "Player");
    engine::LayerMask::SetLayerName(kEnemyLayer, "Monster");
    // The two side layers are layer numbers, while AllUnitLayer is a bit mask: (1 << 8) | (1 << 9)
    // = 768. One kind cannot stand in for the other.
    UnitManager::PlayerUnitLayer = kPlayerLayer;
    UnitManager::EnemyUnitLayer = kEnemyLayer;
    UnitManager::AllUnitLayer = (1 << kPlayerLayer) | (1 << kEnemyLayer);
    engine::ContainerBuilder builder;
    builder.RegisterInstance(battle);
    container = builder.Build();
    // SkillFactory keeps static state tied to this container, which is why TearDown resets the
    // factory before the container goes.
    SkillFactory::Inject(container->Handle());
  }
  void TearDown() override {
    // Actors are disposed while their bodies, the container and the engine still exist. The error
    // check comes after that, so errors logged during disposal count too, and before the base
    // class tears down.
    for (auto& actor : actors) actor->Dispose();
    actors.clear();
    SkillFactory::Reset();
    container.reset();
    if (!expectErrors_) EXPECT_TRUE(Errors().empty()) << Errors().front();
    TableFixture::TearDown();
  }
  // Call this in a test that provokes error logs; otherwise a single one fails it in TearDown.
  void ExpectErrors() { expectErrors_ = true; }

  // Builds an actor from its parts: the layer follows the team, and body and view model get the
  // same position before the view is bound to the view model. The actor factory is an empty
  // weak_ptr, so code that locks it gets null.
  template <class VM = FieldViewModel>
  std::shared_ptr<VM> Spawn(Team team, engine::Vector2 pos, int hp = 1000) {
    auto* object = engine::GameObject::Create("Body");
    object->SetLayer(team == Team::Player ? kPlayerLayer : kEnemyLayer);
    object->transform().SetPosition({pos.x, pos.y, 0.0f});
    auto* view = object->AddComponent<FieldView>();
    object->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
    auto model = std::make_shared<actorstest::TestModel>(team, hp);
    model->SetStat(StatType::Mp, 1000.0f);
    auto viewModel = std::make_shared<VM>(model, std::weak_ptr<IActorFactory>());
    viewModel->SetPosition(pos);
    view->Initialize(viewModel, nullptr);
    // The three vectors grow together, so one index means the same actor in each. MoveTo relies on
    // this.
    actors.push_back(viewModel);
    models.push_back(model);
    bodies.emplace_back(object);
    return viewModel;
  }
  // Moves an actor and its body together.
  void MoveTo(const ActorViewModelPtr& actor, engine::Vector2 pos) {
    for (size_t i = 0; i < actors.size(); ++i) {
      // A body may already be destroyed, and its Ref then tests false; such an actor is skipped,
      // and its view model keeps its old position too.
      if (actors[i] != actor || !bodies[i]) continue;
      bodies[i]->transform().SetPosition({pos.x, pos.y, 0.0f});
      actor->SetPosition(pos);
    }
  }
  int Hp(const ActorViewModelPtr& actor) const { return actor->CurHpProperty()->Value(); }

  PlanetBattle battle;
  // Declared after `battle`, which it holds by reference, so it is also destroyed before it.
  std::unique_ptr<engine::Container> container;
  std::vector<ActorViewModelPtr> actors;
  std::vector<std::shared_ptr<actorstest::TestModel>> models;
  std::vector<engine::Ref<engine::GameObject>> bodies;

 private:
  bool expectErrors_ = false;
};

}  // namespace combattest
