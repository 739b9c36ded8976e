#include "engine/audio/AudioClipLoader.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/audio/SdlMixer.h"
#include "engine/audio/SynthDescription.h"

namespace engine {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

LoadResult<AudioClip> Decode(const std::filesystem::path& file) {
  const sdlmixer::OpenResult mixer = sdlmixer::OpenForDecoding();
  if (!mixer.ok) return LoadResult<AudioClip>::Fail(file.string() + ": cannot decode sound: " + mixer.error);
  Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
  if (!chunk) return LoadResult<AudioClip>::Fail(file.string() + ": not a readable sound: " + Mix_GetError());
  // The mixer converted the sound to its open format, which is the clip format.
  std::vector<int16_t> pcm(chunk->alen / sizeof(int16_t));
  if (!pcm.empty()) std::memcpy(pcm.data(), chunk->abuf, pcm.size() * sizeof(int16_t));
  Mix_FreeChunk(chunk);
  return LoadResult<AudioClip>::Ok(std::make_shared<AudioClip>(file.stem().string(), std::move(pcm)));
}

// `where` names the description in messages; the clip is called `clipName`.
LoadResult<AudioClip> Synthesise(const std::string& json, const std::string& where,
                                 const std::string& clipName) {
  std::string error;
  const std::optional<SynthDescription> description = SynthDescription::Parse(json, where, error);
  if (!description) return LoadResult<AudioClip>::Fail(error);
  return LoadResult<AudioClip>::Ok(std::make_shared<AudioClip>(clipName, description->Render()));
}

}  // namespace

void AudioClipLoader::Register() {
  if (Resources::HasLoader<AudioClip>()) return;
  Resources::RegisterLoader<AudioClip>([](const ResourceRequest& request) {
    const auto kExtensions = {std::string_view(".wav"), std::string_view(".ogg"), std::string_view(".json")};
    const std::optional<std::filesystem::path> file = request.FindFile(kExtensions);
    if (!file) return LoadResult<AudioClip>::Fail(request.NotFoundMessage(kExtensions));
    return LoadFile(*file);
  });
}

LoadResult<AudioClip> AudioClipLoader::LoadFile(const std::filesystem::path& file) {
  const std::string extension = Lower(file.extension().string());
  if (extension == ".json") {
    std::ifstream in(file, std::ios::binary);
    if (!in) return LoadResult<AudioClip>::Fail("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return Synthesise(text.str(), file.string(), file.stem().string());
  }
  if (extension == ".wav" || extension == ".ogg") return Decode(file);
  return LoadResult<AudioClip>::Fail(file.string() +
                                     ": not a sound file (.wav, .ogg or a .json synth description)");
}

LoadResult<AudioClip> AudioClipLoader::LoadSynth(const std::string& json, const std::string& name) {
  return Synthesise(json, name, name);
}

}  // namespace engine
