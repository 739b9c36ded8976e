/*
 * Runs the engine through its headless and its windowed backend and checks the run result, the
 * written screenshot and what the game objects noticed. Probe behaviours do the work inside a run:
 * one pushes SDL events into the queue and records what comes back, the other changes the camera's
 * colour so that a pixel tells which frame was drawn. The tests read the probes and the screenshot
 * after the run returns, so a run has to leave the game's objects alive. Settings in the
 * environment and in Time are made before the run starts.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Backends.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScopedEnv.h"

namespace {
using engine::RunOutcome;

// Pushes window-system events on chosen frames and notes what the game heard.
class WindowProbe : public engine::Behaviour {
 public:
  // One list for all three callbacks, so a test can check the order between focus, pause and quit
  // as well as their presence.
  std::vector<std::string> heard;
  // Gets one entry per Update, like touchesSeen. Frames count from 1, so index i belongs to frame
  // i + 1.
  std::vector<float> steps;
  std::vector<int> touchesSeen;
  engine::Vector2 touchPosition;

  void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
  void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { heard.push_back("quit"); }

 protected:
  void Update() override {
    const auto frame = engine::Time::frameCount();
    steps.push_back(engine::Time::unscaledDeltaTime());
    touchesSeen.push_back(engine::Input::touchCount());
    // Keeps the position of the last frame that had exactly one touch, so it can still be read
    // once the run is over.
    if (engine::Input::touchCount() == 1) touchPosition = engine::Input::GetTouch(0).position;
    if (frame == 2) {
      // Events pushed during a frame are heard from the next frame on: this press shows up in
      // touchesSeen[2], the entry of frame 3. The focus loss is queued ahead of the press, which
      // must still arrive as a touch.
      Window(SDL_WINDOWEVENT_FOCUS_LOST);
      SDL_Event e{};
      e.type = SDL_MOUSEBUTTONDOWN;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = 100;
      e.button.y = 60;
      SDL_PushEvent(&e);
    }
    if (frame == 3) Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    if (frame == 4) {
      // Both events wait in the queue together, so the game must hear a pause and then a resume,
      // not just the final state.
      Window(SDL_WINDOWEVENT_MINIMIZED);
      Window(SDL_WINDOWEVENT_RESTORED);
    }
    if (frame == 6) {
      SDL_Event e{};
      e.type = SDL_QUIT;
      SDL_PushEvent(&e);
    }
  }

 private:
  static void Window(uint8_t what) {
    // The zeroed event leaves windowID at 0, which is no real SDL window's id. These events reach
    // the game only while the backend does not filter by window.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
  }
};

// Sets an environment variable for one test and puts the old value back.
using wvtest::ScopedEnv;

class BackendsTest : public wvtest::EngineTest {};

TEST_F(BackendsTest, HeadlessRunsTheFramesAndWritesTheLastOne) {
  auto* cam = engine::GameObject::Create("cam")->AddComponent<engine::Camera>();
  cam->SetBackgroundColor(engine::Color(0, 0.5f, 1, 1));
  engine::HeadlessOptions options;
  options.frames = 4;
  options.width = 120;
  options.height = 200;
  options.screenshot = tempDir() / "out" / "shot.png";
  const auto result = engine::RunHeadless(engine(), options);
  EXPECT_EQ(result.outcome, RunOutcome::FramesDone);
  EXPECT_EQ(result.frames, 4);
  EXPECT_TRUE(result.screenshotWritten);
  EXPECT_EQ(engine::Time::frameCount(), 4);
  std::string error;
  const auto shot = engine::Texture::LoadPng(options.screenshot, &error);
  ASSERT_TRUE(shot) << error;
  EXPECT_EQ(shot->width(), 120);
  EXPECT_EQ(shot->height(), 200);
  // The centre pixel shows the background: 0.5 * 255 = 127.5 is rounded up to 128.
  EXPECT_EQ(shot->GetPixel(60, 100), engine::Color32(0, 128, 255, 255));
  // The device stays, so a later screenshot works too.
  EXPECT_TRUE(engine::SaveScreenshot(tempDir() / "again.png"));
}

// Turns the camera's background one shade bluer each frame and quits at `quitAt` (0: never).
class ShadeProbe : public engine::Behaviour {
 public:
  // Must be set before the first frame, because Update uses it unchecked.
  engine::Camera* camera = nullptr;
  int quitAt = 0;

 protected:
  void Update() override {
    const auto frame = engine::Time::frameCount();
    // Ten steps of blue per frame make the frame readable from a pixel: frame 3 gives 30. From
    // frame 26 on the value would wrap around in the uint8_t.
    camera->SetBackgroundColor(engine::Color32(0, 0, static_cast<uint8_t>(frame * 10), 255));
    // Quitting does not cut the frame short: with quitAt 3 the run still counts 3 frames and the
    // picture shows frame 3's colour.
    if (frame == quitAt) engine::Engine::Current().Quit();
  }
};

// Nobody watches a headless run: only the frame a screenshot keeps is drawn, and it shows the state
// that frame (or the quit) left.
TEST_F(BackendsTest, HeadlessDrawsOnlyTheFrameTheScreenshotKeeps) {
  struct Case {
    const char* name;
    bool screenshot;
    int frames;
    int quitAt;
    int ran;
    int64_t drawn;
    uint8_t blue;
  };
  // Blue is ten times the last frame that ran, so 6 frames give 60 and a quit in frame 3 gives 30.
  // With no frames at all, one picture is still drawn for the screenshot and shows the starting
  // black.
  const Case cases[] = {
      {"no screenshot", false, 6, 0, 6, 0, 0},
      {"screenshot", true, 6, 0, 6, 1, 60},
      {"quit before the last frame", true, 6, 3, 3, 1, 30},
      {"no frames", true, 0, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Restarts the fixture so that the frame counter and framesRendered begin at zero for each
    // case; otherwise the counts of earlier cases would add up.
    TearDown();
    SetUp();
    auto* cam = engine::GameObject::Create("cam")->AddComponent<engine::Camera>();
    cam->SetBackgroundColor(engine::Color32(0, 0, 0, 255));
    auto* probe = engine::GameObject::Create("probe")->AddComponent<ShadeProbe>();
    probe->camera = cam;
    probe->quitAt = c.quitAt;
    engine::HeadlessOptions options;
    options.frames = c.frames;
    options.width = 16;
    options.height = 16;
    if (c.screenshot) options.screenshot = tempDir() / "shade.png";
    const auto result = engine::RunHeadless(engine(), options);
    EXPECT_EQ(result.frames, c.ran);
    auto& rs = engine::RenderSystem::Get();
    EXPECT_EQ(rs.framesRendered(), c.drawn);
    EXPECT_TRUE(rs.drawing()) << "a later frame of the same engine draws again";
    if (!c.screenshot) continue;
    ASSERT_TRUE(result.screenshotWritten);
    std::string error;
    const auto shot = engine::Texture::LoadPng(options.screenshot, &error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->GetPixel(8, 8), engine::Color32(0, 0, c.blue, 255));
  }
}

TEST_F(BackendsTest, HeadlessWithTheNullDeviceKeepsNoPixels) {
  engine::HeadlessOptions options;
  options.frames = 2;
  // Without the offscreen device the frames still run, but there is nothing to save: the result
  // says so and an error is logged, while the run itself goes on to its end.
  options.offscreen = false;
  options.screenshot = tempDir() / "none.png";
  const auto result = engine::RunHeadless(engine(), options);
  EXPECT_EQ(result.frames, 2);
  EXPECT_FALSE(result.screenshotWritten);
  EXPECT_TRUE(Logged(engine::LogType::Error, "could not write the screenshot"));
}

TEST_F(BackendsTest, WindowSendsFocusPauseInputAndCloseToTheGame) {
  // SDL's display-less driver: a real window without a screen.
  const ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
  const auto* cam = engine::GameObject::Create("cam")->AddComponent<engine::Camera>();
  auto* probe = engine::GameObject::Create("probe")->AddComponent<WindowProbe>();
  engine::Time::SetMaximumDeltaTime(0.005f);  // below any real frame (frames are capped at 60 per second)
  engine::WindowOptions options;
  options.width = 270;
  options.height = 480;
  // Only a bound in case the quit event gets lost; the run would then end after 100 frames with
  // another outcome than Quit.
  options.maxFrames = 100;
  options.screenshot = tempDir() / "window.png";
  const auto result = engine::RunWindowed(engine(), options);
  ASSERT_EQ(result.outcome, RunOutcome::Quit) << result.message;
  // The quit is pushed during frame 6 and ends the run before a seventh frame starts.
  EXPECT_EQ(result.frames, 6);
  EXPECT_TRUE(result.screenshotWritten);
  const auto shot = engine::Texture::LoadPng(options.screenshot);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 270);
  EXPECT_EQ(shot->GetPixel(10, 10), engine::Color32(cam->backgroundColor()));
  EXPECT_EQ(probe->heard, (std::vector<std::string>{"blur", "focus", "pause", "resume", "quit"}));
  // Real frame times, clamped to the maximum step.
  for (size_t i = 1; i < probe->steps.size(); ++i) EXPECT_FLOAT_EQ(probe->steps[i], 0.005f) << i;
  // Six frames at 60 per second lie about 5 * 16.7 = 83 ms apart from first to last, so 60 ms
  // leaves slack. It also shows that the clamp on the step does not shorten real time.
  EXPECT_GT(engine::Time::realtimeSinceStartup(), 4 * 0.015);
  // The press arrived as touch 0, in screen pixels with y up.
  EXPECT_EQ(probe->touchesSeen[2], 1);
  // SDL counts y from the top, the engine from the bottom: 60 below the top of a 480 high window
  // is 420.
  EXPECT_EQ(probe->touchPosition, engine::Vector2(100, 480 - 60));
  // After the window closed the engine draws on the null device again.
  EXPECT_STREQ(engine::RenderSystem::Get().device().name(), "null");
}

TEST_F(BackendsTest, WithoutADisplayItSaysSoAndRunsHeadless) {
  // SDL has no driver of this name, so starting its video part fails and the run takes its frames
  // and size from headlessFallback instead.
  const ScopedEnv driver("SDL_VIDEODRIVER", "no-such-display");
  engine::WindowOptions options;
  options.headlessFallback.frames = 3;
  options.headlessFallback.width = 64;
  options.headlessFallback.height = 64;
  const auto result = engine::RunWindowed(engine(), options);
  EXPECT_EQ(result.outcome, RunOutcome::NoDisplay);
  EXPECT_EQ(result.frames, 3);
  EXPECT_NE(result.message.find("no display available"), std::string::npos);
  EXPECT_TRUE(Logged(engine::LogType::Warning, "running headless"));
  // The fallback's device stays in place after the run, which is how its size can be checked here.
  EXPECT_EQ(engine::RenderSystem::Get().device().size(), engine::Vector2Int(64, 64));
}

TEST_F(BackendsTest, NoDesktopAndNoDriverAskedForMeansNoDisplay) {
  // SDL would otherwise pick a driver that shows nothing and run unseen for ever.
  const ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
  const ScopedEnv x11("DISPLAY", nullptr);
  const ScopedEnv wayland("WAYLAND_DISPLAY", "");
  engine::WindowOptions options;
  options.headlessFallback.frames = 2;
  options.headlessFallback.offscreen = false;
  const auto result = engine::RunWindowed(engine(), options);
  EXPECT_EQ(result.outcome, RunOutcome::NoDisplay);
  EXPECT_EQ(result.frames, 2);
  EXPECT_NE(result.message.find("neither DISPLAY nor WAYLAND_DISPLAY"), std::string::npos) << result.message;
  EXPECT_TRUE(Logged(engine::LogType::Warning, "running headless"));
}

}  // namespace
