#include "engine/task/TaskScheduler.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "engine/task/Task.h"

namespace engine {

namespace {

// A 4-ary min-heap of waits ordered by (due, queueing order). Each wait knows its slot, so a cancelled
// or destroyed wait leaves in O(log n); the shallow tree keeps a frame's pops cache-friendly.
class WaitHeap {
 public:
  struct Entry {
    double due;
    uint64_t seq;
    WaitNode* node;
  };

  bool Empty() const { return entries_.empty(); }
  size_t Size() const { return entries_.size(); }
  const Entry& Top() const { return entries_.front(); }

  void Push(const Entry& e, size_t& slot) {
    entries_.push_back(e);
    slots_.push_back(&slot);
    SiftUp(entries_.size() - 1);
  }
  void RemoveAt(size_t i) {
    const size_t last = entries_.size() - 1;
    if (i != last) {
      Move(last, i);
      entries_.pop_back();
      slots_.pop_back();
      if (i > 0 && Less(entries_[i], entries_[(i - 1) / 4])) {
        SiftUp(i);
      } else {
        SiftDown(i);
      }
    } else {
      entries_.pop_back();
      slots_.pop_back();
    }
  }
  template <class Fn>
  void ForEach(Fn&& fn) {
    for (const Entry& e : entries_) fn(*e.node);
  }
  void Clear() {
    entries_.clear();
    slots_.clear();
  }

 private:
  static bool Less(const Entry& a, const Entry& b) {
    return a.due < b.due || (a.due == b.due && a.seq < b.seq);
  }
  void Move(size_t from, size_t to) {
    entries_[to] = entries_[from];
    slots_[to] = slots_[from];
    *slots_[to] = to;
  }
  void SiftUp(size_t i) {
    const Entry e = entries_[i];
    size_t* const slot = slots_[i];
    while (i > 0) {
      const size_t parent = (i - 1) / 4;
      if (!Less(e, entries_[parent])) break;
      Move(parent, i);
      i = parent;
    }
    entries_[i] = e;
    slots_[i] = slot;
    *slot = i;
  }
  void SiftDown(size_t i) {
    const size_t n = entries_.size();
    const Entry e = entries_[i];
    size_t* const slot = slots_[i];
    for (;;) {
      const size_t first = 4 * i + 1;
      if (first >= n) break;
      size_t best = first;
      const size_t end = first + 4 < n ? first + 4 : n;
      for (size_t c = first + 1; c < end; ++c) {
        if (Less(entries_[c], entries_[best])) best = c;
      }
      if (!Less(entries_[best], e)) break;
      Move(best, i);
      i = best;
    }
    entries_[i] = e;
    slots_[i] = slot;
    *slot = i;
  }

  std::vector<Entry> entries_;
  std::vector<size_t*> slots_;  // where each entry's node keeps its index
};

constexpr size_t kPhaseCount = static_cast<size_t>(LoopPhase::Count);

}  // namespace

struct TaskScheduler::Queues {
  // Indexed by WaitQueue::Scaled .. WaitQueue::Frame.
  std::array<WaitHeap, 4> heaps;
  // Frame waits mostly come in order of their due frame (a frame's NextFrame waits are all due in the
  // next one): such a wait joins the back of this list, already sorted by (due, queueing order), and
  // skips the heap. One due before the list's last goes to the frame heap; the task pass merges both.
  detail::IntrusiveList frames;
  double framesBackDue = 0.0;
  std::array<detail::IntrusiveList, kPhaseCount> yields;
  detail::IntrusiveList polls;

