#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/core/Cancellation.h"

namespace engine {

// Receives an exception that escaped a task nobody awaits (a forgotten or dropped task). Cancellation
// (OperationCanceled) never reaches it. The default handler logs the exception as an error.
using UnobservedExceptionHandler = std::function<void(std::exception_ptr)>;

// Installs `handler` (an empty one restores the default) and returns the previous handler.
UnobservedExceptionHandler SetUnobservedExceptionHandler(UnobservedExceptionHandler handler);
// Hands `error` to the handler unless it is an OperationCanceled (or null).
void ReportUnobservedException(std::exception_ptr error);
// True when `error` holds an OperationCanceled.
bool IsCancellation(const std::exception_ptr& error);

template <class T = void>
class Task;
class TaskScheduler;

namespace detail {

struct TaskPromiseBase;
// Every task belongs to the scheduler of the engine that was current when it started.
void TrackTask(TaskPromiseBase& promise) noexcept;
void UntrackTask(TaskPromiseBase& promise) noexcept;
// Called when the owner of an unfinished or finished task lets go of it (Forget or destruction).
void ReleaseTask(TaskPromiseBase& promise) noexcept;
// Called by a detached task when it reaches its end: reports its exception.
void FinishDetachedTask(TaskPromiseBase& promise) noexcept;

struct TaskPromiseBase {
  std::coroutine_handle<> self;
  std::coroutine_handle<> continuation;  // the task awaiting this one
  std::exception_ptr exception;
  // Tasks are listed by their engine's scheduler so that engine shutdown can destroy the detached ones
  // and cut the others loose (null once the engine is gone, or when there was none).
  TaskPromiseBase* trackPrev = nullptr;
  TaskPromiseBase* trackNext = nullptr;
  TaskScheduler* tracker = nullptr;
  bool detached = false;
  bool awaitedOnce = false;  // co_await was applied
  bool observed = false;     // the result or exception was taken by the awaiter

  TaskPromiseBase() noexcept { TrackTask(*this); }
  TaskPromiseBase(const TaskPromiseBase&) = delete;
  TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;
  ~TaskPromiseBase() {
    if (tracker) UntrackTask(*this);
  }

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      TaskPromiseBase& p = h.promise();
      if (p.continuation) return p.continuation;
      if (p.detached) {
        FinishDetachedTask(p);
        h.destroy();
      }
      return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
  };

  std::suspend_never initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {}; }
  void unhandled_exception() noexcept { exception = std::current_exception(); }
};

template <class T>
struct TaskPromise : TaskPromiseBase {
  std::optional<T> value;
  Task<T> get_return_object() noexcept;
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
  T TakeResult() {
    observed = true;
    if (exception) std::rethrow_exception(exception);
    return std::move(*value);
  }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
  Task<void> get_return_object() noexcept;
  void return_void() const noexcept {}
  void TakeResult() {
    observed = true;
    if (exception) std::rethrow_exception(exception);
  }
};

}  // namespace detail

// A coroutine that starts at once and runs on the main thread until its first wait; it can be awaited
// once. Dropping a Task that has not finished detaches it, exactly like Forget(): it keeps running, an
// exception that escapes it goes to the unobserved-exception handler, and engine shutdown destroys it.
template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::TaskPromise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) noexcept : handle_(h) {}
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Release();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Release(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  // True once the coroutine has returned or thrown (an empty Task counts as completed).
  bool IsCompleted() const { return !handle_ || handle_.done(); }
  // True when it ended by throwing (cancellation included).
  bool IsFaulted() const { return handle_ && handle_.done() && handle_.promise().exception; }
  bool IsCanceled() const { return IsFaulted() && IsCancellation(handle_.promise().exception); }

  // Detaches the task: it runs on, and an exception escaping it goes to the unobserved-exception
  // handler (cancellation ends it quietly).
  void Forget() { Release(); }

  struct Awaiter {
    Handle handle;
    bool await_ready() const noexcept { return handle.done(); }
    void await_suspend(std::coroutine_handle<> awaiting) const noexcept {
      handle.promise().continuation = awaiting;
    }
    T await_resume() const { return handle.promise().TakeResult(); }
  };
  // Returns true when the task completed and false when it ended with OperationCanceled; any other
  // exception is rethrown.
  struct NoThrowAwaiter : Awaiter {
    bool await_resume() const {
      try {
        Awaiter::await_resume();
      } catch (const OperationCanceled&) {
        return false;
      }
      return true;
    }
  };

  Awaiter operator co_await() & { return Awaiter{Claim()}; }
  Awaiter operator co_await() && { return Awaiter{Claim()}; }
  NoThrowAwaiter SuppressCancellationThrow() {
    static_assert(std::is_void_v<T>, "SuppressCancellationThrow is offered for Task<> only");
    return NoThrowAwaiter{{Claim()}};
  }

 private:
  Handle Claim() {
    if (!handle_) throw std::logic_error("awaiting an empty task");
    auto& p = handle_.promise();
    if (p.awaitedOnce) throw std::logic_error("a task can be awaited only once");
    p.awaitedOnce = true;
    return handle_;
  }
  void Release() noexcept {
    if (handle_) detail::ReleaseTask(std::exchange(handle_, {}).promise());
  }
  Handle handle_;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
  auto h = std::coroutine_handle<TaskPromise<T>>::from_promise(*this);
  self = h;
  return Task<T>(h);
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept {
  auto h = std::coroutine_handle<TaskPromise<void>>::from_promise(*this);
  self = h;
  return Task<void>(h);
}
}  // namespace detail

}  // namespace engine
