/*
 * Opens and closes the one process-wide mixer, and loads its library on first use. g_state records
 * whether the mixer is closed, open for decoding on the dummy driver, or open for playback. Both
 * open functions go through TryOpen and finish in Opened, which sets the state, and CloseAll
 * undoes it. Nothing here locks, so calls must not overlap.
 */
#include "engine/audio/SdlMixer.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/core/LazyLibrary.h"

namespace engine::sdlmixer {

const MixerApi* Mixer(std::string* error) {
  static LazyApi<MixerApi> mixer(
      "libSDL2_mixer-2.0.so.0", "libsdl2-mixer-2.0-0", [](LazyLibrary& l, MixerApi& api) {
        // The chain stops at the first function that cannot be bound and yields false, so a partly
        // bound table does not count as success.
        return l.Bind(api.OpenAudioDevice, "Mix_OpenAudioDevice") &&
               l.Bind(api.CloseAudio, "Mix_CloseAudio") && l.Bind(api.Init, "Mix_Init") &&
               l.Bind(api.AllocateChannels, "Mix_AllocateChannels") && l.Bind(api.LoadWAV, "Mix_LoadWAV") &&
               l.Bind(api.QuickLoad_RAW, "Mix_QuickLoad_RAW") && l.Bind(api.FreeChunk, "Mix_FreeChunk") &&
               l.Bind(api.GetChunk, "Mix_GetChunk") && l.Bind(api.PlayChannel, "Mix_PlayChannel") &&
               l.Bind(api.Playing, "Mix_Playing") && l.Bind(api.Volume, "Mix_Volume") &&
               l.Bind(api.Pause, "Mix_Pause") && l.Bind(api.Resume, "Mix_Resume");
      });
  return mixer.Get(error);
}

namespace {

enum class State { Closed, Decoding, Playback };
State g_state = State::Closed;
bool g_exitHook = false;

void CloseAll() {
  // Lets the exit hook and OpenForPlayback call this in any state, and keeps Mixer() from being
  // called when nothing was opened.
  if (g_state == State::Closed) return;
  Mixer()->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_state = State::Closed;
}

// One attempt with whatever driver SDL picks now. On failure everything opened is closed again.
bool TryOpen(int bufferFrames, std::string& error) {
  const MixerApi* mix = Mixer(&error);
  if (!mix) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  // No format changes allowed: SDL converts to the device, and clips stay in one format.
  if (mix->OpenAudioDevice(AudioClip::kFrequency, AUDIO_S16SYS, AudioClip::kChannels, bufferFrames, nullptr,
                           0) != 0) {
    error = Mix_GetError();
    // Balances the SDL_InitSubSystem above, which SDL counts; otherwise the audio subsystem would
    // stay up on this driver and the next attempt could not pick another.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The result is not checked: opening succeeds without OGG support too.
  mix->Init(MIX_INIT_OGG);
  return true;
}

bool OpenOnDummy(int bufferFrames, std::string& error) {
  // The environment variable would win over a normal-priority hint; the dummy driver must win here.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  const bool ok = TryOpen(bufferFrames, error);
  // Without this the override would stay, and a later attempt at the real device would land on the
  // dummy driver as well.
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  return ok;
}

OpenResult Opened(State state) {
  g_state = state;
  if (!g_exitHook) {
    g_exitHook = true;
    // Registered once, after Mixer() has built its static table. Exit runs in reverse order, so
    // the table still exists when CloseAll uses it.
    std::atexit(CloseAll);
  }
  OpenResult result;
  result.ok = true;
  const char* driver = SDL_GetCurrentAudioDriver();
  result.driver = driver ? driver : "";
  return result;
}

}  // namespace

OpenResult OpenForDecoding() {
  // A mixer open in either mode will do, since both use the clip format; passing g_state on keeps
  // a playback mixer marked as such.
  if (g_state != State::Closed) return Opened(g_state);
  OpenResult result;
  if (!OpenOnDummy(1024, result.error)) return result;
  return Opened(State::Decoding);
}

OpenResult OpenForPlayback(int bufferFrames) {
  // Already open for playback: it stays as it is and bufferFrames has no effect. A new buffer size
  // needs ClosePlayback first.
  if (g_state == State::Playback) return Opened(State::Playback);
  // A decoding mixer runs on the dummy driver, so it has to be shut down before SDL can choose the
  // real one.
  CloseAll();
  std::string firstError;
  if (TryOpen(bufferFrames, firstError)) return Opened(State::Playback);
  OpenResult result;
  std::string dummyError;
  if (!OpenOnDummy(bufferFrames, dummyError)) {
    result.error = firstError + "; dummy driver: " + dummyError;
    return result;
  }
  result = Opened(State::Playback);
  // Still a success, but the caller can warn with the real device's error.
  result.fellBack = true;
  result.error = firstError;
  return result;
}

void ClosePlayback() {
  if (g_state == State::Playback) CloseAll();
}

AudioOutputs CurrentOutputs() {
  AudioOutputs outputs;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) return outputs;
  const char* driver = SDL_GetCurrentAudioDriver();
  outputs.driver = driver ? driver : "";
  // The 0 asks for outputs, not capture devices. SDL may return -1 when it cannot list them; the
  // loop then does not run and the list stays empty.
  const int count = SDL_GetNumAudioDevices(0);
  for (int i = 0; i < count; ++i) {
    const char* name = SDL_GetAudioDeviceName(i, 0);
    outputs.devices.emplace_back(name ? name : "");
  }
  return outputs;
}

}  // namespace engine::sdlmixer