  WaitHeap& Heap(WaitQueue q) {
    return heaps[static_cast<size_t>(q) - static_cast<size_t>(WaitQueue::Scaled)];
  }
};

// --- WaitNode ---

WaitNode::~WaitNode() {
  if (scheduler_) scheduler_->Remove(*this);
  Unregister();
}

void WaitNode::Suspend(TaskScheduler* scheduler, std::coroutine_handle<> awaiting, WaitQueue queue,
                       double due, LoopPhase phase) {
  handle_ = awaiting;
  queue_ = queue;
  due_ = due;
  phase_ = phase;
  // While the engine shuts down nothing runs any more; the frame stays suspended until its owner
  // destroys it.
  if (!scheduler) return;
  scheduler->Enqueue(*this);
  if (token_.CanBeCanceled()) CancellationHook::Register(token_);
}

void WaitNode::Complete() {
  Unregister();
  const std::coroutine_handle<> h = handle_;
  h.resume();  // may destroy this node
}

void WaitNode::OnCanceled() {
  if (polling_) {
    canceledWhilePolling_ = true;
    return;
  }
  if (scheduler_) scheduler_->Remove(*this);
  canceled_ = true;
  const std::coroutine_handle<> h = handle_;
  h.resume();  // may destroy this node
}

// --- TaskScheduler ---

TaskScheduler::TaskScheduler() : engine_(Engine::Current()), queues_(std::make_unique<Queues>()) {
  PlayerLoop& loop = engine_.Loop();
  for (size_t i = 0; i < kPhaseCount; ++i) {
    const auto phase = static_cast<LoopPhase>(i);
    if (phase == LoopPhase::Update) {
      systems_[i] = loop.AddSystem(phase, kLoopOrder, [this] { RunUpdate(); });
    } else {
      systems_[i] = loop.AddSystem(phase, kLoopOrder, [this, phase] { RunYields(phase); });
    }
  }
}

TaskScheduler::~TaskScheduler() {
  shuttingDown_ = true;
  for (const LoopSystemId id : systems_) engine_.Loop().RemoveSystem(id);
  // Forget every queued wait first: the frames destroyed below (and those destroyed later by their
  // owners) must not reach back into these queues.
  const auto forget = [](WaitNode& n) {
    n.scheduler_ = nullptr;
    n.queue_ = WaitQueue::None;
  };
  for (WaitHeap& heap : queues_->heaps) {
    heap.ForEach(forget);
    heap.Clear();
  }
  queues_->frames.ForEach([&](detail::ListNode& n) {
    forget(static_cast<WaitNode&>(n));
    static_cast<WaitNode&>(n).inFrameList_ = false;
  });
  queues_->frames.Clear();
  for (detail::IntrusiveList& list : queues_->yields) {
    list.ForEach([&](detail::ListNode& n) { forget(static_cast<WaitNode&>(n)); });
    list.Clear();
  }
  queues_->polls.ForEach([&](detail::ListNode& n) { forget(static_cast<WaitNode&>(n)); });
  queues_->polls.Clear();
  // Cut every task loose and destroy the detached ones. Their frames own the tasks they await, which
  // are destroyed with them (a task whose scheduler is shutting down is destroyed when let go).
  while (tasksHead_) {
    detail::TaskPromiseBase& p = *tasksHead_;
    Untrack(p);
    if (p.detached) p.self.destroy();
  }
}

TaskScheduler& TaskScheduler::Current() {
  return Engine::Current().GetService<TaskScheduler>();
}

TaskScheduler* TaskScheduler::Find() {
  if (!Engine::HasCurrent()) return nullptr;
  Engine& engine = Engine::Current();
  TaskScheduler* s = engine.FindService<TaskScheduler>();
  // Never create a service while the engine is tearing its services down.
  if (!s && !engine.IsQuitting()) s = &engine.GetService<TaskScheduler>();
  return s && !s->shuttingDown_ ? s : nullptr;
}

size_t TaskScheduler::PendingWaits() const {
  size_t n = 0;
  for (const WaitHeap& heap : queues_->heaps) n += heap.Size();
  queues_->frames.ForEach([&](detail::ListNode&) { ++n; });
  for (detail::IntrusiveList& list : queues_->yields) list.ForEach([&](detail::ListNode&) { ++n; });
  queues_->polls.ForEach([&](detail::ListNode&) { ++n; });
  return n;
}

std::vector<PendingWaitSite> TaskScheduler::PendingWaitSites() const {
  std::vector<PendingWaitSite> sites;
  const auto add = [&](const WaitNode& node) {
    const std::source_location& at = node.site_;
    const auto same = [&](const PendingWaitSite& s) {
      return s.site.line() == at.line() && std::strcmp(s.site.file_name(), at.file_name()) == 0;
    };
    if (const auto it = std::find_if(sites.begin(), sites.end(), same); it != sites.end()) {
      ++it->count;
    } else {
      sites.push_back({at, 1});
    }
  };
  for (WaitHeap& heap : queues_->heaps) heap.ForEach(add);
  const auto addListed = [&](detail::ListNode& n) { add(static_cast<const WaitNode&>(n)); };
  queues_->frames.ForEach(addListed);
  for (detail::IntrusiveList& list : queues_->yields) list.ForEach(addListed);
  queues_->polls.ForEach(addListed);
  std::stable_sort(sites.begin(), sites.end(),
                   [](const PendingWaitSite& a, const PendingWaitSite& b) { return a.count > b.count; });
  return sites;
}

double TaskScheduler::ClockNow(WaitQueue queue) const {
  const TimeState& t = engine_.TimeData();
  switch (queue) {
    case WaitQueue::Scaled:
      return t.time;
    case WaitQueue::Unscaled:
      return t.unscaledTime;
    case WaitQueue::Realtime:
      return t.realtime;
    case WaitQueue::Frame:
      return static_cast<double>(t.frameCount);
    default:
      return 0.0;
  }
}

void TaskScheduler::Enqueue(WaitNode& node) {
  node.scheduler_ = this;
  node.seq_ = nextSeq_++;
  switch (node.queue_) {
    case WaitQueue::Frame:
      if (queues_->frames.Empty() || node.due_ >= queues_->framesBackDue) {
        queues_->frames.PushBack(node);
        queues_->framesBackDue = node.due_;
        node.inFrameList_ = true;
        break;
      }
      [[fallthrough]];
    case WaitQueue::Scaled:
    case WaitQueue::Unscaled:
    case WaitQueue::Realtime:
      queues_->Heap(node.queue_).Push({node.due_, node.seq_, &node}, node.heapIndex_);
      break;
    case WaitQueue::Yield:
      queues_->yields[static_cast<size_t>(node.phase_)].PushBack(node);
      break;
    case WaitQueue::Poll:
      queues_->polls.PushBack(node);
      break;
    case WaitQueue::None:
      node.scheduler_ = nullptr;
      break;
  }
}

void TaskScheduler::Remove(WaitNode& node) {
  switch (node.queue_) {
    case WaitQueue::Frame:
      if (node.inFrameList_) {
        node.Unlink();
        node.inFrameList_ = false;
        break;
      }
      [[fallthrough]];
    case WaitQueue::Scaled:
    case WaitQueue::Unscaled:
    case WaitQueue::Realtime:
      queues_->Heap(node.queue_).RemoveAt(node.heapIndex_);
      break;
    case WaitQueue::Yield:
    case WaitQueue::Poll:
      node.Unlink();
      break;
    case WaitQueue::None:
      break;
  }
  node.scheduler_ = nullptr;
  node.queue_ = WaitQueue::None;
}

void TaskScheduler::RunUpdate() {
  // Waits queued from here on belong to the next pass.
  const uint64_t seqLimit = nextSeq_;
  detail::IntrusiveList yields;
  yields.SpliceBack(queues_->yields[static_cast<size_t>(LoopPhase::Update)]);
  detail::IntrusiveList polls;
  polls.SpliceBack(queues_->polls);

  static constexpr WaitQueue kTimeOrder[] = {WaitQueue::Scaled, WaitQueue::Unscaled, WaitQueue::Realtime};
  for (const WaitQueue q : kTimeOrder) {
    WaitHeap& heap = queues_->Heap(q);
    const double limit = ClockNow(q) + kTimeTolerance;
    while (!heap.Empty()) {
      const WaitHeap::Entry top = heap.Top();
      if (top.due > limit || top.seq >= seqLimit) break;
      heap.RemoveAt(0);
      top.node->scheduler_ = nullptr;
      top.node->queue_ = WaitQueue::None;
      top.node->Complete();
    }
  }
  {
    // Frame waits: the heap and the in-order list merged by (due, queueing order), as one queue.
    WaitHeap& heap = queues_->Heap(WaitQueue::Frame);
    detail::IntrusiveList& listed = queues_->frames;
    const double limit = ClockNow(WaitQueue::Frame);
    for (;;) {
      auto* next = static_cast<WaitNode*>(listed.Front());
      bool fromHeap = false;
      if (!heap.Empty()) {
        const WaitHeap::Entry& top = heap.Top();
        if (!next || top.due < next->due_ || (top.due == next->due_ && top.seq < next->seq_)) {
          next = top.node;
          fromHeap = true;
        }
      }
      if (!next || next->due_ > limit || next->seq_ >= seqLimit) break;
      if (fromHeap) {
        heap.RemoveAt(0);
      } else {
        next->Unlink();
        next->inFrameList_ = false;
      }
      next->scheduler_ = nullptr;
      next->queue_ = WaitQueue::None;
      next->Complete();
    }
  }
  while (detail::ListNode* n = yields.PopFront()) {
    auto& node = static_cast<WaitNode&>(*n);
    node.scheduler_ = nullptr;
    node.queue_ = WaitQueue::None;
    node.Complete();
  }
  while (detail::ListNode* n = polls.PopFront()) {
    auto& node = static_cast<WaitNode&>(*n);
    bool done = false;
    node.polling_ = true;
    try {
      done = node.Poll();
    } catch (...) {
      node.error_ = std::current_exception();
      done = true;
    }
    node.polling_ = false;
    if (node.canceledWhilePolling_) {
      // The predicate cancelled this wait's own token: it resumes cancelled, now that it may.
      node.OnCanceled();
      continue;
    }
    if (!done) {
      queues_->polls.PushBack(node);
      continue;
    }
    node.scheduler_ = nullptr;
    node.queue_ = WaitQueue::None;
    node.Complete();
  }
}

void TaskScheduler::RunYields(LoopPhase phase) {
  detail::IntrusiveList yields;
  yields.SpliceBack(queues_->yields[static_cast<size_t>(phase)]);
  while (detail::ListNode* n = yields.PopFront()) {
    auto& node = static_cast<WaitNode&>(*n);
    node.scheduler_ = nullptr;
    node.queue_ = WaitQueue::None;
    node.Complete();
  }
}

void TaskScheduler::Track(detail::TaskPromiseBase& p) {
  p.tracker = this;
  p.trackPrev = nullptr;
  p.trackNext = tasksHead_;
  if (tasksHead_) tasksHead_->trackPrev = &p;
  tasksHead_ = &p;
  ++liveCount_;
}

size_t TaskScheduler::DetachedTasks() const {
  size_t n = 0;
  for (const detail::TaskPromiseBase* p = tasksHead_; p; p = p->trackNext) n += p->detached ? 1 : 0;
  return n;
}

void TaskScheduler::Untrack(detail::TaskPromiseBase& p) {
  if (p.tracker != this) return;
  if (p.trackPrev) {
    p.trackPrev->trackNext = p.trackNext;
  } else {
    tasksHead_ = p.trackNext;
  }
  if (p.trackNext) p.trackNext->trackPrev = p.trackPrev;
  p.trackPrev = p.trackNext = nullptr;
  p.tracker = nullptr;
  --liveCount_;
}

}  // namespace engine
