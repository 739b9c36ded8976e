#pragma once
#include <cstdint>

#include "engine/rx/ObserverList.h"

namespace engine {

class Component;
class CompositeDisposable;

// One observer's registration with a reactive source. Disposing it (or destroying it) ends the
// observation; it is safe at any time, inside a notification of the same source too, and after the
// source itself is gone. A subscription must be kept somewhere: stored, added to a CompositeDisposable,
// tied to a component with AddTo, or detached on purpose.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(detail::ObserverListBase* list, uint64_t id);
  Subscription(Subscription&& o) noexcept;
  Subscription& operator=(Subscription&& o) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Dispose(); }

  void Dispose();
  // True until disposed (an empty subscription, from a completed source, is not active).
  bool IsActive() const { return list_ != nullptr; }

  // Hands the subscription to `group`: it ends when the group is cleared or disposed (at once when the
  // group is already disposed).
  void AddTo(CompositeDisposable& group) &&;
  // Ends the subscription when `component` is destroyed (at once when it already was).
  void AddTo(Component& component) &&;
  // Leaves the observer registered for the whole life of its source.
  void Detach() &&;

 private:
  detail::ObserverListBase* list_ = nullptr;  // holds one reference while set
  uint64_t id_ = 0;
};

}  // namespace engine
