#include "engine/platform/Backends.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "engine/audio/AudioSettings.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/SdlKeys.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"

namespace engine {
namespace {
constexpr int kDefaultFrameCap = 60;  // when the game sets no target frame rate and there is no vsync

bool WriteScreenshot(RenderSystem& rs, const std::filesystem::path& path, RunResult& result) {
  if (path.empty()) return true;
  result.screenshotWritten = rs.SaveScreenshot(path);
  if (!result.screenshotWritten) Debug::LogError("could not write the screenshot " + path.string());
  return result.screenshotWritten;
}

bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Without a desktop SDL still opens a driver that shows nothing (offscreen, dummy) and the game would run
// for ever in a window nobody sees. Such a driver counts as a display only when SDL_VIDEODRIVER asks
// for it. The first check runs before SDL is started, the second once it has chosen its driver.
bool NoDesktop(std::string& why) {
  if (EnvSet("SDL_VIDEODRIVER") || EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY")) return false;
  why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
  return true;
}

bool DriverShowsNothing(std::string& why) {
  if (EnvSet("SDL_VIDEODRIVER")) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view name = driver ? driver : "";
  if (name != "offscreen" && name != "dummy") return false;
  why =
      "SDL's \"" + std::string(name) + "\" video driver shows nothing (set SDL_VIDEODRIVER to use it anyway)";
  return true;
}

// Converts window coordinates (points, y down) to screen pixels (y up).
struct PointerMapping {
  float scaleX = 1, scaleY = 1;
  int outputHeight = 0;
  Vector2 ToScreen(int x, int y) const {
    return {static_cast<float>(x) * scaleX,
            static_cast<float>(outputHeight) - static_cast<float>(y) * scaleY};
  }
};

PointerMapping MappingOf(SDL_Window* window, RenderDevice& device) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  const Vector2Int out = device.size();
  PointerMapping m;
  m.scaleX = ww > 0 ? static_cast<float>(out.x) / static_cast<float>(ww) : 1.0f;
  m.scaleY = wh > 0 ? static_cast<float>(out.y) / static_cast<float>(wh) : 1.0f;
  m.outputHeight = out.y;
  return m;
}

int ButtonOf(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

class WindowSession {
 public:
  WindowSession(Engine& engine, const WindowOptions& options) : engine_(engine), options_(options) {}
  ~WindowSession() {
    // The renderer goes before its window.
    if (auto* rs = engine_.FindService<RenderSystem>()) rs->SetDevice(std::make_unique<NullRenderDevice>());
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // False and `why` when there is no display to open a window on.
  bool Open(std::string& why) {
    // A game may sleep the screen like any window; this also keeps SDL from reaching for the desktop
    // bus to inhibit the screen saver.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (NoDesktop(why)) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      why = SDL_GetError();
      return false;
    }
    videoStarted_ = true;
    if (DriverShowsNothing(why)) return false;
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, options_.width), std::max(1, options_.height), flags);
    if (!window_) {
      why = SDL_GetError();
      return false;
    }
    std::string error;
    auto device = SdlRenderDevice::CreateForWindow(window_, options_.preferAccelerated, &error);
    if (!device) {
      why = error;
      return false;
    }
    Debug::Log(std::string("window ") + std::to_string(options_.width) + "x" +
               std::to_string(options_.height) + " with the " + device->name() + " renderer");
    device->SetKeepFrameCopy(!options_.screenshot.empty());
    RenderSystem::Get().SetDevice(std::move(device));
    outputs_ = AudioSettings::Outputs();
    return true;
  }

  RunResult Run() {
    RunResult result;
    auto& input = InputSystem::Get();
    auto& rs = RenderSystem::Get();
    uint64_t last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (true) {
      if (!PumpEvents(input, rs)) {
        result.outcome = RunOutcome::Quit;
        break;
      }
      if (minimised_) {
        // Nothing is drawn while minimised; the frame time after restoring is clamped below.
        SDL_WaitEventTimeout(nullptr, 100);
        continue;
      }
      const uint64_t now = SDL_GetPerformanceCounter();
      const double real = static_cast<double>(now - last) / frequency;
      last = now;
      const float step = std::min(static_cast<float>(real), engine_.TimeData().maximumDeltaTime);
      engine_.RunFrame(step, real);
      ++result.frames;
      if (engine_.QuitRequested()) {
        result.outcome = RunOutcome::Quit;
        break;
      }
      if (options_.maxFrames >= 0 && result.frames >= options_.maxFrames) {
        result.outcome = RunOutcome::FramesDone;
        break;
      }
      Throttle(last, frequency);
    }
    WriteScreenshot(rs, options_.screenshot, result);
    return result;
  }

