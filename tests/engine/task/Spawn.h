#pragma once
#include <exception>
#include <string>

#include "engine/task/Task.h"

namespace wvtest {

// Runs a capturing lambda coroutine with the lambda kept alive in the task's own frame. A lambda
// coroutine called as a temporary (`[&]() -> Task<> {...}()`) reads its captures through a closure
// that is gone after its first wait.
template <class F>
auto Spawn(F body) -> decltype(body()) {
  co_return co_await body();
}

}  // namespace wvtest

namespace wvtest {

// Awaits an already finished `task` and gives the message of what that threw ("" when nothing did).
template <class T>
std::string AwaitFailure(engine::Task<T>& task) {
  std::string message;
  auto probe = [](engine::Task<T>& t, std::string& out) -> engine::Task<> {
    try {
      co_await t;
    } catch (const std::exception& e) {
      out = e.what();
    }
  };
  probe(task, message).Forget();
  return message;
}

}  // namespace wvtest
