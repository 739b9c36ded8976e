/*
 * Owns the device and the listener state, and drives every registered source from the engine's
 * loop. Each update the loop system calls Advance, which passes the time step to the sources; they
 * in turn start and stop voices on the device held here. Voice ids belong to the device that gave
 * them out, so SetDevice and Reset stop all sources before they touch the output.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Before component updates, so that they see this frame's positions.
constexpr int kLoopOrder = -100;
constexpr int kMinBuffer = 256;
constexpr int kMaxBuffer = 8192;
}  // namespace

// The device opens with the default buffer size, since configuration_ still has its initial values
// here.
AudioSystem::AudioSystem() {
  AudioClipLoader::Register();
  device_ = CreateAudioDevice(AudioSettings::DeviceKind(), configuration_.bufferFrames);
  system_ = Engine::Current().Loop().AddSystem(LoopPhase::Update, kLoopOrder,
                                               [this] { Advance(Time::unscaledDeltaTime()); });
}

AudioSystem::~AudioSystem() {
  // The loop's callback captures this, so it has to go before the object does.
  Engine::Current().Loop().RemoveSystem(system_);
  StopAll();
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
  if (!device) return;
  // Must run while the old device is still in place, because the sources stop their voices by its
  // ids. The new device then only needs the pause state; volumes reach it with each voice that
  // starts.
  StopAll();
  device_ = std::move(device);
  device_->SetPaused(listenerPaused_);
}

void AudioSystem::SetListenerPaused(bool paused) {
  listenerPaused_ = paused;
  device_->SetPaused(paused);
}

void AudioSystem::SetListenerVolume(float volume) {
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolumes();
}

bool AudioSystem::Reset(const AudioConfiguration& configuration) {
  if (configuration.sampleRate != AudioClip::kFrequency ||
      configuration.speakerChannels != AudioClip::kChannels || configuration.bufferFrames < kMinBuffer ||
      configuration.bufferFrames > kMaxBuffer) {
    Debug::LogError("Audio: cannot use the configuration " + std::to_string(configuration.sampleRate) +
                    " Hz, " + std::to_string(configuration.speakerChannels) + " channels, " +
                    std::to_string(configuration.bufferFrames) + " frames (only " +
                    std::to_string(AudioClip::kFrequency) + " Hz stereo, buffers of " +
                    std::to_string(kMinBuffer) + ".." + std::to_string(kMaxBuffer) + ")");
    return false;
  }
  StopAll();
  // Stored before the event is raised, so a listener that asks for the configuration gets the new
  // one.
  configuration_ = configuration;
  const bool reopened = device_->Reopen(configuration.bufferFrames);
  device_->SetPaused(listenerPaused_);
  RaiseConfigurationChanged(false);
  return reopened;
}

AudioConfigurationListenerId AudioSystem::AddConfigurationChangedListener(std::function<void(bool)> fn) {
  // Ids count up from 1 and are not reused, so removing an old id cannot hit a later listener.
  const AudioConfigurationListenerId id = nextListener_++;
  listeners_.emplace_back(id, std::move(fn));
  return id;
}

void AudioSystem::RemoveConfigurationChangedListener(AudioConfigurationListenerId id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void AudioSystem::RaiseConfigurationChanged(bool deviceWasChanged) {
  // A copy: a listener may add or remove listeners, or Reset (which raises the event again).
  const auto listeners = listeners_;
  for (const auto& [id, fn] : listeners) {
    // Looks in the live list, so a listener removed by an earlier one in this round is not called.
    // One added during the round is not in the copy and waits for the next event.
    const bool stillListening = std::any_of(listeners_.begin(), listeners_.end(),
                                            [id = id](const auto& entry) { return entry.first == id; });
    if (stillListening && fn) fn(deviceWasChanged);
  }
}

void AudioSystem::StopAll() {
  for (AudioSource* source : sources_) source->Stop();
}

void AudioSystem::Register(AudioSource& source) {
  sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
  std::erase(sources_, &source);
}

void AudioSystem::Advance(float seconds) {
  // While paused the positions freeze along with the device, so sources resume where they were and
  // none ends in the meantime.
  if (listenerPaused_ || seconds <= 0.0f) return;
  for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->Advance(seconds);
}

void AudioSystem::ApplyVolumes() {
  for (AudioSource* source : sources_) source->ApplyVolume();
}

}  // namespace engine
