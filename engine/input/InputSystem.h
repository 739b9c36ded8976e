#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"

namespace engine {

// The per-engine input state behind Input. Events queued between frames (by the window backend) or
// scheduled for a frame (by a test's script) are applied in LoopPhase::Input at order 0, in the order
// given; systems that consume pointer input (the UI event system) run later in the same phase.
class InputSystem : public EngineService {
 public:
  static constexpr float kPinchPixelsPerNotch = 100.0f;
  static constexpr float kPinchStartSpread = 200.0f;
  static constexpr int kPinchEndFrames = 10;  // frames without a wheel step before the pinch ends

  InputSystem();
  ~InputSystem() override;
  static InputSystem& Get() { return Engine::Current().GetService<InputSystem>(); }

  // Applied in the next Input phase.
  void Queue(InputEvent e);
  // Applied in the Input phase `framesFromNow` frames ahead (0: the next frame).
  void Schedule(int framesFromNow, InputEvent e);
  size_t pendingCount() const { return queued_.size() + scheduled_.size(); }

  // Runs the Input phase work (the loop calls it).
  void Update();

  // State read through Input.
  const std::vector<Touch>& touches() const { return touches_; }
  Vector2 mousePosition() const { return mouse_; }
  bool button(int b) const { return b >= 0 && b < 3 && held_[b]; }
  bool buttonDown(int b) const { return b >= 0 && b < 3 && down_[b]; }
  bool buttonUp(int b) const { return b >= 0 && b < 3 && up_[b]; }
  float wheel() const { return wheel_; }
  bool key(KeyCode k) const { return keys_.count(k) > 0; }
  bool keyDown(KeyCode k) const { return keysDown_.count(k) > 0; }
  bool keyUp(KeyCode k) const { return keysUp_.count(k) > 0; }
  bool anyKey() const { return !keys_.empty() || held_[0] || held_[1] || held_[2]; }
  bool anyKeyDown() const { return !keysDown_.empty() || down_[0] || down_[1] || down_[2]; }
  const std::string& text() const { return text_; }

 private:
  struct Scheduled {
    int64_t frame;
    uint64_t sequence;
    InputEvent event;
  };
  void Apply(const InputEvent& e);
  void BeginFrameState();
  void UpdatePinch();
  Touch* Finger(int id);

  std::vector<InputEvent> queued_;
  std::vector<Scheduled> scheduled_;
  uint64_t sequence_ = 0;
  std::vector<Touch> touches_;
  Vector2 mouse_;
  Vector2 mouseAtFrameStart_;
  bool held_[3]{}, down_[3]{}, up_[3]{};
  bool endMouseTouchNextFrame_ = false;
  float wheel_ = 0.0f;
  std::set<KeyCode> keys_, keysDown_, keysUp_;
  std::string text_;
  // The wheel's pinch.
  bool pinching_ = false;
  float spread_ = 0.0f;
  float pendingSpread_ = 0.0f;
  int pinchIdleFrames_ = 0;
  Vector2 pinchCentre_;
  LoopSystemId system_ = 0;
};

}  // namespace engine
