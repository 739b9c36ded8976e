#pragma once
#include <SDL_mixer.h>

#include <string>

#include "engine/audio/AudioSettings.h"

// Internal to engine/audio: SDL's audio subsystem and the mixer are process-wide, shared by the clip
// decoder and the mixer device.
namespace engine::sdlmixer {

// The mixer library's functions this engine calls. The library is opened at the first use (a headless
// run with the silent device and no sound files never opens it); each pointer has the header's type.
struct MixerApi {
  decltype(&::Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_Init) Init = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_LoadWAV) LoadWAV = nullptr;
  decltype(&::Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_GetChunk) GetChunk = nullptr;
  decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&::Mix_Playing) Playing = nullptr;
  decltype(&::Mix_Volume) Volume = nullptr;
  decltype(&::Mix_Pause) Pause = nullptr;
  decltype(&::Mix_Resume) Resume = nullptr;
};
// The functions, or null when the library cannot be opened (`error`, when given, says why).
const MixerApi* Mixer(std::string* error = nullptr);

struct OpenResult {
  bool ok = false;
  std::string driver;  // SDL's audio driver in use ("pulseaudio", "dummy", ...)
  std::string error;   // why it failed, or why the real device was given up (fallback to dummy)
  bool fellBack = false;
};

// Makes sure the mixer is open in the clip format, for decoding only: when it is closed it is opened on
// SDL's dummy driver, so that loading a sound never touches (or complains about) the machine's device.
OpenResult OpenForDecoding();
// Opens the mixer on the machine's sound device for playback; when there is none (SDL's audio fails to
// start, or the device cannot be opened) it falls back to SDL's dummy driver. A mixer open for
// decoding only is closed and opened again. `bufferFrames` is the device buffer.
OpenResult OpenForPlayback(int bufferFrames);
// Closes the playback mixer (a decoding-only mixer stays open).
void ClosePlayback();
// What SDL offers now (see AudioSettings::Outputs).
AudioOutputs CurrentOutputs();

}  // namespace engine::sdlmixer
