#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/rx/ReactiveProperty.h"
#include "engine/task/Task.h"
#include "framework/OrderedDictionary.h"
#include "userdata/UserDataBase.h"

class UserDataQuest;

namespace Tamborel::Table {
class TableLevelData;
class TableMasterLevelData;
}  // namespace Tamborel::Table

// The player's profile ("wv_dft"): the data version of the whole save, levels and experience, the
// resource balances, the energy clock, the tutorial flag, guides, locks and ability draws. It
// recharges energy by wall-clock time (a catch-up at start-up, then a one-second loop) and is the one
// way the game reads, grants and spends resources.
class UserDataDefault : public UserDataBase, public std::enable_shared_from_this<UserDataDefault> {
 public:
  // The version of the save that this program reads and writes.
  static constexpr int32_t DATA_VERSION = 13;

  UserDataDefault();

  void InitData() override;
  // The energy catch-up and the energy loop.
  void StartData() override;
  // Writes nothing while the data version is above DATA_VERSION (a save of a newer program).
  void SaveData() override;
  void ResetData(ResetType resetType) override;

  // --- data version ----------------------------------------------------------------------------
  int32_t DataVersion() const { return _dataVersion; }
  // True when the save was written by a newer program.
  bool CheckDataVersion() const { return _dataVersion > DATA_VERSION; }
  void ChangeDataVersion() { _dataVersion = DATA_VERSION; }
  // True while the save is older than this program reads.
  bool IsClearDataVersion() const { return _dataVersion < DATA_VERSION; }

  // --- levels ------------------------------------------------------------------------------------
  const engine::ReadOnlyReactiveProperty<int32_t>& MasterLv() const { return _masterLv; }
  const engine::ReadOnlyReactiveProperty<int32_t>& Lv() const { return _userLv; }
  const engine::ReadOnlyReactiveProperty<int32_t>& Exp() const { return _exp; }
  const engine::ReadOnlyReactiveProperty<int32_t>& RewardLv() const { return _rewardLv; }
  const Tamborel::Table::TableLevelData* CurLevelData() const;
  const Tamborel::Table::TableLevelData* NextLevelData() const;
  const Tamborel::Table::TableMasterLevelData* CurMasterLevelData() const;
  const Tamborel::Table::TableMasterLevelData* NextMasterLevelData() const;
  // Adds experience, rising a level each time the total is strictly above the level's requirement;
  // saves.
  void AddExp(int32_t exp);
  // Once every quest of the master level is claimed: grants the level's reward (shown later, from the
  // popup wait list), raises the master level, rebuilds the quests and saves everything.
  bool MasterLevelUp();

  // --- resources ---------------------------------------------------------------------------------
  // The balance (its entry made at 0 when missing); null for None.
  const engine::ReadOnlyReactiveProperty<int32_t>* GetResource(ResourceType type);
  // True when an entry exists and holds at least `amount`; never makes an entry.
  bool CheckResource(ResourceType type, int32_t amount) const;
  // Exp goes to AddExp; other balances grow by `amount`, saturating at the 32-bit maximum. A negative
  // amount is refused with a warning. No save.
  void AddResource(ResourceType type, int32_t amount);
  // Spends when the balance covers `amount`; otherwise shows the shortage toast and answers false. A
  // resource without an entry gets one at 0 and answers false without a toast. No save.
  bool UseResource(ResourceType type, int32_t amount);
  // Sets an existing balance to 0; no save.
  void ClearResource(ResourceType type);
  // Spends gems, first offering the shop (through the confirmation popup) when they do not cover it.
  engine::Task<bool> UseGem(int32_t amount);

  // --- progress flags ----------------------------------------------------------------------------
  int64_t LastPlayTime() const { return _lastPlayTime; }
  int64_t LastEnergyRechargeTime() const { return _lastEnergyRechargeTime; }
  bool TutorialComplete() const { return _tutorialComplete; }
  bool DailyReward() const { return _dailyReward; }
  int32_t AbilityLv() const { return _abilityLv; }
  NewGuideType CurGuideType() const { return _curGuideType; }
  void SetCompleteTutorial();
  // Removes the feature from the locked list; saves only when it was there.
  void UnLock(LockContentType type);
  bool IsLock(LockContentType type) const;
  void StartNewGuide(NewGuideType type);
  void CompleteNewGuide(NewGuideType type);
  bool IsCompleteNewGuide(NewGuideType type) const;

  // --- abilities ---------------------------------------------------------------------------------
  bool IsAvailableAbilityDraw() const;
  bool IsAbilityRedDot() const;
  // One paid draw at the current ability level; empty when no draw is possible. Saves after a draw.
  std::string GetRandomAbility();
  int GetAbilityLevel(const std::string& abilityKey) const;
  Tamborel::OrderedDictionary<std::string, int> GetAbilityDic() const;
  int GetAbilityDrawCount() const;

  // --- energy ------------------------------------------------------------------------------------
  // The start-up catch-up, then the energy loop.
  void CheckEnergy();
  // The energy loop: every second of game time, adds what wall-clock time has earned.
  void EnergyRecharge();

 protected:
  void WriteJson(JsonConverterHelper::JsonWriter& out) const override;
  void PopulateJson(const nlohmann::ordered_json& in) override;

 private:
  struct EnergyRule {
    int32_t cap = 0;
    int32_t perTick = 0;
    int32_t secondsPerTick = 0;
  };
  EnergyRule ReadEnergyRule() const;
  engine::ReactiveProperty<int32_t>& Resource(ResourceType type);
  // One pass of the loop's catch-up.
  void RechargeTick(const EnergyRule& rule);
  static engine::Task<> EnergyLoop(std::weak_ptr<UserDataDefault> self, EnergyRule rule);
  // The grant and the level step of MasterLevelUp, once it was allowed.
  void MasterLevelUpWith(engine::IObjectResolver& container, UserDataQuest& quests);

  int32_t _dataVersion = 0;
  engine::ReactiveProperty<int32_t> _masterLv{0};
  engine::ReactiveProperty<int32_t> _userLv{0};
  engine::ReactiveProperty<int32_t> _exp{0};
  int64_t _lastPlayTime = 0;
  int64_t _lastEnergyRechargeTime = 0;
  bool _tutorialComplete = false;
  bool _dailyReward = false;
  std::vector<NewGuideType> _newGuideList;
  std::vector<LockContentType> _lockContentList;
  Tamborel::OrderedDictionary<ResourceType, engine::ReactiveProperty<int32_t>> _resourceDictionary;
  engine::ReactiveProperty<int32_t> _rewardLv{0};
  int32_t _abilityLv = 0;
  std::vector<std::string> _curLvAbilityList;
  NewGuideType _curGuideType = NewGuideType::None;
};
