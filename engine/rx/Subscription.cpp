#include "engine/rx/Subscription.h"

#include <memory>
#include <utility>

#include "engine/core/Component.h"
#include "engine/rx/CompositeDisposable.h"

namespace engine {

Subscription::Subscription(detail::ObserverListBase* list, uint64_t id)
    : list_(id != 0 ? list : nullptr), id_(id) {
  if (list_) list_->AddRef();
}

Subscription::Subscription(Subscription&& o) noexcept
    : list_(std::exchange(o.list_, nullptr)), id_(std::exchange(o.id_, 0)) {}

Subscription& Subscription::operator=(Subscription&& o) noexcept {
  if (this != &o) {
    Dispose();
    list_ = std::exchange(o.list_, nullptr);
    id_ = std::exchange(o.id_, 0);
  }
  return *this;
}

void Subscription::Dispose() {
  // Clear the fields first: removing the observer may destroy code that owns this subscription.
  detail::ObserverListBase* const list = std::exchange(list_, nullptr);
  const uint64_t id = std::exchange(id_, 0);
  if (!list) return;
  list->Remove(id);
  list->Release();
}

void Subscription::AddTo(CompositeDisposable& group) && {
  group.Add(std::move(*this));
}

void Subscription::AddTo(Component& component) && {
  if (!list_) return;
  // The token's callback owns the subscription; std::function needs a copyable callable.
  auto owned = std::make_shared<Subscription>(std::move(*this));
  component.destroyCancellationToken().Register([owned] { owned->Dispose(); }).Detach();
}

void Subscription::Detach() && {
  if (list_) list_->Release();
  list_ = nullptr;
  id_ = 0;
}

}  // namespace engine
