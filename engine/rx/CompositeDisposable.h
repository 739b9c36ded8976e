#pragma once
#include <cstddef>
#include <vector>

#include "engine/rx/Subscription.h"

namespace engine {

// A group of subscriptions that end together. Clear ends them and keeps the group usable; Dispose ends
// them and makes every later Add end its subscription at once. Destroying the group disposes it.
class CompositeDisposable {
 public:
  CompositeDisposable() = default;
  CompositeDisposable(const CompositeDisposable&) = delete;
  CompositeDisposable& operator=(const CompositeDisposable&) = delete;
  ~CompositeDisposable() { Dispose(); }

  void Add(Subscription subscription);
  void Clear();
  void Dispose();
  bool IsDisposed() const { return disposed_; }
  size_t Count() const { return items_.size(); }

 private:
  std::vector<Subscription> items_;
  bool disposed_ = false;
};

}  // namespace engine
