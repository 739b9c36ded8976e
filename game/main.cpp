// The game's entry point: options, the engine, the scene list, the main loop.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <limits>
#include <string>

#include "app/SceneLoader.h"
#include "app/UIParlin.h"
#include "engine/audio/AudioSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Backends.h"
#include "engine/res/Resources.h"
#include "engine/store/Storage.h"
#include "game/ServiceOverlay.h"
#include "game/scenes/GameScenes.h"
#include "tables/TableAccess_TableDefine_Extensions.h"

namespace {

struct Options {
  bool headless = false;
  int frames = -1;
  uint32_t seed = 0;
  std::string dataDir;
  std::string contentDir;
  std::string screenshot;
  bool quitAtLobby = false;
};

}  // namespace

// Exceptions of the game's callbacks are caught and logged inside the frame; one that escapes anyway
// (start-up, shutdown) is reported here, and the run fails.
int main(int argc, char** argv) try {
  Options opt;
  CLI::App app{"wv: a squad of shooters against waves of monsters, planet after planet"};
  app.add_flag("--headless", opt.headless, "run without a window, with a fixed time step");
  app.add_option("--frames", opt.frames, "stop after this many frames")->check(CLI::NonNegativeNumber);
  app.add_option("--seed", opt.seed, "seed of the random source");
  app.add_option("--data-dir", opt.dataDir, "folder of saves and settings");
  app.add_option("--content-dir", opt.contentDir, "folder of the game's content");
  app.add_option("--screenshot", opt.screenshot, "write the last frame as PNG to this file");
  app.add_flag("--quit-at-lobby", opt.quitAtLobby,
               "quit once the lobby has shown its first frame (times a start; a new player's first "
               "start goes to the tutorial's battle instead)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    std::fputs(app.help().c_str(), stderr);
    return 2;
  }

  // The window build plays sound through the mixer (which falls back to a dummy driver without a
  // sound device); headless runs keep every source's state on the silent device.
#ifndef DEV
  // Notices of the simulated services and development lines are for the development builds.
  engine::Debug::SetStderrMinimum(engine::LogType::Warning);
#endif
  engine::AudioSettings::SetDeviceKind(opt.headless ? engine::AudioDeviceKind::Silent
                                                    : engine::AudioDeviceKind::Mixer);
  engine::Engine engine;
  engine::Random::InitState(opt.seed);
  if (!opt.dataDir.empty()) engine::Storage::SetPersistentDataPath(opt.dataDir);
  if (!opt.contentDir.empty()) engine::Resources::SetRoot(opt.contentDir);
  // Without its content the game could only draw boxes and save a broken start: it stops before either.
  if (const std::string missing = wv::scenes::MissingContent(engine::Resources::Root()); !missing.empty()) {
    engine::Debug::LogError(missing);
    return 1;
  }
  wv::scenes::RegisterContentLoaders();
  // The tuning values' readers do not check their rows: a missing key or a short list is reported here.
  Tamborel::Table::TableAccess::CheckDefineTable();
  wv::scenes::RegisterGameScenes(engine.Scenes());
  engine.Scenes().LoadScene(0);
  bool lobbyShown = false;
  if (opt.quitAtLobby) {
    // After every other system of the render phase: the frame that ends here is the lobby's first
    // shown one.
    engine.Loop().AddSystem(engine::LoopPhase::Render, std::numeric_limits<int>::max(), [&] {
      if (engine.Scenes().GetActiveScene().buildIndex() != static_cast<int>(SceneIndex::Lobby)) return;
      lobbyShown = true;
      engine.Quit();
    });
  }
#ifdef DEV
  Parlin::CreateDeveloperConsole();
#endif

  engine::RunResult result;
  if (opt.headless) {
    engine::HeadlessOptions headless;
    // Without a frame count a headless run has nothing to end it but the game quitting.
    headless.frames = opt.frames >= 0 ? opt.frames : std::numeric_limits<int>::max();
    headless.screenshot = opt.screenshot;
    result = engine::RunHeadless(engine, headless);
  } else {
    wv::InstallServiceOverlay();
    engine::WindowOptions window;
    window.maxFrames = opt.frames;
    window.screenshot = opt.screenshot;
    window.headlessFallback.frames = opt.frames >= 0 ? opt.frames : 600;
    window.headlessFallback.screenshot = opt.screenshot;
    result = engine::RunWindowed(engine, window);
  }
  if (result.outcome == engine::RunOutcome::Failed) {
    engine::Debug::LogError("wv could not start: " + result.message);
    return 1;
  }
  // A start that never got to the lobby timed nothing.
  if (opt.quitAtLobby && !lobbyShown) {
    engine::Debug::LogError("the lobby was not shown in " + std::to_string(result.frames) + " frames");
    return 1;
  }
  if (!opt.screenshot.empty() && !result.screenshotWritten) {
    engine::Debug::LogError("the screenshot was not written: " + opt.screenshot);
    return 1;
  }
  engine.Quit();
  return 0;
} catch (...) {
  engine::Debug::LogException("wv stopped on an unexpected error");
  return 1;
}
