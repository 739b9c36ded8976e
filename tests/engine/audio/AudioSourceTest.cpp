/*
 * Steps an engine by tenths of a second and checks that an AudioSource's own state agrees with the
 * voices held by the silent device. The fixture puts a listener and a source on one object; tests
 * start clips, run frames, then compare positions, volumes and voice counts with values worked out
 * from the step. Volume, mute and pause changes are checked on the device straight after the call,
 * with no frame in between, whereas positions and the natural end of a clip need frames to run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioListener;
using engine::AudioSource;

// A silent clip of `seconds`.
AudioClipPtr Clip(float seconds, const char* name = "clip") {
  // Two values per frame, as clips are stereo: 0.25 s is 11025 frames and 22050 values.
  const auto frames = static_cast<size_t>(seconds * AudioClip::kFrequency);
  return std::make_shared<AudioClip>(name, std::vector<int16_t>(frames * 2, 0));
}

class AudioSourceTest : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    driver().SetStep(0.1f);  // whole tenths keep the positions exact enough to compare
    auto* object = engine::GameObject::Create("Speaker");
    listener = object->AddComponent<AudioListener>();
    source = object->AddComponent<AudioSource>();
  }
  // Casting to a reference throws std::bad_cast if the current engine uses another kind of device,
  // so a test cannot go on with the wrong type.
  engine::SilentAudioDevice& device() {
    return dynamic_cast<engine::SilentAudioDevice&>(engine::AudioSystem::Current().Device());
  }
  // The volumes the device was given, in the order the voices started.
  std::vector<float> DeviceVolumes() {
    std::vector<float> out;
    for (const auto& [id, voice] : device().voices()) out.push_back(voice.volume);
    return out;
  }

  // Both pointers are plain views of components on the "Speaker" object and must not be used once
  // that object is destroyed.
  AudioListener* listener = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, HeadlessIsTheSilentDeviceKeepingState) {
  EXPECT_EQ(engine::AudioSettings::DeviceName(), "silent");
  source->SetClip(Clip(0.45f));
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(device().ActiveVoices(), 1);
  RunFrames(2);
  EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
  RunFrames(2);
  EXPECT_TRUE(source->isPlaying());
  RunFrames(1);  // 0.5 s > 0.45 s
  EXPECT_FALSE(source->isPlaying());
  // Reaching the end rewinds the source; the position does not stay at the clip's length.
  EXPECT_EQ(source->time(), 0.0f);
  EXPECT_EQ(device().ActiveVoices(), 0) << "a finished voice is released on the device";
}

TEST_F(AudioSourceTest, LoopPitchAndRestart) {
  source->SetClip(Clip(0.25f));
  source->SetLoop(true);
  source->SetPitch(2.0f);
  source->Play();
  RunFrames(2);  // 0.2 s at pitch 2 is 0.4 s of clip: one wrap of the 0.25 s loop
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.15f, 1e-4f);
  source->Play();  // restarts from the beginning
  EXPECT_EQ(source->time(), 0.0f);
  // Restarting replaces the source's voice instead of adding a second one.
  EXPECT_EQ(device().ActiveVoices(), 1);
  // Negative pitch is clamped to 0, so there is no backward playback.
  source->SetPitch(-1.0f);
  EXPECT_EQ(source->pitch(), 0.0f);
  RunFrames(3);
  EXPECT_EQ(source->time(), 0.0f) << "pitch 0 holds the position";

  // Looping switched off while playing: the clip ends at its end instead of wrapping.
  source->SetPitch(1.0f);
  source->SetLoop(false);
  // The position was held at 0, so three steps reach 0.3 s and pass the 0.25 s end.
  RunFrames(3);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopSwitchedOnWhilePlayingKeepsPlaying) {
  source->SetClip(Clip(0.25f));
  source->Play();
  source->SetLoop(true);
  RunFrames(6);
  EXPECT_TRUE(source->isPlaying());
  // Six steps make 0.6 s; less two whole loops of 0.25 s, that leaves 0.1 s.
  EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
  // This has to be an ASSERT: with no voices, the begin() below could not be dereferenced.
  ASSERT_EQ(device().ActiveVoices(), 1);
  EXPECT_TRUE(device().voices().begin()->second.loop) << "the device voice was restarted as a loop";
}

TEST_F(AudioSourceTest, OneShotsOverlapWithScaledVolume) {
  source->SetVolume(0.5f);
  source->PlayOneShot(Clip(0.15f, "short"), 0.5f);
  source->PlayOneShot(Clip(0.35f, "long"));
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->oneShotCount(), 2);
  // Each one-shot's scale multiplies the source volume: 0.5 * 0.5 = 0.25, and 0.5 * 1 for the
  // default scale.
  EXPECT_EQ(DeviceVolumes(), (std::vector<float>{0.25f, 0.5f}));
  // At 0.2 s the 0.15 s clip is over and the 0.35 s one still runs; at 0.4 s both have ended, and
  // isPlaying() turns false only then.
  RunFrames(2);
  EXPECT_EQ(source->oneShotCount(), 1);
  RunFrames(2);
  EXPECT_FALSE(source->isPlaying());

  source->PlayOneShot(Clip(1.0f));
  source->SetClip(Clip(1.0f));
  source->Play();
  source->Stop();
  EXPECT_FALSE(source->isPlaying()) << "Stop ends one-shots too";
  EXPECT_EQ(device().ActiveVoices(), 0);

  source->PlayOneShot(nullptr);
  EXPECT_TRUE(Logged(engine::LogType::Warning, "no clip"));
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MuteAndListenerVolumeReachTheDevice) {
  source->SetClip(Clip(1.0f));
  source->SetVolume(0.8f);
  source->Play();
  source->PlayOneShot(Clip(1.0f), 0.5f);
  EXPECT_EQ(DeviceVolumes(), (std::vector<float>{0.8f, 0.4f}));
  source->SetMute(true);
  // Muting sends volume 0 but keeps both voices, so the list still has two entries.
  EXPECT_EQ(DeviceVolumes(), (std::vector<float>{0.0f, 0.0f}));
  source->SetMute(false);
  AudioListener::SetVolume(0.5f);
  // The listener volume is a further factor: 0.8 * 0.5 = 0.4 for the clip and 0.8 * 0.5 * 0.5 =
  // 0.2 for the one-shot. Halving is exact in floating point, so the vectors can be compared with
  // ==.
  EXPECT_EQ(DeviceVolumes(), (std::vector<float>{0.4f, 0.2f}));
  // Values above 1 are clamped to 1.
  AudioListener::SetVolume(7.0f);
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  // A muted source still plays: its position advances.
  source->SetMute(true);
  RunFrames(3);
  EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySource) {
  source->SetClip(Clip(1.0f));
  source->Play();
  RunFrames(1);
  AudioListener::SetPause(true);
  EXPECT_TRUE(device().paused());
  RunFrames(5);
  // Still the 0.1 s from before the pause; the five paused frames add nothing, and the next frame
  // resumes from there.
  EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
  AudioListener::SetPause(false);
  RunFrames(1);
  EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
  // Audio follows unscaled time: a stopped game clock does not stop the music.
  engine::Time::SetTimeScale(0.0f);
  RunFrames(1);
  EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
}

TEST_F(AudioSourceTest, ClipChangesDisabledSourcesAndDestroy) {
  source->Play();
  EXPECT_FALSE(source->isPlaying()) << "no clip, nothing plays";

  source->SetClip(Clip(1.0f));
  source->Play();
  source->SetClip(Clip(1.0f, "other"));
  EXPECT_FALSE(source->isPlaying()) << "a new clip stops the old one";

  source->Play();
  // Disabling stops playback at once, and Play on a disabled source only logs a warning.
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(Logged(engine::LogType::Warning, "disabled"));

  source->SetEnabled(true);
  source->Play();
  source->SetReverbZoneMix(0.0f);
  EXPECT_EQ(source->reverbZoneMix(), 0.0f);
  // Destroying the object while its clip plays must release the device voice and take the source
  // off the system's list. The frame run afterwards checks that the update copes with the source
  // gone.
  engine::Object::DestroyImmediate(&source->gameObject());
  EXPECT_EQ(device().ActiveVoices(), 0);
  EXPECT_TRUE(engine::AudioSystem::Current().Sources().empty());
  RunFrames(1);
}

}  // namespace
