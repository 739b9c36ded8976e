#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSettings.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioSource;

// Per-engine audio state: the device, the listener's pause and volume, every source, and the
// configuration event. Every frame (Update phase, before component updates) it advances each playing
// source by the frame's unscaled time times the source's pitch, unless the listener is paused; sources
// that reach the end of a clip stop, looping ones wrap.
class AudioSystem final : public EngineService {
 public:
  AudioSystem();
  ~AudioSystem() override;

  static AudioSystem& Current() { return Engine::Current().GetService<AudioSystem>(); }

  AudioDevice& Device() { return *device_; }
  // Replaces the device; every source is stopped first.
  void SetDevice(std::unique_ptr<AudioDevice> device);

  bool ListenerPaused() const { return listenerPaused_; }
  void SetListenerPaused(bool paused);
  float ListenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume);

  const AudioConfiguration& Configuration() const { return configuration_; }
  bool Reset(const AudioConfiguration& configuration);
  AudioConfigurationListenerId AddConfigurationChangedListener(std::function<void(bool)> fn);
  void RemoveConfigurationChangedListener(AudioConfigurationListenerId id);
  void RaiseConfigurationChanged(bool deviceWasChanged);

  // Stops every source (and its one-shots).
  void StopAll();
  const std::vector<AudioSource*>& Sources() const { return sources_; }

  // Sources register themselves for their lifetime.
  void Register(AudioSource& source);
  void Unregister(AudioSource& source);

 private:
  void Advance(float seconds);
  void ApplyVolumes();

  std::unique_ptr<AudioDevice> device_;
  std::vector<AudioSource*> sources_;
  std::vector<std::pair<AudioConfigurationListenerId, std::function<void(bool)>>> listeners_;
  AudioConfigurationListenerId nextListener_ = 1;
  AudioConfiguration configuration_;
  LoopSystemId system_ = 0;
  float listenerVolume_ = 1.0f;
  bool listenerPaused_ = false;
};

}  // namespace engine
