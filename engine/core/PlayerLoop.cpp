#include "engine/core/PlayerLoop.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

const char* LoopPhaseName(LoopPhase phase) {
  switch (phase) {
    case LoopPhase::Time:
      return "Time";
    case LoopPhase::Input:
      return "Input";
    case LoopPhase::Physics:
      return "Physics";
    case LoopPhase::Update:
      return "Update";
    case LoopPhase::Animation:
      return "Animation";
    case LoopPhase::Navigation:
      return "Navigation";
    case LoopPhase::LateUpdate:
      return "LateUpdate";
    case LoopPhase::Render:
      return "Render";
    case LoopPhase::EndOfFrame:
      return "EndOfFrame";
    default:
      return "?";
  }
}

LoopSystemId PlayerLoop::AddSystem(LoopPhase phase, int order, std::function<void()> run) {
  auto& list = phases_[static_cast<size_t>(phase)];
  const LoopSystemId id = nextId_++;
  if (InFrame()) {
    // Never reallocate a list that is being iterated, and keep the new system out of the rest of this
    // frame: append it as waiting, sort and release it once the frame is over.
    list.push_back({id, order, std::move(run), false, true});
    pendingSort_ = true;
    waiting_ = true;
    return id;
  }
  // Insert after every system of the same or lower order, so ties keep registration order.
  auto pos =
      std::upper_bound(list.begin(), list.end(), order, [](int o, const System& s) { return o < s.order; });
  list.insert(pos, {id, order, std::move(run)});
  return id;
}

void PlayerLoop::RemoveSystem(LoopSystemId id) {
  for (auto& list : phases_) {
    for (auto& s : list) {
      if (s.id == id) {
        s.removed = true;
        s.run = nullptr;
        dirty_ = true;
        return;
      }
    }
  }
}

namespace {
// Restores the running phase however the systems end.
class PhaseGuard {
 public:
  PhaseGuard(LoopPhase& current, int& depth, LoopPhase phase)
      : current_(current), depth_(depth), previous_(current) {
    current_ = phase;
    ++depth_;
  }
  ~PhaseGuard() {
    --depth_;
    current_ = previous_;
  }
  PhaseGuard(const PhaseGuard&) = delete;
  PhaseGuard& operator=(const PhaseGuard&) = delete;

 private:
  LoopPhase& current_;
  int& depth_;
  LoopPhase previous_;
};
}  // namespace

void PlayerLoop::RunPhase(LoopPhase phase) {
  {
    const PhaseGuard guard(current_, runningDepth_, phase);
    auto& list = phases_[static_cast<size_t>(phase)];
    // Systems added during this phase are appended past `count`; those added earlier in the frame wait.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
      if (list[i].removed || list[i].waiting || !list[i].run) continue;
      // Copy out: the system may add systems and so grow the vector.
      const std::function<void()> run = list[i].run;
      try {
        run();
      } catch (...) {
        Debug::LogException(std::string("Exception in a loop system of the ") + LoopPhaseName(phase) +
                            " phase");
      }
    }
  }
  AfterRun();
}

PlayerLoop::FrameScope::~FrameScope() {
  --loop_.frameDepth_;
  loop_.AfterRun();
}

void PlayerLoop::AfterRun() {
  if (runningDepth_ > 0) return;
  Compact();
  if (frameDepth_ > 0 || !waiting_) return;
  for (auto& list : phases_) {
    for (auto& s : list) s.waiting = false;
  }
  waiting_ = false;
}

void PlayerLoop::Compact() {
  if (!dirty_ && !pendingSort_) return;
  for (auto& list : phases_) {
    if (dirty_) std::erase_if(list, [](const System& s) { return s.removed; });
    if (pendingSort_) {
      std::stable_sort(list.begin(), list.end(),
                       [](const System& a, const System& b) { return a.order < b.order; });
    }
  }
  dirty_ = false;
  pendingSort_ = false;
}

}  // namespace engine