 private:
  // False when the window was closed.
  bool PumpEvents(InputSystem& input, RenderSystem& rs) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      const PointerMapping map = MappingOf(window_, rs.device());
      switch (e.type) {
        case SDL_QUIT:
          engine_.Quit();
          return false;
        case SDL_MOUSEMOTION:
          input.Queue(InputEvent::MouseMove(map.ToScreen(e.motion.x, e.motion.y)));
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          const int button = ButtonOf(e.button.button);
          if (button < 0) break;
          const Vector2 p = map.ToScreen(e.button.x, e.button.y);
          input.Queue(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown(p, button)
                                                    : InputEvent::MouseUp(p, button));
          break;
        }
        case SDL_MOUSEWHEEL:
          input.Queue(InputEvent::Wheel(e.wheel.preciseY));
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
          const KeyCode k = KeyCodeFromSdl(e.key.keysym.sym);
          if (k == KeyCode::None) break;
          input.Queue(e.type == SDL_KEYDOWN ? InputEvent::KeyDown(k) : InputEvent::KeyUp(k));
          break;
        }
        case SDL_TEXTINPUT:
          input.Queue(InputEvent::Text(e.text.text));
          break;
        case SDL_WINDOWEVENT:
          OnWindowEvent(e.window.event, input);
          break;
        case SDL_AUDIODEVICEADDED:
        case SDL_AUDIODEVICEREMOVED:
          if (e.adevice.iscapture == 0) OnOutputDevicesReported();
          break;
        default:
          break;
      }
    }
    return true;
  }

  // SDL reports every output device as added whenever its audio starts, and a reset of the audio (what
  // the game does on a change of device) starts it again: taken at its word, each report would reset
  // the audio once more, for ever. Only a list of outputs that differs from the last one seen under the
  // same driver is a change of device; another driver means the audio was opened again (or fell back to
  // the dummy driver). The audio module then reopens its device and tells its listeners.
  void OnOutputDevicesReported() {
    AudioOutputs now = AudioSettings::Outputs();
    const bool changed = now.driver == outputs_.driver && now.devices != outputs_.devices;
    outputs_ = std::move(now);
    if (changed) AudioSettings::NotifyOutputDeviceChanged();
  }

  void OnWindowEvent(uint8_t event, InputSystem& input) {
    switch (event) {
      case SDL_WINDOWEVENT_FOCUS_LOST:
        if (!focused_) break;
        focused_ = false;
        input.Queue(InputEvent::FocusLost());
        engine_.SetApplicationFocus(false);
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (focused_) break;
        focused_ = true;
        engine_.SetApplicationFocus(true);
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        if (minimised_) break;
        minimised_ = true;
        engine_.SetApplicationPause(true);
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        if (!minimised_) break;
        minimised_ = false;
        engine_.SetApplicationPause(false);
        break;
      case SDL_WINDOWEVENT_CLOSE:
        break;  // followed by SDL_QUIT for the only window
      default:
        break;
    }
  }

  void Throttle(uint64_t frameStart, double frequency) const {
    const int target =
        engine_.TimeData().targetFrameRate > 0 ? engine_.TimeData().targetFrameRate : kDefaultFrameCap;
    const double budget = 1.0 / target;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
  }

  Engine& engine_;
  const WindowOptions& options_;
  SDL_Window* window_ = nullptr;
  AudioOutputs outputs_;  // as last seen
  bool videoStarted_ = false;
  bool focused_ = true;
  bool minimised_ = false;
};
}  // namespace

RunResult RunHeadless(Engine& engine, const HeadlessOptions& options) {
  RunResult result;
  auto& rs = RenderSystem::Get();
  const bool shoots = !options.screenshot.empty();
  if (shoots && options.offscreen) {
    std::string error;
    auto device = SdlRenderDevice::CreateOffscreen(options.width, options.height, &error);
    if (!device) {
      result.message = error;
      Debug::LogError(error);
      return result;
    }
    rs.SetDevice(std::move(device));
  } else {
    rs.SetDevice(std::make_unique<NullRenderDevice>(Vector2Int{options.width, options.height}));
  }
  InputSystem::Get();
  HeadlessDriver driver(engine, options.step > 0.0f ? options.step : 1.0f / 60.0f);
  const int frames = std::max(0, options.frames);
  const bool wasDrawing = rs.drawing();
  // Every frame but the one the screenshot keeps runs undrawn: what is drawn never feeds back into
  // the game, so the last frame's picture is the same.
  rs.SetDrawing(false);
  result.frames = driver.RunFrames(shoots ? std::max(0, frames - 1) : frames);
  if (shoots && result.frames == frames - 1 && !engine.QuitRequested()) {
    rs.SetDrawing(true);
    result.frames += driver.RunFrames(1);
  } else if (shoots) {
    // The game quit (or no frame was asked for): the state it ended in is what the picture shows.
    rs.Render();
  }
  rs.SetDrawing(wasDrawing);
  result.outcome = engine.QuitRequested() ? RunOutcome::Quit : RunOutcome::FramesDone;
  WriteScreenshot(rs, options.screenshot, result);
  return result;
}

RunResult RunWindowed(Engine& engine, const WindowOptions& options) {
  std::string why;
  {
    WindowSession session(engine, options);
    if (session.Open(why)) return session.Run();
  }
  Debug::LogWarning("no display available (" + why + "): running headless");
  RunResult result = RunHeadless(engine, options.headlessFallback);
  if (result.outcome != RunOutcome::Failed) result.outcome = RunOutcome::NoDisplay;
  result.message = "no display available: " + why;
  return result;
}

bool SaveScreenshot(const std::filesystem::path& path) {
  if (!Engine::HasCurrent()) return false;
  auto* rs = Engine::Current().FindService<RenderSystem>();
  return rs && rs->SaveScreenshot(path);
}

}  // namespace engine
