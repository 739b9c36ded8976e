#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/SdlMixer.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::AudioClip;
using engine::AudioConfiguration;
using engine::AudioSettings;
using engine::AudioSource;

std::shared_ptr<AudioClip> Clip(float seconds) {
  const auto frames = static_cast<size_t>(seconds * AudioClip::kFrequency);
  return std::make_shared<AudioClip>("tone", std::vector<int16_t>(frames * 2, 1000));
}

// Voices the mixer library is playing now (the device has opened the library).
int Playing() {
  return engine::sdlmixer::Mixer()->Playing(-1);
}

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class AudioSettingsTest : public wvtest::EngineTest {};

TEST_F(AudioSettingsTest, ResetStopsSourcesAndRaisesTheEventOnce) {
  auto* source = engine::GameObject::Create("Music")->AddComponent<AudioSource>();
  source->SetClip(Clip(1.0f));
  source->SetLoop(true);
  std::vector<bool> events;
  // Like a game's handler: a device change is answered with a reset to the same configuration, after
  // which the music is started again.
  AudioSettings::AddConfigurationChangedListener([&](bool deviceWasChanged) {
    events.push_back(deviceWasChanged);
    if (deviceWasChanged) {
      EXPECT_TRUE(AudioSettings::Reset(AudioSettings::GetConfiguration()));
    }
    source->Play();
  });
  source->Play();
  RunFrames(3);
  AudioSettings::NotifyOutputDeviceChanged();
  EXPECT_EQ(events, (std::vector<bool>{true, false}));
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f) << "the reset stopped it; the handler started it from the beginning";
}

TEST_F(AudioSettingsTest, UnusableConfigurationsAreRefused) {
  int events = 0;
  const auto id = AudioSettings::AddConfigurationChangedListener([&](bool) { ++events; });
  auto* source = engine::GameObject::Create("Music")->AddComponent<AudioSource>();
  source->SetClip(Clip(1.0f));
  source->Play();
  for (const AudioConfiguration bad :
       {AudioConfiguration{48000, 2, 1024}, AudioConfiguration{44100, 6, 1024},
        AudioConfiguration{44100, 2, 16}, AudioConfiguration{44100, 2, 1 << 20}}) {
    EXPECT_FALSE(AudioSettings::Reset(bad));
  }
  EXPECT_EQ(Errors().size(), 4u);
  EXPECT_EQ(events, 0);
  EXPECT_TRUE(source->isPlaying());

  const AudioConfiguration larger{44100, 2, 2048};
  EXPECT_TRUE(AudioSettings::Reset(larger));
  EXPECT_EQ(AudioSettings::GetConfiguration(), larger);
  EXPECT_EQ(events, 1);
  AudioSettings::RemoveConfigurationChangedListener(id);
  AudioSettings::NotifyOutputDeviceChanged();
  EXPECT_EQ(events, 1);
}

class MixerDeviceTest : public wvtest::EngineTest {
 protected:
  void TearDown() override {
    AudioSettings::SetDeviceKind(engine::AudioDeviceKind::Silent);
    EngineTest::TearDown();
  }
};

TEST_F(MixerDeviceTest, PlaysThroughSdlMixer) {
  const ScopedEnv driverEnv("SDL_AUDIODRIVER", "dummy");
  engine::MixerAudioDevice device(1024);
  ASSERT_TRUE(device.IsOpen());
  EXPECT_EQ(device.Name(), "mixer (dummy)");
  const auto voice = device.Start(Clip(0.5f), 0.5f, false, 0.0f);
  EXPECT_EQ(Playing(), 1);
  // (Mix_Paused is not checked: SDL2_mixer records a pause by its tick count, so a pause in the first
  // millisecond after SDL's audio starts reads as "not paused".)
  device.Stop(voice);
  EXPECT_EQ(Playing(), 0);
  EXPECT_EQ(device.ActiveVoices(), 0);

  // More voices than channels: the device makes room.
  std::vector<engine::VoiceId> voices;
  for (int i = 0; i < 40; ++i) voices.push_back(device.Start(Clip(0.5f), 1.0f, true, 0.25f));
  EXPECT_EQ(Playing(), 40);
  EXPECT_TRUE(device.Reopen(512));
  EXPECT_EQ(device.ActiveVoices(), 0);
  EXPECT_EQ(Playing(), 0);
}

TEST_F(MixerDeviceTest, FallsBackToTheDummyDriverWithoutASoundDevice) {
  // A driver that does not exist fails like a machine without sound hardware.
  const ScopedEnv driverEnv("SDL_AUDIODRIVER", "no-such-driver");
  engine::MixerAudioDevice device(1024);
  ASSERT_TRUE(device.IsOpen());
  EXPECT_EQ(device.Driver(), "dummy");
  EXPECT_TRUE(Logged(engine::LogType::Warning, "no sound device"));
  device.Start(Clip(0.2f), 1.0f, false, 0.0f);
  EXPECT_EQ(Playing(), 1);
}

TEST_F(MixerDeviceTest, TheSelectorChoosesTheDeviceOfNewEngines) {
  const ScopedEnv driverEnv("SDL_AUDIODRIVER", "dummy");
  AudioSettings::SetDeviceKind(engine::AudioDeviceKind::Mixer);
  engine::Engine windowed;  // becomes current; the fixture's engine comes back when it ends
  EXPECT_EQ(AudioSettings::DeviceName(), "mixer (dummy)");
  auto* source = engine::GameObject::Create("Speaker")->AddComponent<AudioSource>();
  source->SetClip(Clip(0.1f));
  source->Play();
  EXPECT_EQ(Playing(), 1);
  // The engine's bookkeeping, not the mixer's clock, decides when the clip ends.
  for (int i = 0; i < 7; ++i) windowed.RunFrame(1.0f / 60.0f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Playing(), 0);
}

}  // namespace
