#pragma once
#include <cstdint>

#include "combat/CombatTypes.h"
#include "engine/task/Task.h"

namespace engine {
class Transform;
}  // namespace engine

// What factories, the unit manager and spawners hold for an actor on the field (a pooled engine
// component, always reached through engine::Ref).
class IActorView {
 public:
  virtual ~IActorView() = default;

  // The bound view model (empty before the first bind). A reference: the target searches read it for
  // every candidate, and a copy there would cost a shared count per look.
  virtual const ActorViewModelPtr& ActorViewModel() const = 0;
  // Binds to a view model. Every bind raises the view's generation.
  virtual void Initialize(ActorViewModelPtr actorViewModel, engine::Transform* worldUICanvas) = 0;
  virtual void Revive() = 0;
  virtual engine::Task<> FadeView(float duration, float startAlpha, float endAlpha) = 0;
  // Unbinds: disposes the view model and the view's subscriptions.
  virtual void Dispose() = 0;
  // Dispose, then Destroy the view model.
  virtual void Destroy() = 0;

  // A pooled view is reused by later owners; a routine that waits on a view (a fade, a delay)
  // captures the generation and acts afterwards only while it is unchanged.
  virtual uint32_t Generation() const = 0;
};
