#pragma once
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;

// The engine's book of live behaviours and pending destroys. It runs Start and Update in the Update
// phase (order 0), LateUpdate in the LateUpdate phase (order 0), and deferred destroys at the end of
// the frame (order 0).
class ObjectRegistry {
 public:
  ObjectRegistry();
  ~ObjectRegistry();

  void RunStartsAndUpdates();
  void RunLateUpdates();
  void RunDeferredDestroys(double scaledTime);

  void QueueDestroy(Object* object, double dueTime);
  void DestroyNow(Object* object);
  size_t LiveBehaviourCount() const { return live_; }

  // Internal to the object model.
  void OnBehaviourActivated(Behaviour* b);
  void OnBehaviourDeactivated(Behaviour* b);
  // Runs OnDisable/OnDestroy on a whole object tree and frees it (the caller has detached it).
  void TearDown(GameObject* root);
  void TearDownComponent(Component* c);
  // Cancels the destroy tokens and runs OnDestroy of an object's components, in order.
  void TearDownComponents(GameObject& go);

 private:
  struct Pending {
    Ref<Object> object;
    double dueTime;
  };
  void Compact();

  // The behaviours with an Update, and those with a LateUpdate, of their own. Slots are nulled on
  // removal; a list is compacted between passes once a quarter of it is holes, since compacting
  // rewrites the index of every behaviour after the first hole, and a pass skips a hole for the price
  // of reading it.
  std::vector<Behaviour*> updates_;
  std::vector<Behaviour*> lateUpdates_;
  size_t updateHoles_ = 0;
  size_t lateUpdateHoles_ = 0;
  std::vector<Ref<Behaviour>> pendingStart_;
  std::vector<Pending> pendingDestroy_;
  size_t live_ = 0;
  int iterating_ = 0;
  uint64_t destroyPass_ = 0;
};

}  // namespace engine
