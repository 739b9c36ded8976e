/*
 * Combines tasks by awaiting them one after another (WhenAll) or by racing detached watchers
 * (WhenAny). The watchers share one AnyState with the awaiter: the first to finish records its
 * index and error there and resumes the waiter, and later ones only report their exceptions.
 */
#include "engine/task/WhenAll.h"

#include <stdexcept>

namespace engine {

Task<> WhenAll(std::vector<Task<>> tasks) {
  std::exception_ptr first;
  for (Task<>& task : tasks) {
    try {
      co_await task;
    } catch (...) {
      // The loop goes on after a failure, and argument order decides: if task 2 throws before task
      // 1 does, task 1's exception is still the one kept.
      if (!first) {
        first = std::current_exception();
      } else {
        ReportUnobservedException(std::current_exception());
      }
    }
  }
  if (first) std::rethrow_exception(first);
}

namespace {

struct AnyState {
  int winner = -1;
  std::exception_ptr error;
  std::coroutine_handle<> waiter;
};

Task<> WatchForAny(Task<> task, std::shared_ptr<AnyState> state, int index) {
  std::exception_ptr error;
  try {
    co_await std::move(task);
  } catch (...) {
    error = std::current_exception();
  }
  if (state->winner >= 0) {
    ReportUnobservedException(error);
    co_return;
  }
  state->winner = index;
  state->error = error;
  // Winner and error must be set by now, as await_resume reads them inside resume().
  if (const std::coroutine_handle<> waiter = std::exchange(state->waiter, {})) waiter.resume();
}

struct AnyAwaiter {
  std::shared_ptr<AnyState> state;
  AnyAwaiter(std::shared_ptr<AnyState> s) : state(std::move(s)) {}
  AnyAwaiter(const AnyAwaiter&) = delete;
  ~AnyAwaiter() {
    // Watchers can outlive the awaiting frame, so the handle is cleared to stop them resuming a
    // destroyed coroutine.
    if (state) state->waiter = {};  // the awaiting frame is being destroyed
  }
  bool await_ready() const noexcept { return state->winner >= 0; }
  void await_suspend(std::coroutine_handle<> h) const noexcept { state->waiter = h; }
  int await_resume() const {
    if (state->error) std::rethrow_exception(state->error);
    return state->winner;
  }
};

}  // namespace

Task<int> WhenAny(std::vector<Task<>> tasks) {
  if (tasks.empty()) throw std::invalid_argument("WhenAny needs at least one task");
  auto state = std::make_shared<AnyState>();
  for (size_t i = 0; i < tasks.size(); ++i) {
    WatchForAny(std::move(tasks[i]), state, static_cast<int>(i)).Forget();
  }
  co_return co_await AnyAwaiter(state);
}

}  // namespace engine
