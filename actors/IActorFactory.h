#pragma once
#include <span>
#include <string>

#include "actors/IActorView.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveProperty.h"

using ActorViewRef = engine::Ref<IActorView>;

// The creator and keeper of the actors of one side or one spawner; it also runs their behaviour
// trees every 100 ms of game time.
class IActorFactory {
 public:
  virtual ~IActorFactory() = default;

  // Null when the actor cannot be made.
  virtual ActorViewRef Create(const std::string& key, engine::Vector2 pos) = 0;
  virtual engine::Vector2 GetCenterPos() = 0;
  virtual void ExecuteBt() = 0;
  virtual void StopFactory() = 0;
  virtual bool AddActiveActor(const ActorViewModelPtr& actorViewModel) = 0;
  virtual bool RemoveActiveActor(const ActorViewModelPtr& actorViewModel) = 0;
  virtual ActorViewModelPtr ShareTarget() const = 0;
  virtual const engine::ReadOnlyReactiveCollection<ActorViewRef>& ActorViews() const = 0;
  // What a search's distance test reads of each living view, in the order of ActorViews: the actor
  // the view was bound to (null for none) and that actor's position, as of the latest change of the
  // list or of any actor's position. A search re-reads everything of an entry it goes on with.
  struct SearchRow {
    engine::Vector2 position;
    const IActorViewModel* candidate = nullptr;
  };
  virtual std::span<const SearchRow> SearchRows() const = 0;
  virtual int AliveActorCount() const = 0;
  virtual int DeadActorCount() const = 0;
  virtual engine::ReactiveProperty<int>& Power() = 0;
  virtual int ID() const = 0;
  virtual void Dispose() = 0;
};
