/*
 * Keeps the player's units, with their level, copies and squad slot, and the counts of owned
 * items, and carries out the spending on both. The squad exists twice: as slot numbers in
 * _shooterDatas, which are saved, and as table rows in _shooterDatasList, which StartData rebuilds
 * from the slots. Code that changes a slot or removes a unit has to update both. Level costs are
 * paid from the profile's balances, upgrades from copies of the unit. Items can also be covered by
 * opening containers, which CheckItem, FindItem and UseItem work out with ContainerYield and
 * UnitsFor.
 */
#include "userdata/UserDataItem.h"

#include <algorithm>

#include "app/ItemProcessor.h"
#include "app/LocalizeManager.h"
#include "engine/core/Log.h"
#include "popups/PopoverManager.h"
#include "tables/TableAccess_TableDefine_Extensions.h"
#include "tables/TableDefineData.h"
#include "tables/TableDropItemData.h"
#include "tables/TableExpData.h"
#include "tables/TableItemData.h"
#include "tables/TableUnitData.h"
#include "tables/generated/TableAccess_TableDefine.h"
#include "tables/generated/TableAccess_TableDropItem.h"
#include "tables/generated/TableAccess_TableExp.h"
#include "tables/generated/TableAccess_TableItem.h"
#include "tables/generated/TableAccess_TableUnit.h"
#include "tables/generated/TableItemKeys.h"
#include "userdata/JsonConverterHelper.h"
#include "userdata/SaturatingMath.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataLookup.h"

using namespace Tamborel::Table;
namespace json = JsonConverterHelper;

namespace {

// Takes a localization key, not the text to show.
void ShowToast(const std::string& key) {
  PopoverManager::Instance()->ShowToast(LocalizeManagerExtension::Localize(key), "");
}

// The Exp table holds two cost ladders told apart by category: this one is looked up by the unit's
// level, the next by its upgrade level.
constexpr int kLevelUpCategory = 0;
constexpr int kUpgradeCategory = 1;

// The first Item row that names the unit `unitKey` (the Item row's itemKey is the unit's key).
const TableItemData* FindUnitItemRow(const std::string& unitKey) {
  // A unit gets the same row pointer on each call while the table stays in place. The squad list
  // depends on that, since Remove and IndexOf look for the pointer that was added earlier.
  const auto* items = TableAccess::GetTableItemDictionary();
  if (items == nullptr) return nullptr;
  for (const auto& [key, row] : *items) {
    if (row.itemKey() == unitKey) return &row;
  }
  return nullptr;
}

}  // namespace

void ShooterData::WriteJson(json::JsonWriter& out) const {
  // Short keys of the save format; each must stay equal to its partner in PopulateJson.
  json::Write(out, "L", _lv);
  json::Write(out, "UL", _upgradeLevel);
  json::Write(out, "C", _count);
  json::Write(out, "S", _slot);
}

void ShooterData::PopulateJson(const json::Json& in) {
  json::Read(in, "L", _lv);
  json::Read(in, "UL", _upgradeLevel);
  json::Read(in, "C", _count);
  json::Read(in, "S", _slot);
}

UserDataItem::UserDataItem() {
  _fileName = UserDataManager::FileName(UserDataType::Item);
}

void UserDataItem::WriteJson(json::JsonWriter& out) const {
  // The squad list is left out because it can be derived from the saved slots.
  json::Write(out, "IT", _items);
  json::Write(out, "SD", _shooterDatas);
}

void UserDataItem::PopulateJson(const json::Json& in) {
  json::Read(in, "IT", _items);
  json::Read(in, "SD", _shooterDatas);
}

void UserDataItem::InitData() {
  SetTableData();
  _items.clear();
  InitShooter();
}

// Both squad forms are emptied before the default units are added. AddShooter already slots and
// saves each unit as it goes; AutoSetting then deals the slots out afresh.
void UserDataItem::InitShooter() {
  _shooterDatas.clear();
  _shooterDatasList.Clear();
  if (const TableDefineData* units = TableAccess::GetTableDefineData(TableItemKeys::DEFAULT_UNIT)) {
    for (const std::string& key : units->strVal()) AddShooter(key);
  }
  AutoSetting();
}

