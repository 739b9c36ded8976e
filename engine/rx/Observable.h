#pragma once
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/rx/Subscription.h"

namespace engine {

// The value of a notification that carries nothing (a command without a parameter, a reset).
struct Unit {
  constexpr bool operator==(const Unit&) const = default;
};

namespace detail {
// Accepts a callback taking the value, or one taking nothing.
template <class T, class F>
std::function<void(const T&)> MakeNext(F&& f) {
  if constexpr (std::is_invocable_v<F&, const T&>) {
    return std::function<void(const T&)>(std::forward<F>(f));
  } else {
    static_assert(std::is_invocable_v<F&>, "a subscriber takes the value, or nothing");
    return [g = std::forward<F>(f)](const T&) mutable { g(); };
  }
}
}  // namespace detail

// A stream of values that can be subscribed to. Sources (reactive properties, commands, collections'
// events, the frame streams) hand one out; operators such as Where make new ones from it. It keeps the
// source's observer list alive, so subscribing after the source is gone is harmless (nothing arrives).
template <class T>
class Observable {
 public:
  using Next = std::function<void(const T&)>;
  using Done = std::function<void()>;
  using SubscribeFn = std::function<Subscription(Next, Done)>;

  explicit Observable(SubscribeFn subscribe) : subscribe_(std::move(subscribe)) {}

  template <class F>
  Subscription Subscribe(F&& onNext) const {
    return subscribe_(detail::MakeNext<T>(std::forward<F>(onNext)), Done());
  }
  // `onCompleted` runs when the source completes (a disposed property or command, a dead watched object).
  template <class F>
  Subscription Subscribe(F&& onNext, Done onCompleted) const {
    return subscribe_(detail::MakeNext<T>(std::forward<F>(onNext)), std::move(onCompleted));
  }

  // Only the values for which `predicate` is true pass; completion passes.
  template <class P>
  Observable<T> Where(P predicate) const {
    return Observable<T>([source = subscribe_, predicate = std::move(predicate)](Next next, Done done) {
      return source(
          [predicate, next = std::move(next)](const T& value) {
            if (predicate(value)) next(value);
          },
          std::move(done));
    });
  }

 private:
  SubscribeFn subscribe_;
};

namespace detail {
// An observable over an observer list, optionally sending a first value at subscription.
template <class T, class List>
Observable<T> ObservableOf(const ListPtr<List>& list) {
  return Observable<T>([list](std::function<void(const T&)> next, std::function<void()> done) {
    if (list->Closed()) {
      if (done) done();
      return Subscription();
    }
    return Subscription(list.get(), list->Add(std::move(next), std::move(done)));
  });
}
}  // namespace detail

}  // namespace engine
