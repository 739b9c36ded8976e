/*
 * Produces AudioClips from sound files and synth descriptions, all in the clip's single PCM
 * format. LoadFile chooses by extension: WAV and OGG are decoded by the mixer, while JSON goes to
 * Synthesise, which takes baked samples if it finds them and renders otherwise. Bake writes the
 * files that ReadSamples later reads. The two meet only through BakedSamples, so both must pass it
 * the same folder and exactly the same text.
 */
#include "engine/audio/AudioClipLoader.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/audio/SdlMixer.h"
#include "engine/audio/SynthDescription.h"
#include "engine/res/BakedContent.h"

namespace engine {
namespace {

// The unsigned char parameter matters: std::tolower is undefined for negative values, which plain
// char can hold for non-ASCII bytes.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

LoadResult<AudioClip> Decode(const std::filesystem::path& file) {
  // Must precede LoadWAV: the opening loads the mixer's functions and sets the format that sounds
  // are converted to.
  const sdlmixer::OpenResult mixer = sdlmixer::OpenForDecoding();
  if (!mixer.ok) return LoadResult<AudioClip>::Fail(file.string() + ": cannot decode sound: " + mixer.error);
  const sdlmixer::MixerApi& mix = *sdlmixer::Mixer();  // loaded by the opening above
  Mix_Chunk* chunk = mix.LoadWAV(file.string().c_str());
  if (!chunk) return LoadResult<AudioClip>::Fail(file.string() + ": not a readable sound: " + Mix_GetError());
  // The mixer converted the sound to its open format, which is the clip format.
  std::vector<int16_t> pcm(chunk->alen / sizeof(int16_t));
  // alen counts bytes, so 8 bytes give 4 samples, or 2 stereo frames. An empty vector may have a
  // null data pointer, which memcpy must not receive.
  if (!pcm.empty()) std::memcpy(pcm.data(), chunk->abuf, pcm.size() * sizeof(int16_t));
  // The samples were copied out above because the chunk's buffer goes away with it.
  mix.FreeChunk(chunk);
  return LoadResult<AudioClip>::Ok(std::make_shared<AudioClip>(file.stem().string(), std::move(pcm)));
}

// The synthesiser's name in the baked files' hash: raise its number whenever rendered samples change.
constexpr std::string_view kSynthesiser = "synth-1";

// The whole JSON text goes into the path, not the description's file name, so samples are looked
// up by content.
std::filesystem::path BakedSamples(const std::filesystem::path& folder, const std::string& json) {
  return BakedPath(folder, kSynthesiser, json, ".pcm");
}

// The clip format's samples as they lie in memory, native byte order: the build made them on this
// machine. None when the file cannot be read or is not whole frames.
std::optional<std::vector<int16_t>> ReadSamples(const std::filesystem::path& file) {
  std::error_code ec;
  // The error_code overload does not throw; a missing file is the ordinary case for a description
  // that was never baked.
  const auto size = std::filesystem::file_size(file, ec);
  constexpr size_t kFrame = sizeof(int16_t) * AudioClip::kChannels;
  // A frame is 2 bytes times 2 channels, so 12 bytes pass as 3 frames and 10 bytes are refused.
  if (ec || size == 0 || size % kFrame != 0) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::vector<int16_t> pcm(size / sizeof(int16_t));
  // A read that ends early also sets the fail state, so a partly read file is never returned as a
  // clip.
  if (!in.read(reinterpret_cast<char*>(pcm.data()), static_cast<std::streamsize>(size))) return std::nullopt;
  return pcm;
}

// `where` names the description in messages; the clip is called `clipName`. With a folder, samples
// baked there for this text are used instead of synthesising.
LoadResult<AudioClip> Synthesise(const std::string& json, const std::string& where,
                                 const std::string& clipName,
                                 const std::filesystem::path* bakedFolder = nullptr) {
  // Parsing comes before the baked lookup, so an invalid description fails with its message even
  // if samples for it exist.
  std::string error;
  const std::optional<SynthDescription> description = SynthDescription::Parse(json, where, error);
  if (!description) return LoadResult<AudioClip>::Fail(error);
  if (bakedFolder) {
    if (std::optional<std::vector<int16_t>> pcm = ReadSamples(BakedSamples(*bakedFolder, json)))
      return LoadResult<AudioClip>::Ok(std::make_shared<AudioClip>(clipName, std::move(*pcm)));
  }
  return LoadResult<AudioClip>::Ok(std::make_shared<AudioClip>(clipName, description->Render()));
}

// Binary mode keeps the bytes as stored. Bake and LoadFile both read through here, so an unchanged
// file yields the same baked path in both.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

void AudioClipLoader::Register() {
  // A loader that is already registered stays in place.
  if (Resources::HasLoader<AudioClip>()) return;
  Resources::RegisterLoader<AudioClip>([](const ResourceRequest& request) {
    const auto kExtensions = {std::string_view(".wav"), std::string_view(".ogg"), std::string_view(".json")};
    const std::optional<std::filesystem::path> file = request.FindFile(kExtensions);
    if (!file) return LoadResult<AudioClip>::Fail(request.NotFoundMessage(kExtensions));
    return LoadFile(*file);
  });
}

LoadResult<AudioClip> AudioClipLoader::LoadFile(const std::filesystem::path& file) {
  // Lower case serves only the comparison, so "Hit.WAV" is decoded, and the file is still opened
  // by its own spelling.
  const std::string extension = Lower(file.extension().string());
  if (extension == ".json") {
    const std::optional<std::string> text = ReadText(file);
    if (!text) return LoadResult<AudioClip>::Fail("cannot read " + file.string());
    const std::filesystem::path folder = file.parent_path();
    return Synthesise(*text, file.string(), file.stem().string(), &folder);
  }
  if (extension == ".wav" || extension == ".ogg") return Decode(file);
  return LoadResult<AudioClip>::Fail(file.string() +
                                     ": not a sound file (.wav, .ogg or a .json synth description)");
}

// The result is the error message, so an empty optional means success. Samples are rendered anew
// on each call, even when a baked file is already there.
std::optional<std::string> AudioClipLoader::Bake(const std::filesystem::path& file) {
  const std::optional<std::string> text = ReadText(file);
  if (!text) return "cannot read " + file.string();
  std::string error;
  const std::optional<SynthDescription> description = SynthDescription::Parse(*text, file.string(), error);
  if (!description) return error;
  const std::vector<int16_t> pcm = description->Render();
  const std::filesystem::path out = BakedSamples(file.parent_path(), *text);
  std::error_code ec;
  // `ec` is not tested: if the folder could not be made, the stream below fails to open and the
  // write error is returned.
  std::filesystem::create_directories(out.parent_path(), ec);
  std::ofstream stream(out, std::ios::binary | std::ios::trunc);
  stream.write(reinterpret_cast<const char*>(pcm.data()),
               static_cast<std::streamsize>(pcm.size() * sizeof(int16_t)));
  if (!stream) return "cannot write " + out.string();
  return std::nullopt;
}

// Without a folder no baked samples are looked up, so the text is rendered on every call.
LoadResult<AudioClip> AudioClipLoader::LoadSynth(const std::string& json, const std::string& name) {
  return Synthesise(json, name, name);
}

}  // namespace engine
