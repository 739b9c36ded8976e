// The game's entry point: options, the engine, the scene list, the main loop.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"

namespace {

struct Options {
  bool headless = false;
  int frames = -1;
  uint32_t seed = 0;
  bool seedGiven = false;
  std::string dataDir;
  std::string contentDir;
};

void RegisterScenes(engine::SceneManager& scenes) {
  // Boot, title, lobby and battle. Their content grows with the game's subsystems.
  scenes.RegisterScene(0, "Boot", [](engine::Scene) {});
  scenes.RegisterScene(1, "Title", [](engine::Scene) {});
  scenes.RegisterScene(2, "Lobby", [](engine::Scene) {});
  scenes.RegisterScene(3, "Battle", [](engine::Scene) {});
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  CLI::App app{"wv: a squad of shooters against waves of monsters, planet after planet"};
  app.add_flag("--headless", opt.headless, "run without a window, with a fixed time step");
  app.add_option("--frames", opt.frames, "stop after this many frames")->check(CLI::NonNegativeNumber);
  app.add_option("--seed", opt.seed, "seed of the random source");
  app.add_option("--data-dir", opt.dataDir, "folder of saves and settings");
  app.add_option("--content-dir", opt.contentDir, "folder of the game's content");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    std::fputs(app.help().c_str(), stderr);
    return 2;
  }
  opt.seedGiven = app.count("--seed") > 0;

  engine::Engine engine;
  engine::Random::InitState(opt.seed);
  RegisterScenes(engine.Scenes());
  engine.Scenes().LoadScene(0);

  engine::HeadlessDriver driver(engine);
  if (opt.frames >= 0) {
    driver.RunFrames(opt.frames);
  } else {
    while (!engine.QuitRequested()) driver.RunFrame();
  }
  engine.Quit();
  return 0;
}
