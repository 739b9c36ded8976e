#pragma once
#include <memory>
#include <optional>

#include "actors/ActorViewModel.h"
#include "actors/IBuildingViewModel.h"
#include "engine/core/Cancellation.h"

class BaseBuildingModel;

// An enemy building: weapon (unlimited ammunition) and skill of its stat row, and its own 100 ms tree
// loop, which the unit manager starts and stops. It fights the nearest squad unit in detection range
// and idles otherwise; after a skill use it returns to Idle when the skill's duration has passed.
//
// Destroy order: Dispose stops the loop first, then releases the actor; a loop step that resumes
// after that finds its token cancelled and ends.
class BaseBuildingViewModel : public ActorViewModel, public IBuildingViewModel {
 public:
  BaseBuildingViewModel(std::shared_ptr<BaseBuildingModel> model, std::weak_ptr<IActorFactory> factory);

  // Separate from construction: weapons and skills hold their owner as a shared object.
  void CreateEquipment();

  std::string Key() const override;
  ::BuildingType BuildingType() const override;
  void ExecuteBt() override;
  void StopBt() override;
  bool IsRunning() const { return _btCts.has_value(); }
  void SetState(ActorState state) override;
  void SkillAttack() override;
  using ActorViewModel::SkillAttack;
  void Dispose() override;

 protected:
  NodePtr CreateBehaviorTree() override;
  virtual NodePtr DeadNode();
  virtual NodePtr BattleNode();
  virtual NodePtr IdleNode();
  virtual void OnDeadFucntion();
  const BaseBuildingModel& BuildingModel() const { return *_buildingModel; }

 private:
  engine::Task<> RunBt(engine::CancellationToken token);
  engine::Task<> ReturnFromSkill(int delayMs);

  std::shared_ptr<BaseBuildingModel> _buildingModel;
  std::optional<engine::CancellationTokenSource> _btCts;
};

// The hive's view model: a building whose skill spawns monsters.
class HiveViewModel : public BaseBuildingViewModel {
 public:
  using BaseBuildingViewModel::BaseBuildingViewModel;
};
