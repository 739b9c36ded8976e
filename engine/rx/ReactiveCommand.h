#pragma once
#include <type_traits>
#include <utility>

#include "engine/rx/Observable.h"
#include "engine/rx/ObserverList.h"

namespace engine {

// An action that others subscribe to: Execute notifies every subscriber with the parameter.
// ReactiveCommand<> carries nothing. After Dispose (subscribers completed and dropped), Execute does
// nothing and a new subscriber is completed at once.
template <class T = Unit>
class ReactiveCommand {
 public:
  ReactiveCommand() : list_(new detail::ObserverList<T>()) {}
  ReactiveCommand(const ReactiveCommand&) = delete;
  ReactiveCommand& operator=(const ReactiveCommand&) = delete;
  ~ReactiveCommand() { list_->Close(false); }

  void Execute(const T& parameter) { list_->Notify(parameter); }
  void Execute() requires std::is_same_v<T, Unit> { list_->Notify(Unit{}); }

  template <class F>
  Subscription Subscribe(F&& onNext) const {
    return AsObservable().Subscribe(std::forward<F>(onNext));
  }
  template <class F>
  Subscription Subscribe(F&& onNext, std::function<void()> onCompleted) const {
    return AsObservable().Subscribe(std::forward<F>(onNext), std::move(onCompleted));
  }
  Observable<T> AsObservable() const { return detail::ObservableOf<T>(list_); }
  template <class P>
  Observable<T> Where(P predicate) const {
    return AsObservable().Where(std::move(predicate));
  }

  void Dispose() { list_->Close(true); }
  bool IsDisposed() const { return list_->Closed(); }
  bool HasObservers() const { return list_->HasObservers(); }

 private:
  detail::ListPtr<detail::ObserverList<T>> list_;
};

}  // namespace engine
