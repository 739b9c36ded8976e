#pragma once
#include <map>
#include <string>
#include <vector>

#include "actors/UnitFactory.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/Subscription.h"

// The factory of one monster spawner. Beside the unit factory's lists it keeps a queue of monsters
// that have a model and a view model but no view yet, gives every monster the planet's enemy buffs,
// counts queued monsters in its power, runs its tree loop only while one of its monsters is inside
// the active area, and returns a dead monster's view to the unit pool after a fade.
//
// Order rules: views are handed out in queue order; a waiting view model leaves the queue exactly
// when it gets its view; on Dispose the waiting view models are disposed and destroyed after the
// base has released the views.
class MonsterFactory : public UnitFactory {
 public:
  explicit MonsterFactory(engine::ResolverRef container);
  ~MonsterFactory() override;

  // Queues a monster of the key at pos (jittered onto the navigation mesh) with the factory's buffs
  // and then the given ones.
  void CreateWait(const std::string& key, engine::Vector2 pos, const StatDataMap<StatType>& buff);
  // Gives views to up to count waiting monsters, in queue order; a monster the pool has no view for
  // stays waiting.
  std::vector<ActorViewRef> CreateWaitView(int count);
  using UnitFactory::Create;
  ActorViewRef Create(const Tamborel::Table::TableUnitData* unitData, engine::Vector2 pos) override;

  bool AddActiveActor(const ActorViewModelPtr& actorViewModel) override;
  bool RemoveActiveActor(const ActorViewModelPtr& actorViewModel) override;
  // The power (the living monsters' sum, views and queue) is what a sum at the latest spawn, death
  // sweep, release or power change gives. Those come many to a frame in a big wave, so each only marks
  // the sum due; it is taken when the power is read through Power(), or before a monster dies or
  // revives (the one change that reaches the sum without an event of its own). A subscriber to the
  // property therefore hears a change at the next read, not at the change.
  void UpdatePower() override;
  engine::ReactiveProperty<int>& Power() override;
  // Takes the sum now when one is due.
  void SettlePower();
  void Dead(const ActorViewRef& deadView) override;
  void Dispose() override;

  const engine::ReadOnlyReactiveCollection<ActorViewModelPtr>& WaitViewModel() const {
    return _waitViewModel;
  }
  const StatDataMap<StatType>& FactoryBuffs() { return BuffDatas(); }

 private:
  std::shared_ptr<class MonsterViewModel> MakeViewModel(const std::string& key);
  void BindAndList(const ActorViewRef& view, const ActorViewModelPtr& viewModel, engine::Vector2 warpTo);
  engine::Task<> FadeAndRelease(ActorViewRef view);

  engine::ReactiveCollection<ActorViewModelPtr> _waitViewModel;
  // The count subscriptions live as long as the factory, outside its disposable group.
  std::vector<engine::Subscription> _countSubscriptions;
  // Views that raised the unit manager's monster count and have not lowered it yet.
  int _counted = 0;
  bool _powerDue = false;
  bool _disposed = false;
};
