#include "engine/rx/CompositeDisposable.h"

#include <utility>

namespace engine {

void CompositeDisposable::Add(Subscription subscription) {
  if (disposed_) {
    subscription.Dispose();
    return;
  }
  items_.push_back(std::move(subscription));
}

void CompositeDisposable::Clear() {
  // Swap out first: ending a subscription may run code that touches this group again.
  std::vector<Subscription> ending;
  ending.swap(items_);
  for (Subscription& s : ending) s.Dispose();
}

void CompositeDisposable::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  Clear();
}

}  // namespace engine
