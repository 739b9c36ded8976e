#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>

namespace engine {

// Thrown at a wait whose token was cancelled. Cancellation ends a forgotten task quietly.
class OperationCanceled : public std::exception {
 public:
  const char* what() const noexcept override { return "the operation was canceled"; }
};

namespace detail {
struct CancelState;
}
class CancellationToken;

// A cancellation callback embedded in its owner, for owners that register and unregister around every
// wait (the task scheduler's waits, which live in coroutine frames): registering allocates nothing and
// unregistering takes constant time. It takes its place among the token's other callbacks exactly as
// Register() would (newest first). The owner keeps the token alive while the hook is registered; a
// source that is disposed or goes away first unregisters it.
class CancellationHook {
 public:
  CancellationHook() = default;
  CancellationHook(const CancellationHook&) = delete;
  CancellationHook& operator=(const CancellationHook&) = delete;

  // OnCancellationRequested() will run when `token` is cancelled, at once when it already is; a token
  // that cannot be cancelled, or whose source was disposed, never runs it. Registering again first
  // unregisters.
  void Register(const CancellationToken& token);
  void Unregister() {
    if (state_) Leave();
  }
  bool Registered() const { return state_ != nullptr; }

 protected:
  ~CancellationHook() { Unregister(); }
  // Runs once per registration, already unregistered (it may register again, or destroy the owner).
  virtual void OnCancellationRequested() = 0;

 private:
  friend struct detail::CancelState;
  void Leave();

  detail::CancelState* state_ = nullptr;
  CancellationHook* older_ = nullptr;
  CancellationHook* newer_ = nullptr;
  uint64_t id_ = 0;
};

// Unregisters a cancellation callback when disposed or destroyed.
class [[nodiscard]] CancellationRegistration {
 public:
  CancellationRegistration() = default;
  CancellationRegistration(std::weak_ptr<detail::CancelState> state, uint64_t id)
      : state_(std::move(state)), id_(id) {}
  CancellationRegistration(CancellationRegistration&& o) noexcept;
  CancellationRegistration& operator=(CancellationRegistration&& o) noexcept;
  CancellationRegistration(const CancellationRegistration&) = delete;
  CancellationRegistration& operator=(const CancellationRegistration&) = delete;
  ~CancellationRegistration() { Dispose(); }
  void Dispose();
  // Keeps the callback registered for the token's whole life.
  void Detach() { state_.reset(); }

 private:
  std::weak_ptr<detail::CancelState> state_;
  uint64_t id_ = 0;
};

class CancellationToken {
 public:
  CancellationToken() = default;  // the token that is never cancelled
  static CancellationToken None() { return {}; }

  bool IsCancellationRequested() const;
  bool CanBeCanceled() const { return state_ != nullptr; }
  void ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceled();
  }
  // Runs `callback` when the token is cancelled; at once when it already is.
  CancellationRegistration Register(std::function<void()> callback) const;

  bool operator==(const CancellationToken& o) const { return state_ == o.state_; }

 private:
  friend class CancellationTokenSource;
  friend class CancellationHook;
  explicit CancellationToken(std::shared_ptr<detail::CancelState> s) : state_(std::move(s)) {}
  std::shared_ptr<detail::CancelState> state_;
};

// A source of cancellation. Copies refer to the same source (it behaves as a reference type).
// Cancel runs the registered callbacks synchronously, newest first; waits resume inside Cancel().
class CancellationTokenSource {
 public:
  CancellationTokenSource();
  static CancellationTokenSource CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens);

  void Cancel();
  // Releases the links to parent tokens and the callbacks; the source can no longer be cancelled.
  void Dispose();
  bool IsCancellationRequested() const;
  bool IsDisposed() const;
  CancellationToken Token() const { return CancellationToken(state_); }

 private:
  std::shared_ptr<detail::CancelState> state_;
};

}  // namespace engine
