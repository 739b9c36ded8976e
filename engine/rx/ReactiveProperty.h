#pragma once
#include <utility>

#include "engine/rx/Observable.h"
#include "engine/rx/ObserverList.h"
#include "engine/rx/ValueEquals.h"

namespace engine {

namespace detail {
template <class T>
class PropertyCore final : public ObserverList<T> {
 public:
  explicit PropertyCore(T initial) : value(std::move(initial)) {}
  T value;
};
}  // namespace detail

// The read-only view of a reactive property: its value and its notifications. Subscribing calls back
// at once with the current value, then on every change.
template <class T>
class ReadOnlyReactiveProperty {
 public:
  ReadOnlyReactiveProperty(const ReadOnlyReactiveProperty&) = delete;
  ReadOnlyReactiveProperty& operator=(const ReadOnlyReactiveProperty&) = delete;

  const T& Value() const { return core_->value; }
  bool IsDisposed() const { return core_->Closed(); }
  bool HasObservers() const { return core_->HasObservers(); }
  // Where the value and its observers are kept, for a writer that comes from far away every frame to
  // ask the cache for ahead of a change (and never to read through: it stays only while the property
  // does).
  const void* StorageAddress() const { return core_.get(); }

  template <class F>
  Subscription Subscribe(F&& onNext) const {
    return SubscribeErased(detail::MakeNext<T>(std::forward<F>(onNext)), {});
  }
  // `onCompleted` runs when the property is disposed (at once when it already is).
  template <class F>
  Subscription Subscribe(F&& onNext, std::function<void()> onCompleted) const {
    return SubscribeErased(detail::MakeNext<T>(std::forward<F>(onNext)), std::move(onCompleted));
  }

  Observable<T> AsObservable() const {
    return Observable<T>([core = core_](std::function<void(const T&)> next, std::function<void()> done) {
      return SubscribeTo(core, std::move(next), std::move(done));
    });
  }
  template <class P>
  Observable<T> Where(P predicate) const {
    return AsObservable().Where(std::move(predicate));
  }

 protected:
  explicit ReadOnlyReactiveProperty(T initial) : core_(new detail::PropertyCore<T>(std::move(initial))) {}
  ~ReadOnlyReactiveProperty() = default;

  detail::ListPtr<detail::PropertyCore<T>> core_;

 private:
  Subscription SubscribeErased(std::function<void(const T&)> next, std::function<void()> done) const {
    return SubscribeTo(core_, std::move(next), std::move(done));
  }
  static Subscription SubscribeTo(const detail::ListPtr<detail::PropertyCore<T>>& core,
                                  std::function<void(const T&)> next, std::function<void()> done) {
    // Keep the core alive across the first call, which may dispose or drop the property. The observer
    // is in the list before that call, so a change the call makes reaches it too.
    const detail::ListPtr<detail::PropertyCore<T>> hold = core;
    const uint64_t id = hold->AddAndSendCurrent(std::move(next), std::move(done), hold->value);
    return id ? Subscription(hold.get(), id) : Subscription();
  }
};

// A value that notifies its subscribers when it changes. Setting an equal value (ValueEquals) does
// nothing; SetValueAndForceNotify notifies anyway. Dispose completes the subscribers and drops them;
// the value stays readable and settable, silently. Destroying the property drops its subscribers
// without completing them.
template <class T>
class ReactiveProperty final : public ReadOnlyReactiveProperty<T> {
 public:
  ReactiveProperty() : ReadOnlyReactiveProperty<T>(T{}) {}
  explicit ReactiveProperty(T initial) : ReadOnlyReactiveProperty<T>(std::move(initial)) {}
  ~ReactiveProperty() { this->core_->Close(false); }

  void SetValue(T value) {
    auto& core = *this->core_;
    if (ValueEquals<T>()(core.value, value)) return;
    core.value = std::move(value);
    core.NotifyLatest(core.value);
  }
  void SetValueAndForceNotify(T value) {
    auto& core = *this->core_;
    core.value = std::move(value);
    core.NotifyLatest(core.value);
  }
  void Dispose() { this->core_->Close(true); }

  const ReadOnlyReactiveProperty<T>& AsReadOnly() const { return *this; }
};

}  // namespace engine
