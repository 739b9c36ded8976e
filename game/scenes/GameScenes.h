#pragma once
#include <filesystem>
#include <string>

class InGameUI;
namespace engine {
class Canvas;
class Scene;
class SceneManager;
}  // namespace engine

namespace wv::scenes {

// Loaders of the asset kinds whose modules do not register themselves on first use. Once per process,
// before anything is loaded.
void RegisterContentLoaders();

// Empty when `root` holds the game's content: the scenes' atlas and the table assets that the build
// writes next to it (the source tree's content/ alone has no tables). Otherwise the one message that
// says the content folder is missing and where it was looked for.
std::string MissingContent(const std::filesystem::path& root);

// Registers the templates the scenes make (pools, popups, maps) and the four scenes in their build
// order: boot, title, lobby, battle. The controllers move by position, so the order is part of the game.
void RegisterGameScenes(engine::SceneManager& scenes);

// The builders themselves, for tests that change a scene after it is built.
void BuildBootScene(engine::Scene scene);
void BuildTitleScene(engine::Scene scene);
void BuildLobbyScene(engine::Scene scene);
void BuildBattleScene(engine::Scene scene);
// The battle screen on the battle scene's main canvas, with the canvas's InGameUI bound to it (also
// for benchmarks that run a battle with its screen).
InGameUI* AddBattleScreen(engine::Canvas& mainCanvas);

}  // namespace wv::scenes
