#pragma once
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

// Headless: the fixed-step driver. Nobody sees its frames, so only the one a screenshot keeps is drawn
// (the last, on an offscreen software surface); without a screenshot nothing is drawn at all.
struct HeadlessOptions {
  int frames = 1;             // frames to run (fewer when the game quits)
  float step = 1.0f / 60.0f;  // seconds per frame
  int width = 540;
  int height = 960;
  bool offscreen = true;             // the screenshot's frame on pixels (false: the null device)
  std::filesystem::path screenshot;  // when set, the last frame is written there as PNG
};

// The desktop window: real frame times (clamped to Time::maximumDeltaTime), focus loss and minimise sent
// as application focus and pause, closing ends the loop.
struct WindowOptions {
  int width = 540;
  int height = 960;
  std::string title = "wv";
  bool resizable = true;
  bool preferAccelerated = true;
  int maxFrames = -1;                // stop after this many frames (-1: until the game quits)
  std::filesystem::path screenshot;  // when set, the last frame is written there as PNG
  HeadlessOptions headlessFallback;  // what runs when there is no display
};

enum class RunOutcome {
  Quit,        // the game quit or the window was closed
  FramesDone,  // the frame limit was reached
  NoDisplay,   // no display: ran headless instead
  Failed,      // could not start (see message)
};

struct RunResult {
  RunOutcome outcome = RunOutcome::Failed;
  int frames = 0;
  std::string message;
  bool screenshotWritten = false;
};

RunResult RunHeadless(Engine& engine, const HeadlessOptions& options);
// When no window can be opened it logs why, says it runs headless, and runs options.headlessFallback.
RunResult RunWindowed(Engine& engine, const WindowOptions& options);
// Writes the current engine's last frame as PNG; false when nothing keeps pixels or writing fails.
bool SaveScreenshot(const std::filesystem::path& path);

}  // namespace engine
