#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/rx/ReactiveCollection.h"
#include "framework/OrderedDictionary.h"
#include "userdata/UserDataBase.h"

namespace Tamborel::Table {
class TableItemData;
class TableExpData;
}  // namespace Tamborel::Table

class UserDataDefault;

// The saved state of one owned unit. A unit at level 0, upgrade level 0, without copies, on the bench
// is saved as an empty object.
class ShooterData {
 public:
  virtual ~ShooterData() = default;

  virtual int Level() const { return _lv; }
  virtual int UpgradeLevel() const { return _upgradeLevel; }
  int Count() const { return _count; }
  int Slot() const { return _slot; }
  bool IsPick() const { return _slot > 0; }

  void AddCount(int n) { _count += n; }
  void LevelUp() { ++_lv; }
  void UpgradeLevelUp() { ++_upgradeLevel; }
  void ClearSlot() { _slot = 0; }
  void SetSlot(int slot) { _slot = slot; }

  void WriteJson(JsonConverterHelper::JsonWriter& out) const;
  void PopulateJson(const nlohmann::ordered_json& in);

 protected:
  int32_t _lv = 0;
  int32_t _upgradeLevel = 0;
  int32_t _count = 0;

 private:
  int32_t _slot = 0;
};

// The inventory and the shooter roster (file "wv_itm"): counts of stackable items, and every owned unit
// with its level, upgrade level, duplicate copies and squad slot (1 to 5, 0 for the bench).
class UserDataItem : public UserDataBase {
 public:
  static constexpr int kSquadSlots = 5;

  UserDataItem();

  void InitData() override;
  void StartData() override;

  // --- roster ---
  // Grants one unit: -1 for a new unit, else the draw points its duplicate was converted into (0 for a
  // grade above Unique, whose duplicates raise the unit's copies). Saves the inventory.
  int AddShooter(const std::string& key);
  // AddShooter without the save: item granting saves every file once when its grant is complete.
  int GrantShooter(const std::string& key);
  // Null for an empty key or a unit that is not owned.
  const ShooterData* GetShooterData(const std::string& key) const;
  // The first owned unit (in roster order) in `slot`.
  const ShooterData* GetShooterData(int slot) const;
  // Null when no owned unit holds `slot`.
  std::optional<std::string> GetShooterKey(int slot) const;
  // The lowest free squad slot, 0 when all five are held.
  int GetRemainSlot() const;
  // Puts a unit in a squad slot (1 to 5) or on the bench (0). A slot held by another unit is refused, and
  // so is benching the only owned unit (with a toast). Not saved.
  void SetShooterSlot(const std::string& shooterKey, int slot);
  // Exchanges the slots of two owned units when `prevKey` is in the squad. Not saved.
  void ChangeShooterSlot(const std::string& prevKey, const std::string& nextKey);
  bool RemoveShooter(const std::string& key);
  // Squad units by slot ascending.
  std::vector<std::string> GetPickShooterKeys() const;
  // Benched units by level descending (ties in roster order).
  std::vector<std::string> GetBenchShooterKeys() const;
  // Benched units, then squad units, each by level descending.
  std::vector<std::string> GetAllShooterKeys() const;
  std::vector<const ShooterData*> GetAllShooterDatas() const;
  // Units of the Item table that are not owned, in table order.
  std::vector<std::string> GetTableShooterKeys() const;
  bool IsAvailableLevelUp(const std::string& key) const;
  bool IsAvailableUpgrade(const std::string& key) const;
  // Pays coins and promotion points and raises the level; saves the profile, then the inventory.
  bool LevelUp(const std::string& key);
  // Pays duplicate copies and raises the upgrade level; saves the inventory.
  bool UpgradeLevel(const std::string& key);
  bool IsRedDotUnit() const;
  // The Item rows of the squad's units: what the battle reads. Follows every slot change.
  const engine::ReadOnlyReactiveCollection<const Tamborel::Table::TableItemData*>& ShooterDatas() const {
    return _shooterDatasList;
  }

  // --- inventory ---
  void AddItem(const std::string& itemKey, int count);
  int GetItemCount(const std::string& itemKey) const;
  const Tamborel::OrderedDictionary<std::string, int32_t>& ItemDic() const { return _items; }
  bool CheckItem(const std::string& itemKey, int count) const;
  // Where `count` of the item can be taken from: (plan of entries and units, amount), or (none, 0).
  std::pair<std::optional<Tamborel::OrderedDictionary<std::string, int32_t>>, int> FindItem(
      const std::string& itemKey, int count) const;
  // Takes `count` of the item, opening held containers of it first when the item alone falls short.
  bool UseItem(const std::string& itemKey, int count);
  void UseItemRaw(const std::string& itemKey, int count);
  // Opens the containers of the plan: each entry with the number of its units to open.
  void UseItemRaw(const Tamborel::OrderedDictionary<std::string, int32_t>& items);

 protected:
  void WriteJson(JsonConverterHelper::JsonWriter& out) const override;
  void PopulateJson(const nlohmann::ordered_json& in) override;

 private:
  void InitShooter();
  void AutoSetting();
  void StartShooterDatas();
  ShooterData* FindShooter(const std::string& key);
  const Tamborel::Table::TableExpData* FindExp(int category, int curLv) const;
  // What one unit of container `containerKey` yields of `itemKey` (0 when it is no container of it).
  int ContainerYield(const std::string& containerKey, int32_t held, const std::string& itemKey) const;
  // Grants the contents of `units` units of the container `key` (no popup, no save).
  void OpenContainer(const std::string& key, int units);
  std::vector<std::string> SortedByLevel(bool picked) const;
  UserDataDefault* Profile() const;

  Tamborel::OrderedDictionary<std::string, int32_t> _items;
  Tamborel::OrderedDictionary<std::string, ShooterData> _shooterDatas;
  engine::ReactiveCollection<const Tamborel::Table::TableItemData*> _shooterDatasList;
};
