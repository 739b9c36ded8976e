/*
 * Plays music and effects through two audio sources, one for the looping track and one for
 * one-shots, and mutes them by the player's options. A request by name finds a sound row, whose
 * type picks the source and whose clip comes from ResourceManager. Initialize has to run first,
 * because it adds the sources that are missing, and the play paths do nothing without one. A music
 * fade ends in a new request for the next track, and weapon types are turned into sound names that
 * take the same route.
 */
#include "app/SoundManager.h"

#include <algorithm>

#include "app/CameraManager.h"
#include "app/ResourceManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/di/IObjectResolver.h"
#include "engine/services/Haptics.h"
#include "engine/tween/Tweens.h"
#include "tables/TableSoundData.h"
#include "tables/generated/TableAccess_TableSound.h"
#include "userdata/UserDataManager.h"
#include "userdata/UserDataOption.h"
#include "userdata/UserDataType.h"

using Tamborel::Table::TableSoundData;

void SoundManager::Initialize(std::shared_ptr<UserDataOption> userDataOption) {
  // The flag keeps a repeated Initialize from registering a second listener and losing the handle
  // that OnDestroy needs to remove the first.
  if (!_listening) {
    const engine::Ref<SoundManager> self(this);
    _configListener = engine::AudioSettings::AddConfigurationChangedListener([self](bool changed) {
      if (self) self->OnAudioConfigurationChanged(changed);
    });
    _listening = true;
  }
  _fadeSeq = engine::Tween();
  if (!gameObject().GetComponent<engine::AudioListener>()) gameObject().AddComponent<engine::AudioListener>();
  if (!_audioSourceBGM) _audioSourceBGM = gameObject().AddComponent<engine::AudioSource>();
  if (!_audioSourceOneShot) _audioSourceOneShot = gameObject().AddComponent<engine::AudioSource>();
  _audioSourceBGM->SetReverbZoneMix(0);
  _audioSourceOneShot->SetReverbZoneMix(0);
  _userDataOption = std::move(userDataOption);
  // Without options the sources can still play, but no switch controls their mute state.
  if (!_userDataOption) return;
  _audioSourceBGM->SetMute(!_userDataOption->Bgm().Value());
  _audioSourceOneShot->SetMute(!_userDataOption->Sfx().Value());
  // The callbacks capture a bare this, so AddTo has to tie both subscriptions to this object's
  // lifetime.
  _userDataOption->Bgm()
      .Subscribe([this](bool on) {
        if (on) {
          // The music path does not check mute, so a track requested while music was off is
          // already the source's clip and starts here.
          _audioSourceBGM->Play();
        } else {
          _audioSourceBGM->Stop();
        }
        UpdateSoundMute();
      })
      .AddTo(*this);
  _userDataOption->Sfx().Subscribe([this](bool) { UpdateSoundMute(); }).AddTo(*this);
}

void SoundManager::Inject(engine::IObjectResolver& container) {
  // When no camera is resolved, effects play at their row's volume whatever their position.
  _cameraManager = container.TryResolve<CameraManager>();
}

void SoundManager::UpdateSoundMute() {
  if (!_userDataOption) return;
  if (_audioSourceBGM) _audioSourceBGM->SetMute(!_userDataOption->Bgm().Value());
  if (_audioSourceOneShot) _audioSourceOneShot->SetMute(!_userDataOption->Sfx().Value());
  // A change of either switch also lifts a listener pause, during which OnPlay drops its requests.
  engine::AudioListener::SetPause(false);
  engine::AudioListener::SetVolume(1.0f);
}

void SoundManager::OnPlay(const std::string& soundName, engine::Vector2 pos) {
  // Requests that cannot be served are dropped, not queued: an empty name, a paused listener, an
  // unknown row or no manager.
  if (soundName.empty() || engine::AudioListener::pause()) return;
  const TableSoundData* row = Tamborel::Table::TableAccess::GetTableSoundData(soundName);
  if (!row) return;
  SoundManager* self = Instance();
  if (!self) return;
  switch (row->soundType()) {
    case SoundType::SFX:
      self->OnPlayOneShot(self->_audioSourceOneShot.get(), *row, pos);
      break;
    case SoundType::BGM:
      if (!self->_audioSourceBGM) return;
      // The old track stops before the new clip is looked up, so a row without a clip leaves
      // silence.
      self->_audioSourceBGM->Stop();
      self->OnPlay(self->_audioSourceBGM.get(), *row, true);
      break;
    default:
      break;
  }
}

void SoundManager::OnPlay(const std::vector<std::string>& names) {
  if (names.empty()) return;
  // Relies on the integer Range leaving out its upper bound: three names give an index from 0 to
  // 2.
  OnPlay(names[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(names.size())))]);
}

void SoundManager::OnPlay(engine::AudioSource* audioSource, const TableSoundData& data, bool loop) {
  if (!audioSource) return;
  auto clip = GetClip(data);
  if (!clip) return;
  audioSource->SetLoop(loop);
  audioSource->SetClip(std::move(clip));
  // A fade out leaves the source at volume 0, so the row's volume has to be set again for each
  // track.
  audioSource->SetVolume(data.volume());
  audioSource->Play();
}

void SoundManager::OnPlayOneShot(engine::AudioSource* audioSource, const TableSoundData& data,
                                 engine::Vector2 pos) {
  if (!audioSource || audioSource->mute()) return;
  auto clip = GetClip(data);
  if (!clip) return;
  float scale = data.volume();
  // A position at the origin counts as no position, and the effect then keeps its row's volume.
  if (_cameraManager && pos.sqrMagnitude() >= 1e-10f) {
    const engine::Vector3 cam = _cameraManager->transform().position();
    const float dx = cam.x - pos.x;
    const float dy = cam.y - pos.y;
    const float d2 = dx * dx + dy * dy;
    // Full volume within 6 units of the camera, then the inverse square of the distance.
    const float factor = d2 > 0.0f ? 36.0f / d2 : 1.0f;
    // At 12 units d2 is 144 and the factor 0.25. At 3 units the factor would be 4 and is cut to 1,
    // so closeness never raises the row's volume.
    scale *= std::min(factor, 1.0f);
  }
  audioSource->PlayOneShot(std::move(clip), scale);
}

