/*
 * Feeds synthetic mouse, wheel, key and focus events to the input system and checks what game code
 * reads through Input. Events are scheduled for numbered frames before RunFrames plays them, and a
 * Recorder component stores what its Update saw, so frames[i] is the view of frame i. Some tests
 * read Input directly after a frame instead, which works because the state stays until the next
 * one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "tests/support/EngineTest.h"

namespace {
using engine::Input;
using engine::InputEvent;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

// What one frame's Update saw.
struct Seen {
  std::vector<engine::Touch> touches;
  bool down = false, held = false, up = false;
};

class Recorder : public engine::Behaviour {
 public:
  std::vector<Seen> frames;

 protected:
  void Update() override {
    frames.push_back({Input::touches(), Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                      Input::GetMouseButtonUp(0)});
  }
};

class InputTest : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::InputSystem::Get();
    recorder = engine::GameObject::Create("recorder")->AddComponent<Recorder>();
  }
  // Frames count from 0, the first one run after SetUp.
  void At(int frame, InputEvent e) { engine::InputSystem::Get().Schedule(frame, std::move(e)); }
  Recorder* recorder = nullptr;
};

// Both moves of frame 1 merge into one delta: (110, 203) - (100, 200) = (10, 3). Frame 2 has no
// event, so the touch is Stationary. The release also moves, so its delta is (120, 210) - (110,
// 203) = (10, 7).
TEST_F(InputTest, MouseIsOneTouchThroughPressDragAndRelease) {
  At(0, InputEvent::MouseDown({100, 200}));
  At(1, InputEvent::MouseMove({104, 200}));
  At(1, InputEvent::MouseMove({110, 203}));
  At(3, InputEvent::MouseUp({120, 210}));
  RunFrames(5);
  const auto& f = recorder->frames;
  ASSERT_EQ(f.size(), 5u);
  struct Expect {
    TouchPhase phase;
    Vector2 position, delta;
    bool down, held, up;
  } expected[] = {
      {TouchPhase::Began, {100, 200}, {0, 0}, true, true, false},
      {TouchPhase::Moved, {110, 203}, {10, 3}, false, true, false},
      {TouchPhase::Stationary, {110, 203}, {0, 0}, false, true, false},
      {TouchPhase::Ended, {120, 210}, {10, 7}, false, false, true},
  };
  // Covers the four frames that have a touch; the fifth is checked after the loop.
  for (size_t i = 0; i < 4; ++i) {
    ASSERT_EQ(f[i].touches.size(), 1u) << i;
    const auto& t = f[i].touches[0];
    EXPECT_EQ(t.fingerId, 0) << i;
    EXPECT_EQ(t.phase, expected[i].phase) << i;
    EXPECT_EQ(t.position, expected[i].position) << i;
    EXPECT_EQ(t.deltaPosition, expected[i].delta) << i;
    EXPECT_EQ(f[i].down, expected[i].down) << i;
    EXPECT_EQ(f[i].held, expected[i].held) << i;
    EXPECT_EQ(f[i].up, expected[i].up) << i;
  }
  EXPECT_TRUE(f[4].touches.empty());
  // The pointer position outlives the touch.
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(120, 210, 0));
}

// A touch has one phase per frame, so a press and release in the same frame are spread over two:
// Began in frame 0, Ended in frame 1. The button flags are not spread: down and up are both true
// in frame 0, while held gives the state after both events.
TEST_F(InputTest, AClickInsideOneFrameStillShowsThePress) {
  At(0, InputEvent::MouseDown({5, 5}));
  At(0, InputEvent::MouseUp({5, 5}));
  At(0, InputEvent::MouseDown({50, 50}, 1));  // the right button is no touch
  RunFrames(3);
  const auto& f = recorder->frames;
  ASSERT_EQ(f[0].touches.size(), 1u);
  EXPECT_EQ(f[0].touches[0].phase, TouchPhase::Began);
  EXPECT_TRUE(f[0].down);
  EXPECT_TRUE(f[0].up);
  EXPECT_FALSE(f[0].held);
  ASSERT_EQ(f[1].touches.size(), 1u);
  EXPECT_EQ(f[1].touches[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(f[2].touches.empty());
  EXPECT_TRUE(Input::GetMouseButton(1));
}

TEST_F(InputTest, WheelIsATwoFingerPinchAroundThePointer) {
  At(0, InputEvent::MouseMove({300, 400}));
  At(0, InputEvent::Wheel(1));
  At(3, InputEvent::Wheel(1));
  At(5, InputEvent::Wheel(-4));
  // The last wheel event falls in frame 5, the Ended phase kPinchEndFrames later, and one more
  // frame is needed to see the touches gone.
  RunFrames(6 + engine::InputSystem::kPinchEndFrames + 1);
  // The reading the camera rig's touch zoom does: spread change between consecutive two-finger frames.
  bool was = false;
  float last = 0;
  std::vector<float> changes;
  for (const auto& s : recorder->frames) {
    if (s.touches.size() != 2) {
      // Forgets the last spread, so a new pinch is not measured against the previous one.
      was = false;
      continue;
    }
    const float spread = Vector2::Distance(s.touches[0].position, s.touches[1].position);
    if (was) changes.push_back(spread - last);
    was = true;
    last = spread;
  }
  const auto& f = recorder->frames;
  ASSERT_EQ(f[0].touches.size(), 2u);
  EXPECT_EQ(f[0].touches[0].phase, TouchPhase::Began);
  // Fingers 1 and 2 stay distinct from the mouse touch, which has id 0.
  EXPECT_EQ(f[0].touches[0].fingerId, 1);
  EXPECT_EQ(f[0].touches[1].fingerId, 2);
  EXPECT_EQ((f[0].touches[0].position + f[0].touches[1].position) * 0.5f, Vector2(300, 400));
  EXPECT_EQ(f[1].touches[0].phase, TouchPhase::Moved);
  EXPECT_EQ(f[2].touches[0].phase, TouchPhase::Stationary);
  // The first change is measured between frames 0 and 1, so changes[i] belongs to frame i + 1.
  ASSERT_GE(changes.size(), 5u);
  EXPECT_FLOAT_EQ(changes[0], 100);       // frame 1: the first step
  EXPECT_FLOAT_EQ(changes[2], 100);       // frame 3
  // The pinch starts 200 apart and two steps of 100 make it 400. Four steps back would reach 0,
  // but the spread stops at 20, a change of -380.
  EXPECT_FLOAT_EQ(changes[4], 20 - 400);  // frame 5: closing clamps at the smallest spread
  // Ends after the wheel rests, then the fingers are gone.
  const size_t end = 5 + engine::InputSystem::kPinchEndFrames;
  EXPECT_EQ(f[end].touches[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(f[end + 1].touches.empty());
  EXPECT_EQ(f[3].touches.size(), 2u);
}

TEST_F(InputTest, KeysPressedThisFrameAndFocusLossReleasesEverything) {
  At(0, InputEvent::KeyDown(KeyCode::A));
  At(0, InputEvent::Text("a"));
  At(1, InputEvent::KeyDown(KeyCode::A));  // key repeat: no second press
  At(1, InputEvent::KeyDown(KeyCode::Escape));
  At(1, InputEvent::MouseDown({1, 1}));
  At(2, InputEvent::FocusLost());
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) {
    // One frame at a time, so that the one-frame flags can be read before the next frame replaces
    // them.
    RunFrames(1);
    log.push_back(
        std::string(Input::GetKeyDown(KeyCode::A) ? "downA " : "") + (Input::GetKey(KeyCode::A) ? "A " : "") +
        (Input::GetKeyDown(KeyCode::Escape) ? "downEsc " : "") + (Input::GetKeyUp(KeyCode::A) ? "upA " : "") +
        (Input::GetKeyUp(KeyCode::Escape) ? "upEsc " : "") + Input::inputString());
  }
  // A is held in frame 1 but not reported as pressed again. Losing focus in frame 2 releases both
  // keys without any KeyUp event.
  EXPECT_EQ(log, (std::vector<std::string>{"downA A a", "A downEsc ", "upA upEsc "}));
  EXPECT_FALSE(Input::anyKey());
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  ASSERT_EQ(Input::touchCount(), 1);
  // Focus loss cancels the touch instead of ending it, though the mouse button still reports a
  // normal release.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetTouch(7).fingerId, 0);  // a bad index gives a default touch
}

TEST_F(InputTest, EveryLaterPhaseOfAFrameSeesTheSameState) {
  std::vector<std::string> seen;
  const auto note = [&seen](const char* where) {
    seen.push_back(std::string(where) + (Input::GetMouseButtonDown(0) ? ":down" : ":-"));
  };
  auto& loop = engine().Loop();
  // Order 100 places this late in the Input phase, and it must already see the press.
  loop.AddSystem(engine::LoopPhase::Input, 100, [&] { note("ui"); });
  loop.AddSystem(engine::LoopPhase::Physics, 0, [&] { note("physics"); });
  loop.AddSystem(engine::LoopPhase::LateUpdate, 50, [&] { note("late"); });
  loop.AddSystem(engine::LoopPhase::Render, 50, [&] { note("render"); });
  // Queue takes no frame number; the event is picked up by the next frame.
  engine::InputSystem::Get().Queue(InputEvent::MouseDown({2, 2}));
  RunFrames(2);
  // The press is visible in all four phases of the first frame and in none of the second, so it
  // neither vanishes midway nor lasts too long.
  EXPECT_EQ(seen, (std::vector<std::string>{"ui:down", "physics:down", "late:down", "render:down", "ui:-",
                                            "physics:-", "late:-", "render:-"}));
  EXPECT_EQ(engine::InputSystem::Get().pendingCount(), 0u);
}

}  // namespace
