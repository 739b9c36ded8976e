#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Vector2.h"
#include "engine/di/IInjectable.h"
#include "engine/rx/Subscription.h"
#include "engine/tween/Tween.h"
#include "framework/Singletons.h"

class CameraManager;
class UserDataOption;
namespace Tamborel::Table {
class TableSoundData;
}

// The game's only player of audio: one music channel and one channel of one-shot effects, both driven
// by Sound rows, muted by the option switches, and effects attenuated by distance from the battle
// camera.
class SoundManager : public Tamborel::MonoSingletonWithCreateDontDestory<SoundManager>,
                     public engine::IInjectable {
 public:
  // Once, by the application scope's configuration.
  void Initialize(std::shared_ptr<UserDataOption> userDataOption);
  // Takes the scope's camera manager when it has one.
  void Inject(engine::IObjectResolver& container) override;

  // Plays a Sound row by key; pos (0, 0) means the sound has no position.
  static void OnPlay(const std::string& soundName, engine::Vector2 pos = {});
  void OnPlay(const std::vector<std::string>& names);
  void OnPlay(engine::AudioSource* audioSource, const Tamborel::Table::TableSoundData& data, bool loop);
  void OnPlayOneShot(engine::AudioSource* audioSource, const Tamborel::Table::TableSoundData& data,
                     engine::Vector2 pos);
  static void OnStopBGM();
  void OnBGMFadeOut(float duration, const std::string& nextBgm);
  static std::shared_ptr<engine::AudioClip> GetClip(const Tamborel::Table::TableSoundData& soundData);
  std::string GetBGMName() const;
  void SetBGMPitch(float value);
  void SetBGMVolume(float volume);
  void SetSoundVolume(float volume);
  void SetBGMMute(bool isMute);
  void SetSfxMute(bool isMute);
  bool IsMute() const { return false; }
  bool IsBGMMute() const;
  bool IsSoundEffectMute() const;
  bool OnToggleSound();
  void UpdateSoundMute();
  void OnAudioConfigurationChanged(bool deviceWasChanged);

  engine::AudioSource* BgmSource() const { return _audioSourceBGM.get(); }
  engine::AudioSource* OneShotSource() const { return _audioSourceOneShot.get(); }

 protected:
  void OnDestroy() override;

 private:
  engine::Ref<engine::AudioSource> _audioSourceBGM;
  engine::Ref<engine::AudioSource> _audioSourceOneShot;
  engine::Tween _fadeSeq;
  std::shared_ptr<UserDataOption> _userDataOption;
  engine::Ref<CameraManager> _cameraManager;
  engine::AudioConfigurationListenerId _configListener{};
  bool _listening = false;
};

// Vibration presets and the firing sound of each weapon kind.
class HapticManager {
 public:
  static constexpr const char* kSfxGun000 = "SfxGun000";
  static constexpr const char* kSfxGun001 = "SfxGun001";
  static constexpr const char* kSfxShotgun000 = "SfxShotgun000";
  static constexpr const char* kSfxSR000 = "SfxSR000";
  static constexpr const char* kSfxScifi000 = "SfxScifi000";

  // Presets 0-8 of the haptics service; nothing while the player's haptic switch is off.
  static void Haptic(int presetType);
  static void WeaponHaptic(int hapticType, engine::Vector2 pos);
  // The sound key of a weapon kind, or null for None and values outside 1..13.
  static const char* WeaponSoundKey(int hapticType);
};
