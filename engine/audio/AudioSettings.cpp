/*
 * Forwards output queries, resets and configuration listeners to the current engine's AudioSystem.
 * The device kind and the list of outputs are process-wide and need no engine.
 */
#include "engine/audio/AudioSettings.h"

#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlMixer.h"

namespace engine {
namespace {
// Read by AudioSystem's constructor through DeviceKind(), so a later SetDeviceKind leaves the
// device of an existing system alone.
AudioDeviceKind g_deviceKind = AudioDeviceKind::Silent;
}  // namespace

void AudioSettings::SetDeviceKind(AudioDeviceKind kind) {
  g_deviceKind = kind;
}

AudioDeviceKind AudioSettings::DeviceKind() {
  return g_deviceKind;
}

std::string AudioSettings::DeviceName() {
  return AudioSystem::Current().Device().Name();
}

AudioConfiguration AudioSettings::GetConfiguration() {
  return AudioSystem::Current().Configuration();
}

bool AudioSettings::Reset(const AudioConfiguration& configuration) {
  return AudioSystem::Current().Reset(configuration);
}

AudioConfigurationListenerId AudioSettings::AddConfigurationChangedListener(std::function<void(bool)> fn) {
  return AudioSystem::Current().AddConfigurationChangedListener(std::move(fn));
}

void AudioSettings::RemoveConfigurationChangedListener(AudioConfigurationListenerId id) {
  AudioSystem::Current().RemoveConfigurationChangedListener(id);
}

// Only raises the event with true; sources keep playing and the output is not opened again, unlike
// in Reset.
void AudioSettings::NotifyOutputDeviceChanged() {
  AudioSystem::Current().RaiseConfigurationChanged(true);
}

AudioOutputs AudioSettings::Outputs() {
  return sdlmixer::CurrentOutputs();
}

}  // namespace engine
