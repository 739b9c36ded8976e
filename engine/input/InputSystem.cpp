/*
 * Turns raw events into the input state of one frame. Update first clears what lasts a single
 * frame, then applies the scheduled events that are due, then the queued ones, and last derives
 * the pinch from the wheel. Mouse and pinch share one touch list, told apart by finger id. Held
 * keys and buttons carry over between frames until a release or a loss of focus.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {
namespace {
// Keeps the pinch fingers from meeting or crossing: two notches inward from a spread of 200 would
// reach 0, but stop at 20.
constexpr float kMinPinchSpread = 20.0f;
bool IsDone(TouchPhase p) {
  return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}
}  // namespace

// The loop's callback holds this object's address, so the destructor has to unregister it while an
// engine is still current.
InputSystem::InputSystem() {
  system_ = Engine::Current().Loop().AddSystem(LoopPhase::Input, 0, [this] { Update(); });
}

InputSystem::~InputSystem() {
  if (Engine::HasCurrent()) Engine::Current().Loop().RemoveSystem(system_);
}

void InputSystem::Queue(InputEvent e) {
  queued_.push_back(std::move(e));
}

// Negative delays count as 0. During frame 7, a delay of 0 gives frame 8 and a delay of 2 gives
// frame 10. The sequence number keeps events of one frame in the order they were scheduled.
void InputSystem::Schedule(int framesFromNow, InputEvent e) {
  const int64_t frame = Engine::Current().TimeData().frameCount + 1 + std::max(0, framesFromNow);
  scheduled_.push_back({frame, sequence_++, std::move(e)});
}

// The pointer goes into touches_ and is good only until a touch is added or erased.
Touch* InputSystem::Finger(int id) {
  for (auto& t : touches_) {
    if (t.fingerId == id) return &t;
  }
  return nullptr;
}

void InputSystem::BeginFrameState() {
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(up_), std::end(up_), false);
  keysDown_.clear();
  keysUp_.clear();
  wheel_ = 0.0f;
  text_.clear();
  // Finished touches go before the postponed release below is marked, so that an Ended touch stays
  // readable for a whole frame.
  touches_.erase(
      std::remove_if(touches_.begin(), touches_.end(), [](const Touch& t) { return IsDone(t.phase); }),
      touches_.end());
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
    t.deltaTime = Time::unscaledDeltaTime();
  }
  if (endMouseTouchNextFrame_) {
    if (Touch* t = Finger(0)) t->phase = TouchPhase::Ended;
    endMouseTouchNextFrame_ = false;
  }
  mouseAtFrameStart_ = mouse_;
}

void InputSystem::Apply(const InputEvent& e) {
  using T = InputEvent::Type;
  const bool validButton = e.button >= 0 && e.button < 3;
  switch (e.type) {
    case T::MouseMove: {
      mouse_ = e.position;
      Touch* t = Finger(0);
      if (t && !IsDone(t->phase) && t->position != e.position) {
        // Several moves in a frame add up: from x 10 to 15 to 30 gives a delta of 20. A touch that
        // began this frame keeps its Began phase.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
      }
      break;
    }
    case T::MouseDown:
      mouse_ = e.position;
      if (!validButton) break;
      held_[e.button] = true;
      down_[e.button] = true;
      if (e.button == 0) {
        if (Touch* t = Finger(0)) {
          // Released and pressed again within one frame: the new press wins.
          t->phase = TouchPhase::Began;
          t->position = e.position;
          endMouseTouchNextFrame_ = false;
        } else {
          // Finger 0 goes in front, so the mouse touch has index 0 even during a pinch.
          touches_.insert(touches_.begin(),
                          Touch{0, e.position, {}, Time::unscaledDeltaTime(), 1, TouchPhase::Began});
        }
      }
      break;
    case T::MouseUp:
      mouse_ = e.position;
      if (!validButton) break;
      held_[e.button] = false;
      up_[e.button] = true;
      if (e.button == 0) {
        if (Touch* t = Finger(0); t && !IsDone(t->phase)) {
          t->deltaPosition += e.position - t->position;
          t->position = e.position;
          // A press and release in one frame still shows the press: the touch ends next frame.
          if (t->phase == TouchPhase::Began)
            endMouseTouchNextFrame_ = true;
          else
            t->phase = TouchPhase::Ended;
        }
      }
      break;
    case T::Wheel:
      wheel_ += e.wheel;
      // Kept apart from wheel_, which is cleared each frame, because the step that starts a pinch
      // is used one frame later.
      pendingSpread_ += e.wheel * kPinchPixelsPerNotch;
      break;
    case T::KeyDown:
      // A repeated KeyDown for a held key inserts nothing, so it does not count as a new press.
      if (e.key != KeyCode::None && keys_.insert(e.key).second) keysDown_.insert(e.key);
      break;
    case T::KeyUp:
      if (keys_.erase(e.key) > 0) keysUp_.insert(e.key);
      break;
    case T::Text:
      text_ += e.text;
      break;
    case T::FocusLost:
      // Whatever was held is let go: nothing may stay pressed while the window is away.
      for (const KeyCode k : keys_) keysUp_.insert(k);
      keys_.clear();
      for (int b = 0; b < 3; ++b) {
        if (held_[b]) up_[b] = true;
        held_[b] = false;
      }
      for (auto& t : touches_) {
        if (!IsDone(t.phase)) t.phase = TouchPhase::Canceled;
      }
      // Without these resets a postponed release or leftover wheel step would act on later frames.
      endMouseTouchNextFrame_ = false;
      pinching_ = false;
      pendingSpread_ = 0.0f;
      break;
  }
}

// One outward notch traced: the first frame places the fingers 100 pixels either side of the
// pointer, the second widens the spread to 300, and the tenth idle frame after that ends the
// pinch. The centre stays where the pointer was at the start.
void InputSystem::UpdatePinch() {
  const auto place = [this](TouchPhase phase) {
    const Vector2 half{spread_ * 0.5f, 0.0f};
    for (int finger = 1; finger <= 2; ++finger) {
      const Vector2 p = finger == 1 ? pinchCentre_ - half : pinchCentre_ + half;
      Touch* t = Finger(finger);
      if (!t) {
        touches_.push_back(Touch{finger, p, {}, Time::unscaledDeltaTime(), 1, phase});
        continue;
      }
      t->deltaPosition = p - t->position;
      t->position = p;
      t->phase = phase;
    }
  };
  if (!pinching_) {
    if (wheel_ == 0.0f) return;
    // The first frame only places the fingers; the step moves them on the next frame, so a reader
    // that compares with the previous frame sees the change.
    pinching_ = true;
    pinchIdleFrames_ = 0;
    spread_ = kPinchStartSpread;
    pinchCentre_ = mouse_;
    place(TouchPhase::Began);
    return;
  }
  if (pendingSpread_ != 0.0f) {
    spread_ = std::max(kMinPinchSpread, spread_ + pendingSpread_);
    pendingSpread_ = 0.0f;
    pinchIdleFrames_ = 0;
    place(TouchPhase::Moved);
    return;
  }
  if (++pinchIdleFrames_ >= kPinchEndFrames) {
    pinching_ = false;
    place(TouchPhase::Ended);
  }
}

void InputSystem::Update() {
  BeginFrameState();
  const int64_t frame = Engine::Current().TimeData().frameCount;
  if (!scheduled_.empty()) {
    std::vector<Scheduled> due;
    // Events for later frames stay in front; the rest, overdue ones included, move to the tail and
    // are taken out before being applied.
    auto split = std::stable_partition(scheduled_.begin(), scheduled_.end(),
                                       [frame](const Scheduled& s) { return s.frame > frame; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(scheduled_.end()));
    scheduled_.erase(split, scheduled_.end());
    std::sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) {
      return a.frame != b.frame ? a.frame < b.frame : a.sequence < b.sequence;
    });
    for (const auto& s : due) Apply(s.event);
  }
  std::vector<InputEvent> events;
  events.swap(queued_);
  for (const auto& e : events) Apply(e);
  // Runs last because it needs the frame's whole wheel movement and final pointer position.
  UpdatePinch();
}

}  // namespace engine
