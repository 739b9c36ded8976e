#pragma once
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/Cancellation.h"
#include "engine/task/IntrusiveList.h"

namespace engine {

// Something that completes once, later, and that any number of tasks can await: tweens, scene loads
// and other modules hand these out. Copies share the same completion. The first Set* wins (later ones
// return false); every waiter resumes synchronously inside it, in the order they started waiting.
template <class T = void>
class TaskCompletionSource {
  struct Unit {};
  using Stored = std::conditional_t<std::is_void_v<T>, Unit, T>;

  struct State;
  struct WaiterNode : detail::ListNode {
    std::coroutine_handle<> handle;
    CancellationRegistration registration;
  };
  struct State {
    bool completed = false;
    std::optional<Stored> value;
    std::exception_ptr error;
    detail::IntrusiveList waiters;
  };

 public:
  TaskCompletionSource() : state_(std::make_shared<State>()) {}

  template <class U = T>
  requires(!std::is_void_v<U>) bool SetResult(U value) {
    if (state_->completed) return false;
    state_->value.emplace(std::move(value));
    return Finish();
  }
  bool SetResult() requires std::is_void_v<T> {
    if (state_->completed) return false;
    state_->value.emplace();
    return Finish();
  }
  bool SetException(std::exception_ptr error) {
    if (state_->completed) return false;
    state_->error = std::move(error);
    return Finish();
  }
  bool SetCanceled() { return SetException(std::make_exception_ptr(OperationCanceled())); }

  bool IsCompleted() const { return state_->completed; }

  template <bool Throw>
  class [[nodiscard]] BasicAwaiter : WaiterNode {
   public:
    BasicAwaiter(std::shared_ptr<State> state, CancellationToken token)
        : state_(std::move(state)), token_(std::move(token)) {}
    BasicAwaiter(BasicAwaiter&& o) noexcept : state_(std::move(o.state_)), token_(std::move(o.token_)) {}
    ~BasicAwaiter() { this->Unlink(); }

    // The same wait giving true when it completed and false when its token was cancelled or the
    // source was set canceled.
    BasicAwaiter<false> SuppressCancellationThrow() && requires Throw {
      return BasicAwaiter<false>(std::move(state_), std::move(token_));
    }

    bool await_ready() {
      canceled_ = token_.IsCancellationRequested();
      return canceled_ || state_->completed;
    }
    void await_suspend(std::coroutine_handle<> h) {
      this->handle = h;
      state_->waiters.PushBack(*this);
      if (token_.CanBeCanceled()) {
        this->registration = token_.Register([this] {
          this->Unlink();
          canceled_ = true;
          const std::coroutine_handle<> resume = this->handle;
          resume.resume();
        });
      }
    }
    auto await_resume() const {
      if constexpr (Throw) {
        if (canceled_) throw OperationCanceled();
        if (state_->error) std::rethrow_exception(state_->error);
        if constexpr (!std::is_void_v<T>) return *state_->value;
      } else {
        if (canceled_) return false;
        if (state_->error) {
          try {
            std::rethrow_exception(state_->error);
          } catch (const OperationCanceled&) {
            return false;
          }
        }
        return true;
      }
    }

   private:
    std::shared_ptr<State> state_;
    CancellationToken token_;
    bool canceled_ = false;
  };
  using Awaiter = BasicAwaiter<true>;

  // Awaits the completion: gives the value (rethrows the exception; OperationCanceled when the
  // token is cancelled, synchronously inside Cancel()).
  Awaiter Wait(CancellationToken token = {}) const { return Awaiter(state_, std::move(token)); }

 private:
  bool Finish() {
    state_->completed = true;
    // Keep the state alive: a resumed waiter may drop the last other copy of this source.
    const std::shared_ptr<State> keep = state_;
    while (detail::ListNode* n = keep->waiters.PopFront()) {
      auto& waiter = static_cast<WaiterNode&>(*n);
      waiter.registration.Dispose();
      const std::coroutine_handle<> h = waiter.handle;
      h.resume();
    }
    return true;
  }

  std::shared_ptr<State> state_;
};

}  // namespace engine
