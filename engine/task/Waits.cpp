/*
 * Turns each wait into an entry on one of the scheduler's queues. The factory functions at the end
 * fill a Wait with a kind and an amount. On co_await, await_ready settles waits whose token is
 * already cancelled or whose condition already holds, and await_suspend queues the rest with a
 * deadline or for polling. The clock is read at suspension, so a Wait made early and awaited later
 * counts from the co_await.
 */
#include "engine/task/Waits.h"

#include <stdexcept>

namespace engine {

Wait::Wait(Kind kind, double amount, LoopPhase phase, std::function<bool()> predicate,
           CancellationToken token, std::source_location site)
    : kind_(kind), amount_(amount), yieldPhase_(phase), predicate_(std::move(predicate)) {
  token_ = std::move(token);
  site_ = site;
}

bool Wait::await_ready() {
  if (token_.IsCancellationRequested()) {
    canceled_ = true;
    return true;
  }
  // Timed, frame and yield waits suspend even for an amount of 0, so Delay(0) still gives up
  // control once.
  if (kind_ != Kind::Until && kind_ != Kind::While) return false;
  const bool done = Poll();
  // The predicate may cancel the wait's own token: then the wait ends cancelled, without suspending.
  if (token_.IsCancellationRequested()) {
    canceled_ = true;
    return true;
  }
  return done;
}

bool Wait::Poll() {
  // One comparison serves both kinds: Until is done on true, and While, where the right side is
  // false, is done on false.
  return predicate_() == (kind_ == Kind::Until);
}

void Wait::await_suspend(std::coroutine_handle<> awaiting) {
  TaskScheduler* const scheduler = TaskScheduler::Find();
  // Without a scheduler the clock reads 0, and Suspend is handed the null pointer.
  const auto now = [&](WaitQueue q) { return scheduler ? scheduler->ClockNow(q) : 0.0; };
  switch (kind_) {
    case Kind::Scaled:
      // Amounts are milliseconds but the clock is in seconds: 250 ms asked at 12.0 gives a
      // deadline of 12.25.
      Suspend(scheduler, awaiting, WaitQueue::Scaled, now(WaitQueue::Scaled) + amount_ / 1000.0,
              LoopPhase::Update);
      break;
    case Kind::Unscaled:
      Suspend(scheduler, awaiting, WaitQueue::Unscaled, now(WaitQueue::Unscaled) + amount_ / 1000.0,
              LoopPhase::Update);
      break;
    case Kind::Realtime:
      Suspend(scheduler, awaiting, WaitQueue::Realtime, now(WaitQueue::Realtime) + amount_ / 1000.0,
              LoopPhase::Update);
      break;
    case Kind::Frames:
      // This clock counts frames, so nothing is divided: 3 frames asked at frame 100 wait for 103.
      Suspend(scheduler, awaiting, WaitQueue::Frame, now(WaitQueue::Frame) + amount_, LoopPhase::Update);
      break;
    case Kind::Yield:
      Suspend(scheduler, awaiting, WaitQueue::Yield, 0.0, yieldPhase_);
      break;
    case Kind::Until:
    case Kind::While:
      Suspend(scheduler, awaiting, WaitQueue::Poll, 0.0, LoopPhase::Update);
      break;
  }
}

namespace {
// Negative amounts become 0, which keeps a deadline from lying before the current time.
double NonNegative(int v) {
  return v > 0 ? static_cast<double>(v) : 0.0;
}
}  // namespace

Wait Delay(int ms, CancellationToken token, std::source_location site) {
  return Wait(Wait::Kind::Scaled, NonNegative(ms), LoopPhase::Update, {}, std::move(token), site);
}
Wait DelayUnscaled(int ms, CancellationToken token, std::source_location site) {
  return Wait(Wait::Kind::Unscaled, NonNegative(ms), LoopPhase::Update, {}, std::move(token), site);
}
Wait DelayRealtime(int ms, CancellationToken token, std::source_location site) {
  return Wait(Wait::Kind::Realtime, NonNegative(ms), LoopPhase::Update, {}, std::move(token), site);
}
Wait NextFrame(CancellationToken token, std::source_location site) {
  return DelayFrame(1, std::move(token), site);
}
Wait DelayFrame(int frames, CancellationToken token, std::source_location site) {
  return Wait(Wait::Kind::Frames, NonNegative(frames), LoopPhase::Update, {}, std::move(token), site);
}
Wait Yield(LoopPhase phase, CancellationToken token, std::source_location site) {
  // Yield is a plain function, so a bad phase throws at the call and not at the co_await.
  if (phase >= LoopPhase::Count) throw std::invalid_argument("Yield: not a loop phase");
  return Wait(Wait::Kind::Yield, 0.0, phase, {}, std::move(token), site);
}
Wait WaitUntil(std::function<bool()> predicate, CancellationToken token, std::source_location site) {
  return Wait(Wait::Kind::Until, 0.0, LoopPhase::Update, std::move(predicate), std::move(token), site);
}
Wait WaitWhile(std::function<bool()> predicate, CancellationToken token, std::source_location site) {
  return Wait(Wait::Kind::While, 0.0, LoopPhase::Update, std::move(predicate), std::move(token), site);
}

}  // namespace engine
