/*
 * Tests the sound manager's two channels, music and one-shot effects, together with haptics and
 * changes of the audio device. OnPlay takes a table key, whose row leads to a clip and a volume;
 * the tests then read the channel's state or its count of one-shots. The player's options decide
 * muting, and the battle camera's distance scales effects. The last test runs a real window loop
 * on dummy drivers to see which device reports lead to a reset.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/CameraManager.h"
#include "app/ResourceManager.h"
#include "app/SoundManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "engine/core/Transform.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/LifetimeScope.h"
#include "engine/platform/Backends.h"
#include "engine/services/Haptics.h"
#include "tables/TableSoundData.h"
#include "tables/generated/TableAccess_TableSound.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScopedEnv.h"
#include "userdata/UserDataManager.h"
#include "userdata/UserDataOption.h"

namespace {

class SoundTest : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    resources = engine::GameObject::Create("Resources")->AddComponent<ResourceManager>();
    // Only the scene data is loaded; the staged indexing is not needed, since clips are found by
    // name without it.
    resources->LoadSceneData();
    option = std::make_shared<UserDataOption>();
    option->InitData();
    sound = SoundManager::Instance();
    sound->Initialize(option);
  }
  engine::AudioSource& Bgm() { return *sound->BgmSource(); }
  engine::AudioSource& Sfx() { return *sound->OneShotSource(); }

  ResourceManager* resources = nullptr;
  std::shared_ptr<UserDataOption> option;
  SoundManager* sound = nullptr;
};

TEST_F(SoundTest, EveryKeyTheGameNamesHasARowAndAClip) {
  for (const char* key :
       {"BgmTitle000", "BgmMain000", "BgmPlanet000", "Button000", "GatchaCard000", "Merge000", "Merge001",
        "Merge002", "CapsuleDrop000", "SfxGun000", "SfxGun001", "SfxShotgun000", "SfxSR000", "SfxScifi000"}) {
    // Asserted, because the row is dereferenced on the next line; a missing clip merely fails and
    // the loop goes on.
    const auto* row = Tamborel::Table::TableAccess::GetTableSoundData(key);
    ASSERT_NE(row, nullptr) << key;
    EXPECT_NE(SoundManager::GetClip(*row), nullptr) << key;
  }
}

TEST_F(SoundTest, OptionSwitchesMuteAndRestartTheChannels) {
  SoundManager::OnPlay("BgmMain000");
  EXPECT_TRUE(Bgm().isPlaying());
  EXPECT_EQ(sound->GetBGMName(), "bgm_main");
  EXPECT_TRUE(Bgm().loop());
  option->ToggleBgm();  // music off (effects follow it)
  EXPECT_FALSE(Bgm().isPlaying());
  EXPECT_TRUE(Bgm().mute());
  EXPECT_TRUE(Sfx().mute());
  SoundManager::OnPlay("Button000");
  EXPECT_EQ(Sfx().oneShotCount(), 0);    // a muted effect channel plays nothing
  SoundManager::OnPlay("BgmPlanet000");  // music keys still replace the music, silently
  EXPECT_EQ(sound->GetBGMName(), "bgm_planet");
  // Switching music back on starts the clip chosen while muted from its beginning, hence the time
  // of 0.
  option->ToggleBgm();
  EXPECT_TRUE(Bgm().isPlaying());
  EXPECT_FLOAT_EQ(Bgm().time(), 0.0f);
  EXPECT_FALSE(Bgm().mute());
  SoundManager::OnPlay("Button000");
  EXPECT_EQ(Sfx().oneShotCount(), 1);
  // A paused listener blocks new effects as muting does, so the count stays at 1.
  engine::AudioListener::SetPause(true);
  SoundManager::OnPlay("Merge000");
  EXPECT_EQ(Sfx().oneShotCount(), 1);
  engine::AudioListener::SetPause(false);
}

TEST_F(SoundTest, EffectsFallOffWithTheSquareOfTheDistanceFromTheBattleCamera) {
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<CameraManager>();
  engine::ContainerBuilder builder;
  builder.RegisterInstance(*camera);
  auto scope = builder.Build();
  // The camera reaches the sound manager through the container, and effect volume is measured from
  // it.
  sound->Inject(*scope);
  const auto* row = Tamborel::Table::TableAccess::GetTableSoundData("Button000");
  struct Case {
    engine::Vector2 pos;
    float scale;
  };
  // At 0 and 3 units the effect keeps its full volume, and at 12 it drops to a quarter. That fits
  // a square law with full volume up to 6 units: (6 / 12) squared is 0.25.
  for (const Case& c : {Case{{0, 0}, 1.0f}, Case{{3, 0}, 1.0f}, Case{{12, 0}, 0.25f}}) {
    // Stop also clears the one-shot list, so index 0 is this case's effect.
    Sfx().Stop();
    sound->OnPlayOneShot(&Sfx(), *row, c.pos);
    ASSERT_EQ(Sfx().oneShotCount(), 1);
    EXPECT_FLOAT_EQ(Sfx().oneShotScale(0), c.scale * row->volume()) << c.pos.x;
  }
}

TEST_F(SoundTest, ADeviceChangeRestartsTheMusicAndTheHapticSwitchIsHonoured) {
  SoundManager::OnPlay("BgmTitle000");
  RunFrames(30);
  EXPECT_GT(Bgm().time(), 0.0f);
  engine::AudioSettings::NotifyOutputDeviceChanged();
  // The notice is acted on within the next frame. One frame of music is about 0.017 seconds, so a
  // time below 0.05 means a restart after the 30 frames played before.
  RunFrames(1);
  EXPECT_TRUE(Bgm().isPlaying());
  EXPECT_LT(Bgm().time(), 0.05f);
  ClearLog();
  HapticManager::Haptic(4);
  EXPECT_TRUE(Logged(engine::LogType::Log, "light impact (4)"));
  // With the player's haptic switch off, nothing vibrates.
  UserDataManager::Instance()->Initialize();
  auto saved = UserDataManager::Instance()->GetUserData<UserDataOption>(UserDataType::Option);
  ASSERT_NE(saved, nullptr);
  saved->ToggleHaptic();
  // Haptics read the option held by the user data manager, not the fixture's own, so the switch is
  // checked there before the silence is trusted.
  ASSERT_FALSE(saved->Haptic().Value());
  ClearLog();
  HapticManager::Haptic(5);
  EXPECT_FALSE(Logged(engine::LogType::Log, "medium impact"));
  // Keys exist only inside a range of weapon numbers: 0 and 14 give null, which callers must
  // expect.
  EXPECT_EQ(HapticManager::WeaponSoundKey(0), nullptr);
  EXPECT_EQ(HapticManager::WeaponSoundKey(14), nullptr);
  EXPECT_STREQ(HapticManager::WeaponSoundKey(9), "SfxScifi000");
}

class WindowedSoundTest : public wvtest::EngineTest {
 protected:
  void TearDown() override {
    // The device kind is global, so it goes back to Silent before the base class tears down.
    engine::AudioSettings::SetDeviceKind(engine::AudioDeviceKind::Silent);
    EngineTest::TearDown();
  }
};

TEST_F(WindowedSoundTest, OpeningTheAudioAgainIsNotTakenForAChangeOfDevice) {
  // A machine without a sound device, in a window: the mixer falls back to SDL's dummy driver, and
  // every start of SDL's audio reports its devices as added.
  const wvtest::ScopedEnv video("SDL_VIDEODRIVER", "dummy");
  const wvtest::ScopedEnv audio("SDL_AUDIODRIVER", "no-such-driver");
  engine::AudioSettings::SetDeviceKind(engine::AudioDeviceKind::Mixer);
  engine::Engine windowed;
  SoundManager::Instance()->Initialize(nullptr);  // resets the audio on a change of device
  int deviceChanges = 0, resets = 0;
  engine::AudioSettings::AddConfigurationChangedListener(
      [&](bool deviceWasChanged) { ++(deviceWasChanged ? deviceChanges : resets); });
  engine::WindowOptions options;
  options.maxFrames = 20;
  const auto result = engine::RunWindowed(windowed, options);
  ASSERT_EQ(result.outcome, engine::RunOutcome::FramesDone) << result.message;
  EXPECT_EQ(deviceChanges, 0);
  EXPECT_EQ(resets, 0);
  const auto warnings = Warnings();
  // Exactly one warning shows that the fallback was really taken, and taken once.
  EXPECT_EQ(
      std::count_if(warnings.begin(), warnings.end(),
                    [](const std::string& w) { return w.find("no sound device") != std::string::npos; }),
      1);

  // A real change (the backend saw the list of devices differ) resets the audio once.
  engine::AudioSettings::NotifyOutputDeviceChanged();
  options.maxFrames = 10;
  engine::RunWindowed(windowed, options);
  EXPECT_EQ(deviceChanges, 1);
  EXPECT_EQ(resets, 1);
}

}  // namespace