void UserDataItem::AutoSetting() {
  for (auto& [key, shooter] : _shooterDatas) shooter.ClearSlot();
  // The slots were cleared behind the squad list's back, so it starts again from nothing.
  _shooterDatasList.Clear();
  // The keys are gathered first and slotted afterwards, so the loop that reads the dictionary does
  // not also change it.
  std::vector<std::string> firstFive;
  for (const auto& [key, shooter] : _shooterDatas) {
    if (static_cast<int>(firstFive.size()) == kSquadSlots) break;
    firstFive.push_back(key);
  }
  // Slots count from 1, since 0 means benched. A unit without an Item row is refused by
  // SetShooterSlot, and its slot stays empty rather than passing to the next unit.
  for (size_t i = 0; i < firstFive.size(); ++i) SetShooterSlot(firstFive[i], static_cast<int>(i) + 1);
}

void UserDataItem::StartData() {
  StartShooterDatas();
}

// Needed after loading, because the file brings back slots but not the list. The keys come in slot
// order, so the list starts in that order too; units without an Item row are skipped.
void UserDataItem::StartShooterDatas() {
  _shooterDatasList.Clear();
  for (const std::string& key : GetPickShooterKeys()) {
    if (const TableItemData* row = FindUnitItemRow(key)) _shooterDatasList.Add(row);
  }
}

// --- roster ---

int UserDataItem::AddShooter(const std::string& key) {
  const int answer = GrantShooter(key);
  SaveData();
  return answer;
}

// The answer tells what happened: -1 for a new unit, 0 for a duplicate that gave no points, and a
// positive number for the draw-convert points a duplicate was worth. It does not save; AddShooter
// does that.
int UserDataItem::GrantShooter(const std::string& key) {
  if (ShooterData* owned = FindShooter(key)) {
    const TableUnitData* unit = TableAccess::GetTableUnitData(key);
    const GradeType grade = unit != nullptr ? unit->gradeType() : GradeType::None;
    // Duplicates above the Unique grade are kept as copies, which UpgradeLevel spends. Lower
    // grades are turned into points instead, and so is a unit without a table row, whose grade
    // counts as None.
    if (static_cast<int>(grade) > static_cast<int>(GradeType::Unique)) {
      owned->AddCount(1);
      return 0;
    }
    const TableDefineData* rate = TableAccess::GetTableDefineData(TableItemKeys::CONVERT_RATE);
    const int points = rate != nullptr ? DefineRules::ConvertPoint(*rate, grade) : 0;
    if (points != 0) {
      if (UserDataDefault* profile = Profile()) profile->AddResource(ResourceType::DrawConvert, points);
    }
    return points;
  }
  // The unit has to be in the dictionary before it is slotted, because SetShooterSlot looks it up
  // there. It joins the squad if a slot is free and otherwise stays on the bench.
  _shooterDatas.try_emplace(key);
  if (const int slot = GetRemainSlot(); slot > 0) SetShooterSlot(key, slot);
  return -1;
}

ShooterData* UserDataItem::FindShooter(const std::string& key) {
  if (key.empty()) return nullptr;
  return _shooterDatas.TryGet(key);
}

const ShooterData* UserDataItem::GetShooterData(const std::string& key) const {
  if (key.empty()) return nullptr;
  return _shooterDatas.TryGet(key);
}

// Meant for slots 1 to 5. Since benched units have slot 0, asking for 0 answers the first benched
// unit rather than null.
const ShooterData* UserDataItem::GetShooterData(int slot) const {
  for (const auto& [key, shooter] : _shooterDatas) {
    if (shooter.Slot() == slot) return &shooter;
  }
  return nullptr;
}

std::optional<std::string> UserDataItem::GetShooterKey(int slot) const {
  for (const auto& [key, shooter] : _shooterDatas) {
    if (shooter.Slot() == slot) return key;
  }
  return std::nullopt;
}

// Answers the lowest free slot, or 0 when the squad is full. As 0 also means the bench, callers
// must test for a result above 0 before using it as a place.
int UserDataItem::GetRemainSlot() const {
  for (int slot = 1; slot <= kSquadSlots; ++slot) {
    if (!GetShooterKey(slot)) return slot;
  }
  return 0;
}

