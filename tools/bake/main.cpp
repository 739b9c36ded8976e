// wv-bake: draws the sprite descriptions and synthesises the sound descriptions of a content folder,
// writing the results into ".baked" folders beside them, so that the game loads them instead of making
// them at every start. Run by the build on its content folder after the content is copied there.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/audio/AudioClipLoader.h"
#include "engine/render/SpriteLoader.h"
#include "engine/res/BakedContent.h"

namespace fs = std::filesystem;

namespace {

// The descriptions below `folder`, in name order (the baked folders left out).
std::vector<fs::path> Descriptions(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_directory() && it->path().filename() == engine::kBakedFolder) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && it->path().extension() == ".json") found.push_back(it->path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Old results go first: a description changed since the last build leaves none behind.
void ClearBaked(const fs::path& folder) {
  std::error_code ec;
  std::vector<fs::path> baked;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_directory() && it->path().filename() == engine::kBakedFolder) {
      baked.push_back(it->path());
      it.disable_recursion_pending();
    }
  }
  for (const fs::path& path : baked) fs::remove_all(path, ec);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Draws sprite descriptions and synthesises sound descriptions into .baked folders"};
  fs::path content;
  std::vector<std::string> spriteFolders, soundFolders;
  app.add_option("--content", content, "the build's content folder")
      ->required()
      ->check(CLI::ExistingDirectory);
  app.add_option("--sprites", spriteFolders,
                 "folders of sprite descriptions, relative to the content folder");
  app.add_option("--sounds", soundFolders, "folders of sound descriptions, relative to the content folder");
  CLI11_PARSE(app, argc, argv);

  int failures = 0, sprites = 0, sounds = 0;
  for (const std::string& folder : spriteFolders) {
    ClearBaked(content / folder);
    for (const fs::path& file : Descriptions(content / folder)) {
      std::string error;
      const int made = engine::SpriteLoader::Bake(file, &error);
      if (made < 0) {
        std::fprintf(stderr, "wv-bake: %s\n", error.c_str());
        ++failures;
      } else {
        sprites += made;
      }
    }
  }
  for (const std::string& folder : soundFolders) {
    ClearBaked(content / folder);
    for (const fs::path& file : Descriptions(content / folder)) {
      if (const std::optional<std::string> error = engine::AudioClipLoader::Bake(file)) {
        std::fprintf(stderr, "wv-bake: %s\n", error->c_str());
        ++failures;
      } else {
        ++sounds;
      }
    }
  }
  std::printf("wv-bake: %d sprites, %d sounds\n", sprites, sounds);
  return failures == 0 ? 0 : 1;
}
