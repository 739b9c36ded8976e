#pragma once
#include <utility>

#include "engine/rx/Observable.h"
#include "engine/rx/ObserverList.h"

namespace engine {

// A plain hub: OnNext notifies every subscriber, OnCompleted completes and drops them (later values are
// ignored and later subscribers are completed at once). Destroying it drops its subscribers silently.
template <class T>
class Subject {
 public:
  Subject() : list_(new detail::ObserverList<T>()) {}
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;
  ~Subject() { list_->Close(false); }

  void OnNext(const T& value) { list_->Notify(value); }
  void OnCompleted() { list_->Close(true); }
  bool HasObservers() const { return list_->HasObservers(); }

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

 private:
  detail::ListPtr<detail::ObserverList<T>> list_;
};

}  // namespace engine