// Moves a unit to a squad slot, or to the bench with slot 0, and keeps the squad list in step. The
// refusals come before the first change, so a refused call leaves both as they were. It does not
// save.
void UserDataItem::SetShooterSlot(const std::string& shooterKey, int slot) {
  // The test counts owned units, not squad members: a player's single unit cannot be benched.
  if (slot == 0 && _shooterDatas.Count() <= 1) {
    ShowToast("ToastSquad000");
    return;
  }
  ShooterData* shooter = FindShooter(shooterKey);
  const TableItemData* row = FindUnitItemRow(shooterKey);
  if (shooter == nullptr || row == nullptr) return;
  if (slot < 0 || slot > kSquadSlots) {
    engine::Debug::LogWarning("UserDataItem: squad slot " + std::to_string(slot) + " for " + shooterKey +
                              " is outside 0 to 5; refused");
    return;
  }
  // Two units in one slot would make the squad list and the slot look-ups disagree on who is there.
  if (slot > 0) {
    const std::optional<std::string> holder = GetShooterKey(slot);
    // Asking for the slot the unit already holds is allowed. To take another unit's place, use
    // ChangeShooterSlot, which swaps the two.
    if (holder && *holder != shooterKey) {
      engine::Debug::LogWarning("UserDataItem: squad slot " + std::to_string(slot) + " is held by " +
                                *holder + "; " + shooterKey + " keeps its place");
      return;
    }
  }
  // Taken before the slot changes, so that the branches below can compare the old place with the
  // new one.
  const bool wasPicked = shooter->IsPick();
  shooter->SetSlot(slot);
  // The list holds each squad unit once: moving within the squad or benching a benched unit leaves it.
  if (slot > 0 && !wasPicked) {
    _shooterDatasList.Add(row);
  } else if (slot == 0 && wasPicked) {
    _shooterDatasList.Remove(row);
  }
}

// The first unit must be in the squad; the second may be benched or in the squad. With the first
// in slot 3 and the second benched, the first ends at 0 and the second at 3. It does not save.
void UserDataItem::ChangeShooterSlot(const std::string& prevKey, const std::string& nextKey) {
  if (prevKey == nextKey) return;
  ShooterData* prev = FindShooter(prevKey);
  ShooterData* next = FindShooter(nextKey);
  if (prev == nullptr || next == nullptr || prev->Slot() == 0) return;
  // Both old values are read before either slot is written; the swap and the list update below
  // depend on them.
  const bool nextWasPicked = next->IsPick();
  const int prevSlot = prev->Slot();
  prev->SetSlot(next->Slot());
  next->SetSlot(prevSlot);
  if (nextWasPicked) return;  // two squad units swapped: the squad holds the same units
  // The benched unit takes the squad unit's place in the battle's list.
  const TableItemData* prevRow = FindUnitItemRow(prevKey);
  const TableItemData* nextRow = FindUnitItemRow(nextKey);
  const int index = prevRow != nullptr ? _shooterDatasList.IndexOf(prevRow) : -1;
  if (index >= 0 && nextRow != nullptr) {
    // Replacing the entry in place keeps the other units' positions. If the first unit was not in
    // the list the second is appended, and if the second has no row the first is just taken out.
    _shooterDatasList.SetItem(index, nextRow);
  } else {
    if (index >= 0) _shooterDatasList.RemoveAt(index);
    if (nextRow != nullptr) _shooterDatasList.Add(nextRow);
  }
}

bool UserDataItem::RemoveShooter(const std::string& key) {
  const ShooterData* shooter = GetShooterData(key);
  if (shooter == nullptr) return false;
  // The list entry goes first, while the unit's data can still tell whether it is in the squad.
  // After the erase, the pointer must not be used.
  if (shooter->IsPick()) {
    if (const TableItemData* row = FindUnitItemRow(key)) _shooterDatasList.Remove(row);
  }
  return _shooterDatas.erase(key) == 1;
}

