/*
 * Holds the language and three on/off switches, starts a new player with English and the switches
 * on, and converts them to and from JSON. A toggle changes the value before it calls SaveData, so
 * the save carries the new state.
 */
#include "userdata/UserDataOption.h"

#include "userdata/JsonConverterHelper.h"
#include "userdata/UserDataManager.h"

using JsonConverterHelper::Read;
using JsonConverterHelper::Write;

UserDataOption::UserDataOption() {
  _fileName = UserDataManager::FileName(UserDataType::Option);
}

void UserDataOption::InitData() {
  UserDataBase::InitData();
  _language = engine::SystemLanguage::English;
  _bgm.SetValue(true);
  _sfx.SetValue(true);
  _haptic.SetValue(true);
}

void UserDataOption::ToggleBgm() {
  _bgm.SetValue(!_bgm.Value());
  // Copies the new music value instead of flipping: music on with effects off ends with both off.
  _sfx.SetValue(_bgm.Value());
  SaveData();
}

void UserDataOption::ToggleSfx() {
  _sfx.SetValue(!_sfx.Value());
  SaveData();
}

void UserDataOption::ToggleHaptic() {
  _haptic.SetValue(!_haptic.Value());
  SaveData();
}

void UserDataOption::WriteJson(JsonConverterHelper::JsonWriter& out) const {
  Write(out, "L", _language);
  Write(out, "B", _bgm);
  Write(out, "S", _sfx);
  Write(out, "H", _haptic);
}

void UserDataOption::PopulateJson(const nlohmann::ordered_json& in) {
  Read(in, "L", _language);
  Read(in, "B", _bgm);
  Read(in, "S", _sfx);
  Read(in, "H", _haptic);
}
