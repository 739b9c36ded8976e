#pragma once
#include <functional>
#include <source_location>
#include <utility>

#include "engine/core/Cancellation.h"
#include "engine/core/PlayerLoop.h"
#include "engine/task/TaskScheduler.h"

namespace engine {

// The awaiter behind every scheduler wait. `co_await` it once; a cancelled token throws
// OperationCanceled at the wait, synchronously inside Cancel(). `SuppressCancellationThrow()` gives
// the same wait returning true when it completed and false when it was cancelled. Each wait remembers
// where it was made (the caller of Delay, WaitUntil, ...), so that one left pending can be named.
class [[nodiscard]] Wait : public WaitNode {
 public:
  enum class Kind : uint8_t { Scaled, Unscaled, Realtime, Frames, Yield, Until, While };

  Wait(Kind kind, double amount, LoopPhase phase, std::function<bool()> predicate, CancellationToken token,
       std::source_location site);
  Wait(Wait&& o) noexcept
      : WaitNode(std::move(o)),
        kind_(o.kind_),
        amount_(o.amount_),
        yieldPhase_(o.yieldPhase_),
        predicate_(std::move(o.predicate_)) {}

  bool await_ready();
  void await_suspend(std::coroutine_handle<> awaiting);
  void await_resume() const {
    RethrowIfFailed();
    if (canceled_) throw OperationCanceled();
  }

  struct NoThrow;
  NoThrow SuppressCancellationThrow() &&;

 protected:
  bool Poll() override;

 private:
  Kind kind_;
  double amount_;  // milliseconds or frames
  LoopPhase yieldPhase_;
  std::function<bool()> predicate_;
};

struct [[nodiscard]] Wait::NoThrow {
  Wait wait;
  bool await_ready() { return wait.await_ready(); }
  void await_suspend(std::coroutine_handle<> awaiting) { wait.await_suspend(awaiting); }
  // Other exceptions (a throwing predicate) still propagate.
  bool await_resume() const {
    wait.RethrowIfFailed();
    return !wait.Canceled();
  }
};

inline Wait::NoThrow Wait::SuppressCancellationThrow() && {
  return NoThrow{std::move(*this)};
}

// `ms` milliseconds of scaled game time (time scale 0 holds it). Resumes in the first Update task pass
// where the scaled time elapsed since the call reaches `ms`; `ms` <= 0 resumes in the next pass.
Wait Delay(int ms, CancellationToken token = {}, std::source_location site = std::source_location::current());
// As Delay, in unscaled time (ignores the time scale; frame steps are clamped to the maximum step).
Wait DelayUnscaled(int ms, CancellationToken token = {},
                   std::source_location site = std::source_location::current());
// As Delay, in real time since start-up (the driver's wall clock, not clamped).
Wait DelayRealtime(int ms, CancellationToken token = {},
                   std::source_location site = std::source_location::current());
// Resumes in the Update task pass of the next frame.
Wait NextFrame(CancellationToken token = {}, std::source_location site = std::source_location::current());
// Resumes in the Update task pass of the frame `frames` after this one (0: the next pass).
Wait DelayFrame(int frames, CancellationToken token = {},
                std::source_location site = std::source_location::current());
// Resumes in the next task pass of `phase` (this frame's when that pass is still to come).
Wait Yield(LoopPhase phase = LoopPhase::Update, CancellationToken token = {},
           std::source_location site = std::source_location::current());
// Checks `predicate` at once, then in each Update task pass, and resumes once it is true.
Wait WaitUntil(std::function<bool()> predicate, CancellationToken token = {},
               std::source_location site = std::source_location::current());
// Checks `predicate` at once, then in each Update task pass, and resumes once it is false.
Wait WaitWhile(std::function<bool()> predicate, CancellationToken token = {},
               std::source_location site = std::source_location::current());

}  // namespace engine
