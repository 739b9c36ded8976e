#pragma once
#include <memory>

#include "actors/BaseUnitViewModel.h"

class MonsterModel;

// A monster: nothing while dead or stunned; fights the squad with an attack delay after each shot;
// finishes a movement order; otherwise follows the target that its spawner's monsters share. Its
// death drops loot and reports the kill.
class MonsterViewModel : public BaseUnitViewModel {
 public:
  MonsterViewModel(std::shared_ptr<MonsterModel> model, std::weak_ptr<IActorFactory> factory);

  // Both answer the factory and its verdict on listing it (the base's own answer is not used).
  SpawnerAnswer ActiveSpawner() override;
  SpawnerAnswer DeactiveSpawner() override;
  void Shoot(engine::Vector2 point) override;
  void Dead() override;
  // A death or a revival first settles the spawner's power (see MonsterFactory::UpdatePower).
  void SetState(ActorState state) override;
  int AtkDelay() const;
  // Only the arrival of a movement order reads the walk left.
  float RemainDistanceExactWithin() const override;

 protected:
  NodePtr CreateBehaviorTree() override;

 private:
  // The model outlives every delay: a wait that ends after the monster was released only clears a
  // number on a model nobody reads any more.
  static engine::Task<> DelayAsync(std::shared_ptr<MonsterModel> model, int delayMs);

  std::shared_ptr<MonsterModel> _monsterModel;
};
