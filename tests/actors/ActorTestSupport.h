/*
 * Builds the actors that the model and view model tests work on and gives each test freshly reset
 * tables. MakeActor joins a TestModel, initialised by its own constructor, to a TestViewModel that
 * turns the Idle and Dead states straight into their commands. Tests set stats through the model
 * and act through the view model.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorFactory.h"
#include "actors/ActorModel.h"
#include "actors/ActorViewModel.h"
#include "actors/IActorView.h"
#include "combat/ai/ActionNode.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/task/Tasks.h"
#include "tables/TableAsset.h"
#include "tests/support/EngineTest.h"

namespace actorstest {

// The shipped tables, a fresh engine, and no error logged by the test unless it says so.
class ActorTest : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Tamborel::Table::TableCache::ResetAll();
  }
  void TearDown() override {
    // The streamed Errors().front() is evaluated only when the check fails, so it is not reached
    // with an empty list.
    if (!expectErrors_) EXPECT_TRUE(Errors().empty()) << Errors().front();
    Tamborel::Table::TableCache::ResetAll();
    EngineTest::TearDown();
  }
  void ExpectErrors() { expectErrors_ = true; }

 private:
  bool expectErrors_ = false;
};

// A model with hit points and stats set by the test.
class TestModel : public ActorModel {
 public:
  explicit TestModel(::Team team, int hp = 100, std::string weaponKey = "Weapon0001") : ActorModel(team) {
    // Must come before Init, which runs the two overrides below, and both read _hp.
    _hp = hp;
    SetWeaponKey(std::move(weaponKey));
    Init("Test");
  }
  void SetStat(StatType type, float value) { SetStatValue(type, value); }

 protected:
  void InitStat(const std::string& key) override {
    ActorModel::InitStat(key);
    SetStatValue(StatType::Hp, static_cast<float>(_hp));
  }
  void InitReactiveProperties() override {
    ActorModel::InitReactiveProperties();
    ResetCurHp(_hp);
  }

 private:
  int _hp = 100;
};

// A view model whose states fire the commands and whose tree counts its ticks.
class TestViewModel : public ActorViewModel {
 public:
  TestViewModel(std::shared_ptr<IActorModel> model, std::weak_ptr<IActorFactory> factory = {})
      : ActorViewModel(std::move(model), std::move(factory)) {}
  using ActorViewModel::SetWeaponValue;

  void SetState(ActorState state) override {
    // Setting the same state again fires no command. On a change the value is stored first, so a
    // handler that reads State() sees the new state.
    if (State() == state) return;
    SetStateValue(state);
    if (state == ActorState::Idle) OnIdle().Execute();
    if (state == ActorState::Dead) OnDead().Execute();
  }
  int ticks = 0;
  bool buildTree = true;

 protected:
  NodePtr CreateBehaviorTree() override {
    if (!buildTree) return nullptr;
    // The node captures this, so it must not run after the view model is gone.
    return std::make_unique<ActionNode>([this] { ++ticks; }, [] { return true; });
  }
};

struct TestActor {
  std::shared_ptr<TestModel> model;
  std::shared_ptr<TestViewModel> viewModel;
};

inline TestActor MakeActor(::Team team = ::Team::Player, int hp = 100,
                           std::weak_ptr<IActorFactory> factory = {}) {
  auto model = std::make_shared<TestModel>(team, hp);
  auto viewModel = std::make_shared<TestViewModel>(model, std::move(factory));
  return {model, viewModel};
}

}  // namespace actorstest
