#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <source_location>
#include <vector>

#include "engine/core/Cancellation.h"
#include "engine/core/Engine.h"
#include "engine/core/PlayerLoop.h"
#include "engine/task/IntrusiveList.h"
#include "engine/task/Task.h"

namespace engine {

// Which queue of the scheduler a wait sits in.
enum class WaitQueue : uint8_t { None, Scaled, Unscaled, Realtime, Frame, Yield, Poll };

// The part of a wait that the scheduler queues. It lives inside the awaiting coroutine's frame, so
// queueing and the token's cancellation hook cost no allocation; destroying it (the frame is
// destroyed) takes it out of its queue and off its token.
class WaitNode : public detail::ListNode, private CancellationHook {
 public:
  WaitNode() = default;
  WaitNode(WaitNode&& o) noexcept : token_(std::move(o.token_)), site_(o.site_) {}
  WaitNode& operator=(WaitNode&&) = delete;
  virtual ~WaitNode();

  bool Canceled() const { return canceled_; }
  void RethrowIfFailed() const {
    if (error_) std::rethrow_exception(error_);
  }

 protected:
  // Queues the wait in `scheduler` (TaskScheduler::Find(); null leaves the frame suspended until its
  // owner destroys it) and, when the token can be cancelled, arranges for Cancel() to resume it.
  void Suspend(class TaskScheduler* scheduler, std::coroutine_handle<> awaiting, WaitQueue queue, double due,
               LoopPhase phase);
  // Polled waits: true when the wait is over. An exception thrown here resumes the wait with it.
  virtual bool Poll() { return false; }

  CancellationToken token_;
  std::source_location site_;  // where the wait was made, for PendingWaitSites()
  bool canceled_ = false;

 private:
  friend class TaskScheduler;
  void Complete();
  void OnCanceled();
  void OnCancellationRequested() override { OnCanceled(); }

  std::coroutine_handle<> handle_;
  class TaskScheduler* scheduler_ = nullptr;  // set while queued
  std::exception_ptr error_;
  double due_ = 0.0;
  uint64_t seq_ = 0;
  size_t heapIndex_ = 0;
  WaitQueue queue_ = WaitQueue::None;
  bool inFrameList_ = false;  // a frame wait queued in the in-order list instead of the heap
  LoopPhase phase_ = LoopPhase::Update;
  // While Poll() runs the frame must not resume under it: a cancellation from inside the predicate
  // is held and delivered when Poll() returns.
  bool polling_ = false;
  bool canceledWhilePolling_ = false;
};

// Where pending waits were made, and how many wait there.
struct PendingWaitSite {
  std::source_location site;
  size_t count = 0;
};

// Per-engine queues of waiting tasks, run from the player loop:
// - Update, order 100: due scaled delays, unscaled delays, real-time delays, frame waits, yields to
//   Update, then predicate polls, in that order;
// - every other phase, order 100: yields to that phase.
// A wait never resumes in the same pass of the scheduler in which it was queued.
// Shutdown (the engine's destruction of its services) destroys every detached task's coroutine frame,
// so the destructors of their locals run; a task still held by a Task object is destroyed when that
// object lets go of it.
class TaskScheduler final : public EngineService {
 public:
  static constexpr int kLoopOrder = 100;
  // Delays are due once the elapsed time reaches the target less this much, so that adding up float
  // frame steps (0.02 s five times is 0.0999999977 s) does not push a delay one frame late.
  static constexpr double kTimeTolerance = 1e-6;

  TaskScheduler();
  ~TaskScheduler() override;

  // The scheduler of the current engine (created on first use).
  static TaskScheduler& Current();
  // The scheduler of the current engine (created when the engine runs), or null when there is no
  // engine or it is being destroyed.
  static TaskScheduler* Find();

  size_t PendingWaits() const;
  // The pending waits grouped by where they were made, most first: a task that outlives what it
  // waits for shows here by file and line (a diagnostic; it walks every queue).
  std::vector<PendingWaitSite> PendingWaitSites() const;
  // Unfinished tasks started in this engine, and how many of them are detached.
  size_t LiveTasks() const { return liveCount_; }
  size_t DetachedTasks() const;
  bool ShuttingDown() const { return shuttingDown_; }

  // Scaled, unscaled and real-time clocks and the frame counter as waits see them.
  double ClockNow(WaitQueue queue) const;

 private:
  friend class WaitNode;
  friend void detail::TrackTask(detail::TaskPromiseBase&) noexcept;
  friend void detail::UntrackTask(detail::TaskPromiseBase&) noexcept;

  void Enqueue(WaitNode& node);
  void Remove(WaitNode& node);
  void RunUpdate();
  void RunYields(LoopPhase phase);
  void Track(detail::TaskPromiseBase& promise);
  void Untrack(detail::TaskPromiseBase& promise);

  struct Queues;
  Engine& engine_;
  std::unique_ptr<Queues> queues_;
  LoopSystemId systems_[static_cast<size_t>(LoopPhase::Count)] = {};
  detail::TaskPromiseBase* tasksHead_ = nullptr;
  size_t liveCount_ = 0;
  uint64_t nextSeq_ = 1;
  bool shuttingDown_ = false;
};

}  // namespace engine
