#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// The phases of one frame, in the order they run.
enum class LoopPhase : uint8_t {
  Time,        // the clock advances
  Input,       // input state and UI pointer events
  Physics,     // physics step, then trigger callbacks
  Update,      // component updates (order 0), then tasks waiting on Update (order 100)
  Animation,   // tweens, animators, skeletons
  Navigation,  // navigation agents move their transforms
  LateUpdate,  // component late updates (order 0), then tasks waiting on LateUpdate (order 100)
  Render,
  EndOfFrame,  // deferred destroys, then scene activation
  Count,
};

const char* LoopPhaseName(LoopPhase phase);

using LoopSystemId = uint64_t;

// Runs the systems of each phase in ascending order (ties: registration order). Modules add their
// systems when their per-engine service is created. Systems may be added or removed while a frame runs;
// an added system runs from the next frame on, a removed one does not run again.
class PlayerLoop {
 public:
  LoopSystemId AddSystem(LoopPhase phase, int order, std::function<void()> run);
  void RemoveSystem(LoopSystemId id);
  void RunPhase(LoopPhase phase);
  LoopPhase CurrentPhase() const { return current_; }
  bool InFrame() const { return current_ != LoopPhase::Count; }

 private:
  struct System {
    LoopSystemId id;
    int order;
    std::function<void()> run;
    bool removed = false;
  };
  std::array<std::vector<System>, static_cast<size_t>(LoopPhase::Count)> phases_;
  LoopSystemId nextId_ = 1;
  LoopPhase current_ = LoopPhase::Count;
  int runningDepth_ = 0;
  bool dirty_ = false;
  bool pendingSort_ = false;
  void Compact();
};

}  // namespace engine
