/*
 * Forwards the listener's pause and volume to the current engine's AudioSystem, which holds both
 * values, so a current engine is needed for every call.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

bool AudioListener::pause() {
  return AudioSystem::Current().ListenerPaused();
}

void AudioListener::SetPause(bool paused) {
  AudioSystem::Current().SetListenerPaused(paused);
}

float AudioListener::volume() {
  return AudioSystem::Current().ListenerVolume();
}

void AudioListener::SetVolume(float volume) {
  AudioSystem::Current().SetListenerVolume(volume);
}

}  // namespace engine
