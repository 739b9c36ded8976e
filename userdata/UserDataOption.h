#pragma once
#include "engine/rx/ReactiveProperty.h"
#include "engine/store/SystemLanguage.h"
#include "userdata/UserDataBase.h"

// The player's settings ("wv_opt"): the language and the music, sound-effect and haptic switches.
class UserDataOption : public UserDataBase {
 public:
  UserDataOption();

  void InitData() override;
  // Start-up keeps the language that the file holds (a player who chose Korean starts in Korean).

  engine::SystemLanguage Language() const { return _language; }
  const engine::ReadOnlyReactiveProperty<bool>& Bgm() const { return _bgm; }
  const engine::ReadOnlyReactiveProperty<bool>& Sfx() const { return _sfx; }
  const engine::ReadOnlyReactiveProperty<bool>& Haptic() const { return _haptic; }

  // Sets the language; no save (LocalizeManager::ChangeLanguage saves the player's choice).
  void ChangeLanguage(engine::SystemLanguage language) { _language = language; }
  // Music and effects together: the music switch flips and the effect switch follows it. Saves.
  void ToggleBgm();
  void ToggleSfx();
  void ToggleHaptic();

 protected:
  void WriteJson(JsonConverterHelper::JsonWriter& out) const override;
  void PopulateJson(const nlohmann::ordered_json& in) override;

 private:
  engine::SystemLanguage _language{};
  engine::ReactiveProperty<bool> _bgm{false};
  engine::ReactiveProperty<bool> _sfx{false};
  engine::ReactiveProperty<bool> _haptic{false};
};
