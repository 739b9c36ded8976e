#include "userdata/UserDataDefault.h"

#include "app/TimeManager.h"
#include "userdata/JsonConverterHelper.h"
#include "userdata/UserDataManager.h"

using JsonConverterHelper::Read;
using JsonConverterHelper::Write;

namespace {

int64_t NowSeconds() {
  return TimeManager::Instance()->Now().Value();
}

}  // namespace

UserDataDefault::UserDataDefault() {
  _fileName = UserDataManager::FileName(UserDataType::Default);
}

void UserDataDefault::InitData() {
  UserDataBase::InitData();
  _dataVersion = DATA_VERSION;
  _dailyReward = false;
  _lastPlayTime = NowSeconds();
}

void UserDataDefault::SaveData() {
  if (_dataVersion > DATA_VERSION) return;
  _dataVersion = DATA_VERSION;
  UserDataBase::SaveData();
}

void UserDataDefault::ResetData(ResetType resetType) {
  if (resetType != ResetType::Day) return;
  _dailyReward = false;
  _lastPlayTime = NowSeconds();
}

void UserDataDefault::WriteJson(JsonConverterHelper::JsonWriter& out) const {
  Write(out, "DV", _dataVersion);
  Write(out, "LPT", _lastPlayTime);
  Write(out, "DR", _dailyReward);
}

void UserDataDefault::PopulateJson(const nlohmann::ordered_json& in) {
  Read(in, "DV", _dataVersion);
  Read(in, "LPT", _lastPlayTime);
  Read(in, "DR", _dailyReward);
}
