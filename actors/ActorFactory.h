#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "actors/IActorFactory.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Vector3.h"
#include "engine/di/ResolverRef.h"

namespace engine {
class Canvas;
class IObjectResolver;
}  // namespace engine
class UnitManager;

// The common factory: keeps the living and the dead views, the active list and the power sum, and
// runs the tree loop that every 100 ms of game time first sweeps dead actors out of the living list
// and then ticks every living actor's tree (nothing while the battle is paused).
//
// Factories are shared objects (std::make_shared); view models hold them weakly. Order rules: the
// dead sweep walks the living list from the last to the first; StopFactory and Dispose dispose
// views from the last to the first; a view is Destroyed before it goes back to its pool.
class ActorFactory : public IActorFactory, public std::enable_shared_from_this<ActorFactory> {
 public:
  // The resolver is the battle scope's. A factory can be kept past that scope (a routine or a view
  // model holding it), so every use checks the handle: once the scope is gone nothing is injected
  // or resolved.
  explicit ActorFactory(engine::ResolverRef container);
  ~ActorFactory() override;

  void InjectContainer(engine::ResolverRef container) { _container = std::move(container); }

  // The base raises ID and makes nothing; subclasses call it first.
  ActorViewRef Create(const std::string& key, engine::Vector2 pos) override;
  engine::Vector2 GetCenterPos() override;
  void ExecuteBt() override;
  virtual void StopBt();
  // Stops the loop and disposes every living view; the disposed views leave the living list (they
  // no longer count as alive) and go back to the pool when the factory is disposed.
  void StopFactory() override;
  bool AddActiveActor(const ActorViewModelPtr& actorViewModel) override;
  bool RemoveActiveActor(const ActorViewModelPtr& actorViewModel) override;
  virtual void UpdatePower();
  virtual void RemoveActor(int index);
  virtual void Dead(const ActorViewRef& deadView);
  void Dispose() override;

  ActorViewModelPtr ShareTarget() const override;
  void DebugActiveActor() {}
  const engine::ReadOnlyReactiveCollection<ActorViewRef>& ActorViews() const override { return _actorView; }
  std::span<const SearchRow> SearchRows() const override;
  const engine::ReadOnlyReactiveCollection<ActorViewRef>& DeadViews() const { return _deadActor; }
  int AliveActorCount() const override { return _actorView.Count(); }
  int DeadActorCount() const override { return _deadActor.Count(); }
  engine::ReactiveProperty<int>& Power() override;
  int ID() const override { return _id; }
  bool IsRunning() const { return _btCts.has_value(); }

 protected:
  // A loop step for a routine that outlives a frame: true while the battle is paused.
  bool IsPaused() const;
  // Fades a view out and answers whether it is still this owner's view afterwards: false when the
  // view was destroyed, rebound to a new owner (its generation moved on) or this factory is gone.
  engine::Task<bool> FadeOut(ActorViewRef view, float duration);
  // Takes a view from the unit pool by template name, placed at pos; null when the pool has none.
  virtual ActorViewRef TakeView(const std::string& prefab, engine::Vector3 pos);
  // Hands a view back to the unit pool.
  virtual void ReleaseView(const ActorViewRef& view);

  // The scope's resolver for the current call; null once the scope is disposed.
  engine::IObjectResolver* Container() const { return _container.get(); }
  engine::Transform* WorldUICanvas() const;
  void AddLivingView(const ActorViewRef& view) { _actorView.Add(view); }
  // A dead view that went back to its pool leaves the dead list.
  void RemoveDeadView(const ActorViewRef& view) { _deadActor.Remove(view); }
  engine::ReactiveCollection<ActorViewRef>& LivingList() { return _actorView; }
  engine::ReactiveCollection<ActorViewRef>& DeadList() { return _deadActor; }
  UnitManager* GetUnitManager() const { return _unitManager.get(); }
  std::vector<ActorViewModelPtr>& ActiveActors() { return _activeActor; }

 private:
  engine::Task<> RunBt(engine::CancellationToken token);
  // Sweeps the dead, then ticks the trees of the units whose slot is `slot`.
  void TickTreeSlot(int slot, const engine::CancellationToken& token);
  // A unit's slot, given in turn to units as the loop first meets them.
  int TreeSlotOf(const ActorViewModelPtr& viewModel);
  void ForgetTreeSlots();
  void DestroyAndRelease(const ActorViewRef& view);

  engine::ResolverRef _container;
  engine::ReactiveCollection<ActorViewRef> _actorView;
  engine::ReactiveCollection<ActorViewRef> _deadActor;
  // Disposed by StopFactory, waiting for the factory's Dispose to return them to the pool.
  std::vector<ActorViewRef> _stoppedViews;
  std::vector<ActorViewModelPtr> _activeActor;
  std::optional<engine::CancellationTokenSource> _btCts;
  std::unique_ptr<engine::ReactiveProperty<int>> _power;
  // Made again when the living list changed (its change count) or any actor's position was written.
  mutable std::vector<SearchRow> _searchRows;
  mutable uint64_t _searchRowsVersion = ~uint64_t{0};
  mutable uint64_t _searchRowsWrites = ~uint64_t{0};
  // The units' tree slots by view model (never null). An open table: every slot pass looks up every
  // living unit, and each lookup in a table of linked nodes waited on a node of its own.
  class TreeSlotTable {
   public:
    // The slot kept for `key`, or `slot`, kept for it from now on; whether it was added.
    std::pair<int, bool> FindOrAdd(const IActorViewModel* key, int slot);
    // The slot kept for `key`, or -1.
    int Find(const IActorViewModel* key) const;
    void Erase(const IActorViewModel* key);
    void Clear();
    size_t Count() const { return _count; }

   private:
    struct Entry {
      const IActorViewModel* key = nullptr;
      int slot = 0;
    };
    // The new entry (not kept yet) for `key`, out of the lookup's way.
    [[gnu::noinline]] void Add(const IActorViewModel* key, int slot);
    size_t Home(const IActorViewModel* key) const;
    // The entry holding `key`, or the empty one where it belongs (the table is never full).
    size_t IndexOf(const IActorViewModel* key) const;
    void Grow();

    std::vector<Entry> _entries = std::vector<Entry>(64);  // a power of two
    int _shift = 64 - 6;                                   // 64 - log2 of the size
    size_t _count = 0;
  };
  TreeSlotTable _treeSlots;
  int _nextTreeSlot = 0;
  int _id = 1;
  engine::Ref<engine::Canvas> _worldUICanvas;
  engine::Ref<UnitManager> _unitManager;
};
