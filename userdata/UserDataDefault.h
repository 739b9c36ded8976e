#pragma once
#include <cstdint>

#include "userdata/UserDataBase.h"

// The player's profile ("wv_dft"): the data version of the whole save, levels, resources, the energy
// clock, the tutorial flag, guides, locks and ability draws.
class UserDataDefault : public UserDataBase {
 public:
  // The version of the save that this program reads and writes.
  static constexpr int32_t DATA_VERSION = 13;

  UserDataDefault();

  void InitData() override;
  // Writes nothing while the data version is above DATA_VERSION (a save of a newer program).
  void SaveData() override;
  void ResetData(ResetType resetType) override;

  int32_t DataVersion() const { return _dataVersion; }
  // True when the save was written by a newer program.
  bool CheckDataVersion() const { return _dataVersion > DATA_VERSION; }
  void ChangeDataVersion() { _dataVersion = DATA_VERSION; }
  // True while the save is older than this program reads.
  bool IsClearDataVersion() const { return _dataVersion < DATA_VERSION; }

  int64_t LastPlayTime() const { return _lastPlayTime; }
  bool DailyReward() const { return _dailyReward; }

 protected:
  void WriteJson(JsonConverterHelper::JsonWriter& out) const override;
  void PopulateJson(const nlohmann::ordered_json& in) override;

 private:
  int32_t _dataVersion = 0;
  int64_t _lastPlayTime = 0;
  bool _dailyReward = false;
};
