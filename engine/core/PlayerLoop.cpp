#include "engine/core/PlayerLoop.h"

#include <algorithm>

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
  // Insert after every system of the same or lower order, so ties keep registration order.
  auto pos =
      std::upper_bound(list.begin(), list.end(), order, [](int o, const System& s) { return o < s.order; });
  if (runningDepth_ > 0) {
    // Never reallocate a list that is being iterated: mark and append, sort after the frame.
    list.push_back({id, order, std::move(run)});
    pendingSort_ = true;
  } else {
    list.insert(pos, {id, order, std::move(run)});
  }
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

void PlayerLoop::RunPhase(LoopPhase phase) {
  const LoopPhase previous = current_;
  current_ = phase;
  ++runningDepth_;
  auto& list = phases_[static_cast<size_t>(phase)];
  // Systems added during this phase are appended past `count` and first run next frame.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    if (list[i].removed) continue;
    // Copy out: the system may add systems and so grow the vector.
    auto& fn = list[i].run;
    if (fn) {
      std::function<void()> run = fn;
      run();
    }
  }
  --runningDepth_;
  current_ = previous;
  if (runningDepth_ == 0) Compact();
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
