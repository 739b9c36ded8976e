#pragma once
// Content that the game generates from descriptions (rasterised sprites, synthesised sounds) is made
// once at build time and kept in a ".baked" folder beside its description, named by a hash of the
// description's text and of what made it. A loader that finds the file for a description uses it
// instead of generating; an edited description (or a new generator) hashes differently, so it never
// meets a stale result: it is simply generated again at load.
#include <filesystem>
#include <string_view>

namespace engine {

// The folder, beside their descriptions, that holds the baked results.
inline constexpr std::string_view kBakedFolder = ".baked";

// Where the result of `description` made by `maker` (a name with a version, changed whenever the
// generator's output changes) lives, for a description in `folder`.
std::filesystem::path BakedPath(const std::filesystem::path& folder, std::string_view maker,
                                std::string_view description, std::string_view extension);

}  // namespace engine
