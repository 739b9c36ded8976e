#pragma once
#include <string>

#include "engine/audio/AudioSettings.h"

// Internal to engine/audio: SDL's audio subsystem and the mixer are process-wide, shared by the clip
// decoder and the mixer device.
namespace engine::sdlmixer {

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