void SoundManager::OnStopBGM() {
  SoundManager* self = Instance();
  if (self && self->_audioSourceBGM) self->_audioSourceBGM->Stop();
}

void SoundManager::OnBGMFadeOut(float duration, const std::string& nextBgm) {
  // Two fades running together would both write the volume, and each would start its own next
  // track.
  _fadeSeq.Kill();
  if (!_audioSourceBGM) return;
  const engine::Ref<engine::AudioSource> source = _audioSourceBGM;
  // The source is tested on each read and write because it may be destroyed during the fade. With
  // an empty nextBgm the closing OnPlay returns at once and the volume stays at 0.
  _fadeSeq = engine::Tweens::To<float>([source] { return source ? source->volume() : 0.0f; },
                                       [source](float v) {
                                         if (source) source->SetVolume(v);
                                       },
                                       0.0f, duration)
                 .SetTarget(this)
                 .OnComplete([nextBgm] { OnPlay(nextBgm); });
}

std::shared_ptr<engine::AudioClip> SoundManager::GetClip(const TableSoundData& soundData) {
  return ResourceManager::GetSound(soundData.sound());
}

std::string SoundManager::GetBGMName() const {
  // This is the clip's own name, not the key of the sound row that started it.
  return _audioSourceBGM && _audioSourceBGM->clip() ? _audioSourceBGM->clip()->name() : std::string();
}

void SoundManager::SetBGMPitch(float value) {
  if (_audioSourceBGM) _audioSourceBGM->SetPitch(value);
}
void SoundManager::SetBGMVolume(float volume) {
  if (_audioSourceBGM) _audioSourceBGM->SetVolume(volume);
}
void SoundManager::SetSoundVolume(float volume) {
  if (_audioSourceOneShot) _audioSourceOneShot->SetVolume(volume);
}
void SoundManager::SetBGMMute(bool isMute) {
  if (_audioSourceBGM) _audioSourceBGM->SetMute(isMute);
}
void SoundManager::SetSfxMute(bool isMute) {
  if (_audioSourceOneShot) _audioSourceOneShot->SetMute(isMute);
}
bool SoundManager::IsBGMMute() const {
  return _audioSourceBGM && _audioSourceBGM->mute();
}
bool SoundManager::IsSoundEffectMute() const {
  return _audioSourceOneShot && _audioSourceOneShot->mute();
}

bool SoundManager::OnToggleSound() {
  if (!_audioSourceBGM || !_audioSourceOneShot) return false;
  // Both lines derive from the music's mute state, so the effects must be set before the music
  // flips. If music is on and effects are muted, both end up muted and the result is true. The
  // options are not written, so the next UpdateSoundMute puts their values back.
  _audioSourceOneShot->SetMute(!_audioSourceBGM->mute());
  _audioSourceBGM->SetMute(!_audioSourceBGM->mute());
  return _audioSourceBGM->mute();
}

void SoundManager::OnAudioConfigurationChanged(bool deviceWasChanged) {
  if (deviceWasChanged) engine::AudioSettings::Reset(engine::AudioSettings::GetConfiguration());
  // Music is started again after any configuration change, with or without a new device, as long
  // as its switch is on.
  if (_userDataOption && _userDataOption->Bgm().Value() && _audioSourceBGM) {
    _audioSourceBGM->Play();
    engine::AudioListener::SetVolume(1.0f);
  }
}

void SoundManager::OnDestroy() {
  if (_listening) engine::AudioSettings::RemoveConfigurationChangedListener(_configListener);
  _listening = false;
  // A fade left running would still call OnPlay for its next track after this object is gone.
  _fadeSeq.Kill();
  MonoSingletonWithCreateDontDestory<SoundManager>::OnDestroy();
}

void HapticManager::Haptic(int presetType) {
  // The player's haptic switch is honoured: a player who turned vibration off feels none.
  if (UserDataManager::IsValid()) {
    // With no user data or no option record there is no switch to ask, and the preset plays.
    if (auto option = UserDataManager::Instance()->GetUserData<UserDataOption>(UserDataType::Option)) {
      if (!option->Haptic().Value()) return;
    }
  }
  engine::HapticsService::Current().Play(presetType);
}

const char* HapticManager::WeaponSoundKey(int hapticType) {
  // Index 0 is an unused null so that types 1 to 13 index the table directly. Several types share
  // a key, such as 3 and 5. A new type needs both an entry here and a higher bound in the check
  // below.
  static const char* const kKeys[] = {
      nullptr,   kSfxGun001, kSfxGun000,   kSfxShotgun000, kSfxSR000,    kSfxShotgun000, kSfxGun000,
      kSfxSR000, kSfxGun001, kSfxScifi000, kSfxSR000,      kSfxScifi000, kSfxScifi000,   kSfxScifi000};
  if (hapticType < 1 || hapticType > 13) return nullptr;
  return kKeys[hapticType];
}

void HapticManager::WeaponHaptic(int hapticType, engine::Vector2 pos) {
  // A type outside the table gives a null key and no sound. This path does not go through Haptic,
  // so the haptic switch has no effect on it.
  if (const char* key = WeaponSoundKey(hapticType)) SoundManager::OnPlay(key, pos);
}
