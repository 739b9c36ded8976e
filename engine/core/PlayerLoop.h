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
// an added system runs from the next frame on (in every phase, also one still to come this frame), a
// removed one does not run again. A system that throws is reported and the phase goes on.
class PlayerLoop {
 public:
  LoopSystemId AddSystem(LoopPhase phase, int order, std::function<void()> run);
  void RemoveSystem(LoopSystemId id);
  void RunPhase(LoopPhase phase);
  LoopPhase CurrentPhase() const { return current_; }
  // True inside a frame (between the phases of one too) or a phase run.
  bool InFrame() const { return current_ != LoopPhase::Count || frameDepth_ > 0; }

  // Marks the phases run while it lives as one frame: systems added meanwhile wait for the next one.
  // The loop's state is restored however the frame ends.
  class FrameScope {
   public:
    explicit FrameScope(PlayerLoop& loop) : loop_(loop) { ++loop_.frameDepth_; }
    ~FrameScope();
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

   private:
    PlayerLoop& loop_;
  };

 private:
  struct System {
    LoopSystemId id;
    int order;
    std::function<void()> run;
    bool removed = false;
    bool waiting = false;  // added during a frame: joins when that frame ends
  };
  std::array<std::vector<System>, static_cast<size_t>(LoopPhase::Count)> phases_;
  LoopSystemId nextId_ = 1;
  LoopPhase current_ = LoopPhase::Count;
  int runningDepth_ = 0;
  int frameDepth_ = 0;
  bool dirty_ = false;
  bool pendingSort_ = false;
  bool waiting_ = false;
  void Compact();
  void AfterRun();
};

}  // namespace engine