// Squad keys by rising slot. Units in slots 4, 1 and 2 come out in the order 1, 2, 4, without gaps
// for the empty slots.
std::vector<std::string> UserDataItem::GetPickShooterKeys() const {
  std::vector<std::pair<int, std::string>> picked;
  for (const auto& [key, shooter] : _shooterDatas) {
    if (shooter.Slot() > 0) picked.emplace_back(shooter.Slot(), key);
  }
  std::stable_sort(picked.begin(), picked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> keys;
  keys.reserve(picked.size());
  for (auto& [slot, key] : picked) keys.push_back(std::move(key));
  return keys;
}

// Either the squad or the bench, highest level first. The stable sort leaves units of equal level
// in the dictionary's order, so the display does not shuffle between calls.
std::vector<std::string> UserDataItem::SortedByLevel(bool picked) const {
  std::vector<std::pair<int, std::string>> units;
  for (const auto& [key, shooter] : _shooterDatas) {
    if ((shooter.Slot() > 0) == picked) units.emplace_back(shooter.Level(), key);
  }
  std::stable_sort(units.begin(), units.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> keys;
  keys.reserve(units.size());
  for (auto& [level, key] : units) keys.push_back(std::move(key));
  return keys;
}

std::vector<std::string> UserDataItem::GetBenchShooterKeys() const {
  return SortedByLevel(false);
}

// The bench comes before the squad, each part sorted on its own, so the whole result is not in
// level order: bench levels 5 and 2 with squad levels 9 and 4 give 5, 2, 9, 4.
std::vector<std::string> UserDataItem::GetAllShooterKeys() const {
  std::vector<std::string> keys = SortedByLevel(false);
  std::vector<std::string> squad = SortedByLevel(true);
  keys.insert(keys.end(), squad.begin(), squad.end());
  return keys;
}

// Same order as GetAllShooterKeys. The pointers lead into _shooterDatas, so use them before units
// are added or removed.
std::vector<const ShooterData*> UserDataItem::GetAllShooterDatas() const {
  std::vector<const ShooterData*> datas;
  for (const std::string& key : GetAllShooterKeys()) datas.push_back(GetShooterData(key));
  return datas;
}

// Despite the name, units the player already owns are left out: the result is the unit rows of the
// Item table that are not yet in the roster.
std::vector<std::string> UserDataItem::GetTableShooterKeys() const {
  std::vector<std::string> keys;
  const auto* items = TableAccess::GetTableItemDictionary();
  if (items == nullptr) return keys;
  for (const auto& [key, row] : *items) {
    if (row.itemType() == ItemType::Unit && !_shooterDatas.contains(row.itemKey()))
      keys.push_back(row.itemKey());
  }
  return keys;
}

// The row for curLv holds the price of leaving that level. A missing row or a main cost of 0 means
// there is no further step, and the callers test for both.
const TableExpData* UserDataItem::FindExp(int category, int curLv) const {
  const auto* rows = TableAccess::GetTableExpDictionary();
  if (rows == nullptr) return nullptr;
  for (const auto& [key, row] : *rows) {
    if (row.category() == category && row.curLv() == curLv) return &row;
  }
  return nullptr;
}

namespace {

// A cost of 0 is always covered: a resource the player never had an entry for is no obstacle then.
bool Covers(const UserDataDefault& profile, ResourceType type, int cost) {
  // The cost is tested first because CheckResource answers false for a missing entry, even when
  // nothing has to be paid.
  return cost <= 0 || profile.CheckResource(type, cost);
}

}  // namespace

// Applies the same conditions as LevelUp, without the toast or the spending, so a change to one
// has to be made in the other.
bool UserDataItem::IsAvailableLevelUp(const std::string& key) const {
  const ShooterData* shooter = GetShooterData(key);
  if (shooter == nullptr) return false;
  const TableExpData* exp = FindExp(kLevelUpCategory, shooter->Level());
  const UserDataDefault* profile = Profile();
  if (exp == nullptr || exp->costMain() == 0 || profile == nullptr) return false;
  return Covers(*profile, ResourceType::Coin, exp->costMain()) &&
         Covers(*profile, ResourceType::PromoteCost, exp->costSub());
}

bool UserDataItem::LevelUp(const std::string& key) {
  ShooterData* shooter = FindShooter(key);
  if (shooter == nullptr) return false;
  // The row is read at the old level, before the unit rises, so the price is that of the level
  // being left.
  const TableExpData* exp = FindExp(kLevelUpCategory, shooter->Level());
  UserDataDefault* profile = Profile();
  if (exp == nullptr || exp->costMain() == 0 || profile == nullptr) return false;
  if (!Covers(*profile, ResourceType::Coin, exp->costMain()) ||
      !Covers(*profile, ResourceType::PromoteCost, exp->costSub())) {
    ShowToast("ToastResource000");
    return false;
  }
  // Both balances were checked, so neither spend can fail half-way.
  if (exp->costMain() > 0) profile->UseResource(ResourceType::Coin, exp->costMain());
  // A cost of 0 is skipped, because UseResource would create an entry for a resource the player
  // never had.
  if (exp->costSub() > 0) profile->UseResource(ResourceType::PromoteCost, exp->costSub());
  shooter->LevelUp();
  // The spent balances and the new level reach the disk together.
  UserDataManager::SaveTogether([&] {
    profile->SaveData();
    SaveData();
  });
  return true;
}

// The price is in copies of the unit, not in a resource: 12 copies cover a main cost of 10. No
// profile is needed.
bool UserDataItem::IsAvailableUpgrade(const std::string& key) const {
  const ShooterData* shooter = GetShooterData(key);
  if (shooter == nullptr) return false;
  const TableExpData* exp = FindExp(kUpgradeCategory, shooter->UpgradeLevel());
  return exp != nullptr && exp->costMain() != 0 && shooter->Count() >= exp->costMain();
}

bool UserDataItem::UpgradeLevel(const std::string& key) {
  ShooterData* shooter = FindShooter(key);
  if (shooter == nullptr) return false;
  const TableExpData* exp = FindExp(kUpgradeCategory, shooter->UpgradeLevel());
  if (exp == nullptr || exp->costMain() == 0) return false;
  if (shooter->Count() < exp->costMain()) {
    ShowToast("ToastResource000");
    return false;
  }
  shooter->UpgradeLevelUp();
  // The copies are taken by adding a negative count, so 12 copies at a cost of 10 leave 2. Level
  // and copies are both in this object, so a single save covers them.
  shooter->AddCount(-exp->costMain());
  SaveData();
  return true;
}

// Stops at the first unit that can level up or be upgraded, benched units included.
bool UserDataItem::IsRedDotUnit() const {
  for (const auto& [key, shooter] : _shooterDatas) {
    if (IsAvailableLevelUp(key) || IsAvailableUpgrade(key)) return true;
  }
  return false;
}

// --- inventory ---

void UserDataItem::AddItem(const std::string& itemKey, int count) {
  // The entry is created even when the count is 0. That matters because CheckItem and UseItem
  // refuse an item without an entry, whatever the containers hold. It does not save.
  auto [entry, added] = _items.try_emplace(itemKey, 0);
  entry->second = userdata_math::ClampToInt32(int64_t{entry->second} + count);
}

int UserDataItem::GetItemCount(const std::string& itemKey) const {
  const int32_t* held = _items.TryGet(itemKey);
  return held != nullptr ? *held : 0;
}

// How many of the item one opened container gives, or 0 if it is not a container, none are held or
// its drop lacks the item. For drop keys A and B with counts 2 and 5, asking for B answers 5. If a
// key is listed twice, the first one counts.
int UserDataItem::ContainerYield(const std::string& containerKey, int32_t held,
                                 const std::string& itemKey) const {
  if (held <= 0) return 0;
  const TableItemData* row = TableAccess::GetTableItemData(containerKey);
  if (row == nullptr || row->itemType() != ItemType::ItemContainer) return 0;
  const TableDropItemData* drop = TableAccess::GetTableDropItemData(row->itemKey());
  if (drop == nullptr) return 0;
  const auto& keys = drop->itemKeys();
  const auto found = std::find(keys.begin(), keys.end(), itemKey);
  if (found == keys.end()) return 0;
  const auto index = static_cast<size_t>(found - keys.begin());
  return index < drop->itemCount().size() ? drop->itemCount()[index] : 0;
}

namespace {

// Units of a container needed to cover `missing` at `yield` each, at most `held`.
int UnitsFor(int64_t missing, int yield, int held) {
  if (missing <= 0 || yield <= 0) return 0;
  // Adding yield - 1 rounds the division up: 7 missing at 3 each gives 9 / 3 = 3 units. With 2
  // held the answer is 2, which leaves the need partly uncovered, so callers must check the total.
  return static_cast<int>(std::min<int64_t>(held, (missing + yield - 1) / yield));
}

}  // namespace

// An empty key means that nothing is required. Otherwise the item must have an entry, even one at
// 0, before containers are considered. With 2 held, 10 needed and 4 boxes of 3, the missing 8 take
// 3 boxes and the total of 11 is enough.
bool UserDataItem::CheckItem(const std::string& itemKey, int count) const {
  if (itemKey.empty()) return true;
  const int32_t* own = _items.TryGet(itemKey);
  if (own == nullptr) return false;
  int64_t amount = *own;
  if (amount >= count) return true;
  for (const auto& [key, held] : _items) {
    const int yield = ContainerYield(key, held, itemKey);
    amount += static_cast<int64_t>(UnitsFor(count - amount, yield, held)) * yield;
    if (amount >= count) return true;
  }
  return false;
}

// Plans how to cover the count without taking anything. It answers the units to use per key and
// the amount they give, which can exceed the request: 5 needed from boxes of 3 takes 2 boxes and
// answers 6. If the need cannot be covered, it answers no plan and 0. Unlike CheckItem, it does
// not require an entry for the item itself.
std::pair<std::optional<Tamborel::OrderedDictionary<std::string, int32_t>>, int> UserDataItem::FindItem(
    const std::string& itemKey, int count) const {
  Tamborel::OrderedDictionary<std::string, int32_t> plan;
  int64_t amount = 0;
  if (const int32_t* own = _items.TryGet(itemKey)) {
    const int32_t taken = std::max(0, std::min(*own, count));
    plan[itemKey] = taken;
    amount = taken;
  }
  for (const auto& [key, held] : _items) {
    if (amount >= count) break;
    if (held == 0) continue;
    const TableItemData* row = TableAccess::GetTableItemData(key);
    if (row == nullptr) continue;
    if (row->itemKey() == itemKey) {
      const int64_t taken = std::min<int64_t>(held, count - amount);
      plan[key] += static_cast<int32_t>(taken);
      amount += taken;
      continue;
    }
    const int yield = ContainerYield(key, held, itemKey);
    if (yield <= 0) continue;
    const int units = UnitsFor(count - amount, yield, held);
    plan[key] += units;
    amount += static_cast<int64_t>(units) * yield;
  }
  if (amount >= count) return {std::move(plan), static_cast<int>(amount)};
  return {std::nullopt, 0};
}

// Uses the item, opening just enough containers when the held count is short. The plan is complete
// before anything is opened, so a shortage returns false with the inventory untouched. It also
// keeps _items from being changed while the loop walks it.
bool UserDataItem::UseItem(const std::string& itemKey, int count) {
  const int32_t* own = _items.TryGet(itemKey);
  if (own == nullptr) return false;
  int64_t amount = *own;
  if (amount < count) {
    Tamborel::OrderedDictionary<std::string, int32_t> plan;
    for (const auto& [key, held] : _items) {
      if (amount >= count) break;
      const int yield = ContainerYield(key, held, itemKey);
      const int units = UnitsFor(count - amount, yield, held);
      if (units == 0) continue;
      plan[key] = units;
      amount += static_cast<int64_t>(units) * yield;
    }
    if (amount < count) return false;
    UseItemRaw(plan);
  }
  // This call checks the held count again, so it takes the items if the opened containers have
  // raised the count far enough.
  UseItemRaw(itemKey, count);
  return true;
}

// Does nothing for an item that is not a container, which lets both UseItemRaw forms call it for
// whatever key they are given. It hands out the contents but does not reduce the container's
// count; the caller does that.
void UserDataItem::OpenContainer(const std::string& key, int units) {
  const TableItemData* row = TableAccess::GetTableItemData(key);
  if (row == nullptr || row->itemType() != ItemType::ItemContainer) return;
  const TableDropItemData* drop = TableAccess::GetTableDropItemData(row->itemKey());
  engine::IObjectResolver* const container = _container.get();
  if (drop == nullptr || container == nullptr) return;
  // What the box gives reaches the disk in one commit.
  UserDataManager::SaveTogether([&] {
    ItemProcessor processor(*container);
    const auto& keys = drop->itemKeys();
    const auto& counts = drop->itemCount();
    // Keys and counts are matched by position, up to the shorter list. Opening 3 boxes with a
    // count of 2 adds 6 of that item.
    for (size_t i = 0; i < keys.size() && i < counts.size(); ++i)
      processor.AddItemData(keys[i], units * counts[i]);
    processor.Clear(true);
  });
}

// The counts are subtracted without a check, so the plan must not ask for more than is held.
// UnitsFor ensures this by limiting each entry to the held amount.
void UserDataItem::UseItemRaw(const Tamborel::OrderedDictionary<std::string, int32_t>& items) {
  for (const auto& [key, units] : items) {
    OpenContainer(key, units);
    _items[key] -= units;
  }
}

void UserDataItem::UseItemRaw(const std::string& itemKey, int count) {
  const int32_t* held = _items.TryGet(itemKey);
  if (held == nullptr || *held < count) return;
  OpenContainer(itemKey, count);
  // Looked up again instead of using the earlier pointer, because the contents of a container may
  // have added entries to _items in between.
  _items[itemKey] -= count;
}

// Resolved at each use rather than stored, since the container is empty before injection and after
// its scope ends. Callers must expect null.
UserDataDefault* UserDataItem::Profile() const {
  return FindUserData<UserDataDefault>(_container);
}
