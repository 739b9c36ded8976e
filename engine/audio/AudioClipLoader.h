#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/res/Resources.h"

namespace engine {

// Loads clips: a WAV or OGG file decoded by SDL2_mixer, or one of our synth descriptions (.json)
// rendered to PCM. Either way the clip is in the one playback format when it is returned. A description
// read from a file uses the samples baked for it at build time (see BakedContent.h) when they are
// there, and is synthesised otherwise.
class AudioClipLoader {
 public:
  // Makes Resources::Load<AudioClip>(path) work (tries path.wav, path.ogg, path.json); idempotent.
  static void Register();
  // A file by its full name, chosen by its extension; no clip and a message naming the file on failure.
  static LoadResult<AudioClip> LoadFile(const std::filesystem::path& file);
  // Synthesises a .json description and writes its samples beside it, for later loads of the file; a
  // message when it cannot.
  static std::optional<std::string> Bake(const std::filesystem::path& file);
  // A synth description given as text (`name` names it in messages and becomes the clip's name).
  static LoadResult<AudioClip> LoadSynth(const std::string& json, const std::string& name);
};

}  // namespace engine
