#pragma once
#include <exception>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/task/Task.h"

namespace engine {

// Completes once every task has completed. When some ended by throwing, the exception of the first
// in argument order is rethrown (after all have finished); the others go to the unobserved-exception
// handler (cancellations quietly).
Task<> WhenAll(std::vector<Task<>> tasks);

// Completes as soon as one task completes and returns its index (the lowest index when several had
// already completed). The first one's exception is rethrown. The others keep running, detached as
// if forgotten.
Task<int> WhenAny(std::vector<Task<>> tasks);

namespace detail {
template <class T>
Task<> IgnoreResult(Task<T> task) {
  co_await std::move(task);
}
template <class T>
Task<> AsVoidTask(Task<T>&& task) {
  if constexpr (std::is_void_v<T>) {
    return std::move(task);
  } else {
    return IgnoreResult(std::move(task));
  }
}
}  // namespace detail

template <class... Ts>
Task<> WhenAll(Task<Ts>... tasks) {
  std::vector<Task<>> all;
  all.reserve(sizeof...(Ts));
  (all.push_back(detail::AsVoidTask(std::move(tasks))), ...);
  return WhenAll(std::move(all));
}

template <class... Ts>
Task<int> WhenAny(Task<Ts>... tasks) {
  std::vector<Task<>> all;
  all.reserve(sizeof...(Ts));
  (all.push_back(detail::AsVoidTask(std::move(tasks))), ...);
  return WhenAny(std::move(all));
}

}  // namespace engine
