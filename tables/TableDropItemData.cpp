/*
 * Rolls weighted random drops and lists what a drop row can give, following entries that name
 * other drop rows. The public roll and listing calls start an empty Path and hand it down the
 * recursion, so one call shares a single stack of open rows. An entry key is tried as a DropItem
 * row first and as an Item row second. The random source is passed by reference through the whole
 * roll, so nested picks draw from the same sequence as outer ones.
 */
#include "tables/TableDropItemData.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "framework/Util.h"
#include "tables/generated/TableAccess_TableDropItem.h"
#include "tables/generated/TableAccess_TableItem.h"

namespace Tamborel::Table {

// The rows being expanded, outermost first: a row met again is a cycle in the content.
struct TableDropItemData::Path {
  std::vector<const TableDropItemData*> rows;

  // Enters `row`; false (and the cycle reported) when it is already being expanded.
  bool Enter(const TableDropItemData* row) {
    // Rows are compared by address, and only rows still open count. A naming B twice is fine,
    // since Leave has removed B in between; A naming B that names A is logged as "A > B > A".
    if (std::find(rows.begin(), rows.end(), row) != rows.end()) {
      std::string cycle;
      for (const TableDropItemData* r : rows) cycle += r->Key() + " > ";
      engine::Debug::LogError("Drop Item cycle : " + cycle + row->Key());
      return false;
    }
    rows.push_back(row);
    return true;
  }
  // Balances one successful Enter. A failed Enter pushed nothing, so its caller must return
  // without coming here, or it would remove another row's entry.
  void Leave() { rows.pop_back(); }
};

namespace {

void ReportNullPick(const std::string& key) {
  engine::Debug::LogError("Drop Item is Null : " + key);
}

}  // namespace

void TableDropItemData::Initialize() {
  BaseTableDropItemData::Initialize();
  // A mismatch is only logged and the row stays in use, which is why later code checks an index
  // before it reads a count.
  if (itemKeys().size() != itemWeights().size() || itemKeys().size() != itemCount().size()) {
    engine::Debug::LogError("DropItem \"" + Key() + "\": itemKeys has " + std::to_string(itemKeys().size()) +
                            " entries, itemWeights " + std::to_string(itemWeights().size()) + ", itemCount " +
                            std::to_string(itemCount().size()) + "; they must be parallel");
  }
}

bool TableDropItemData::CanRoll() const {
  int64_t sum = 0;
  // A negative weight counts as 0 and cannot cancel a positive one: {-5, 3} sums to 3, {0, 0} to
  // 0, which cannot roll. The 64-bit sum keeps large 32-bit weights from wrapping.
  for (const int32_t weight : itemWeights()) sum += std::max(0, weight);
  return !itemKeys().empty() && sum > 0;
}

bool TableDropItemData::IsValidEntry(int index) const {
  // The index is drawn from the weights alone, so it can lie past the keys or counts: with 3
  // weights and 2 keys, index 2 is refused.
  return Util::IsValid(itemKeys(), index) && Util::IsValid(itemCount(), index);
}

std::vector<ItemData> TableDropItemData::GetDropItem(int count) const {
  return GetDropItem(count, engine::Random::Source());
}

std::vector<ItemData> TableDropItemData::GetDropItem(int count, engine::RandomGenerator& random) const {
  Path path;
  // This row is not entered here because DropItem enters it; doing both would report a cycle that
  // is not there.
  return DropItem(count, random, path);
}

std::vector<ItemData> TableDropItemData::GetRandomItem() const {
  return GetRandomItem(engine::Random::Source());
}

std::vector<ItemData> TableDropItemData::GetRandomItem(engine::RandomGenerator& random) const {
  Path path;
  // RandomItem expects its own row to be entered already, so that an entry leading back here is
  // caught. No Leave is needed, as the path ends with this call.
  if (!path.Enter(this)) return {};
  return RandomItem(random, path);
}

std::vector<ItemData> TableDropItemData::GetNonDuplication(int cnt) const {
  return GetNonDuplication(cnt, engine::Random::Source());
}

std::vector<ItemData> TableDropItemData::GetNonDuplication(int cnt, engine::RandomGenerator& random) const {
  Path path;
  if (!path.Enter(this)) return {};
  return NonDuplication(cnt, random, path);
}

std::vector<ItemData> TableDropItemData::DropItem(int count, engine::RandomGenerator& random,
                                                  Path& path) const {
  std::vector<ItemData> result;
  if (!path.Enter(this)) return result;
  // The row's own flag picks the mode, also when it is reached as a nested row. With repeats, a
  // count of 0 or less gives an empty list.
  if (isDuplication()) {
    for (int n = 0; n < count; ++n) {
      std::vector<ItemData> pick = RandomItem(random, path);
      result.insert(result.end(), pick.begin(), pick.end());
    }
  } else {
    result = NonDuplication(count, random, path);
  }
  path.Leave();
  return result;
}

std::vector<ItemData> TableDropItemData::RandomItem(engine::RandomGenerator& random, Path& path) const {
  const int index = Util::RandomIndex(itemWeights(), random);
  // A bad index still yields one entry, the "None" item with count 0, whereas NonDuplication skips
  // it and returns a shorter list.
  if (!IsValidEntry(index)) {
    ReportNullPick(Key());
    return {ItemData(TableAccess::GetTableItemData("None"), 0, 0)};
  }
  const std::string& key = itemKeys()[static_cast<size_t>(index)];
  const int32_t count = itemCount()[static_cast<size_t>(index)];
  if (const TableDropItemData* nested = TableAccess::GetTableDropItemData(key)) {
    // A nested entry of count c is c rolls of c picks each.
    std::vector<ItemData> result;
    for (int n = 0; n < count; ++n) {
      std::vector<ItemData> roll = nested->DropItem(count, random, path);
      result.insert(result.end(), roll.begin(), roll.end());
    }
    return result;
  }
  return {ItemData(TableAccess::GetTableItemData(key), count, 0)};
}

std::vector<ItemData> TableDropItemData::NonDuplication(int cnt, engine::RandomGenerator& random,
                                                        Path& path) const {
  std::vector<ItemData> result;
  // Entries are distinct by index, not by item: two entries that name the same item can both be
  // picked.
  for (const int index : Util::RandomIndex(itemWeights(), cnt, false, random)) {
    if (!IsValidEntry(index)) {
      ReportNullPick(Key());
      continue;
    }
    const std::string& key = itemKeys()[static_cast<size_t>(index)];
    const int32_t count = itemCount()[static_cast<size_t>(index)];
    if (const TableDropItemData* nested = TableAccess::GetTableDropItemData(key)) {
      // One roll of `count` picks, unlike RandomItem. For count 3 and a nested row of plain items
      // that allows repeats, this adds 3 entries where RandomItem adds 9.
      std::vector<ItemData> roll = nested->DropItem(count, random, path);
      result.insert(result.end(), roll.begin(), roll.end());
    } else {
      result.emplace_back(TableAccess::GetTableItemData(key), count, 0);
    }
  }
  return result;
}

std::vector<ItemData> TableDropItemData::GetAllItemDatas() const {
  std::vector<ItemData> result;
  Path path;
  AllItemDatas(result, path);
  return result;
}

void TableDropItemData::AllItemDatas(std::vector<ItemData>& out, Path& path) const {
  // A row that is already open adds nothing, but the walk goes on with the remaining entries of
  // the row that named it.
  if (!path.Enter(this)) return;
  for (size_t i = 0; i < itemKeys().size(); ++i) {
    const std::string& key = itemKeys()[i];
    if (const TableDropItemData* nested = TableAccess::GetTableDropItemData(key)) {
      // The nested entry's own count is not applied: the listing shows the nested row's entries
      // with their own counts.
      nested->AllItemDatas(out, path);
      continue;
    }
    const TableItemData* item = TableAccess::GetTableItemData(key);
    // An entry without a count is reported when the table loads.
    if (item == nullptr || item->itemType() == ::ItemType::None || i >= itemCount().size()) continue;
    out.emplace_back(item, itemCount()[i], 0);
  }
  path.Leave();
}

std::vector<ItemData> TableDropItemData::GetAllRawItemDatas(bool clear) const {
  std::vector<ItemData> collected;
  Path path;
  AllRawItemDatas(collected, path);
  // Merge by item key, keeping the order in which each key was first met.
  std::vector<ItemData> merged;
  std::unordered_map<std::string, size_t> slotOfKey;
  for (const ItemData& entry : collected) {
    if (entry.TableItemData == nullptr || entry.TableItemData->Key().empty()) continue;
    // merged.size() is read before the append, so it is the index the new entry will get. Counts
    // of gold 5, gem 1, gold 2 become gold 7, gem 1, or 1 each with `clear`.
    const auto [slot, added] = slotOfKey.try_emplace(entry.TableItemData->Key(), merged.size());
    if (added) {
      merged.emplace_back(entry.TableItemData, clear ? 1 : entry.Cnt, 0);
    } else if (!clear) {
      merged[slot->second].Cnt += entry.Cnt;
    }
  }
  return merged;
}

void TableDropItemData::AllRawItemDatas(std::vector<ItemData>& out, Path& path) const {
  if (!path.Enter(this)) return;
  for (size_t i = 0; i < itemKeys().size(); ++i) {
    const std::string& key = itemKeys()[i];
    if (const TableDropItemData* nested = TableAccess::GetTableDropItemData(key)) {
      nested->AllRawItemDatas(out, path);
      continue;
    }
    const TableItemData* item = TableAccess::GetTableItemData(key);
    if (item == nullptr || item->itemType() == ::ItemType::None) continue;
    // A draw box is replaced by the contents of the drop row its itemKey names, and its own count
    // is not applied. When no such row exists, the box is listed as a plain item.
    if (item->itemType() == ::ItemType::DrawBox) {
      if (const TableDropItemData* box = TableAccess::GetTableDropItemData(item->itemKey())) {
        box->AllRawItemDatas(out, path);
        continue;
      }
    }
    // Checked after the expansions, so a nested row or draw box is followed even when its entry
    // has no count.
    if (i >= itemCount().size()) continue;
    out.emplace_back(item, itemCount()[i], 0);
  }
  path.Leave();
}

bool TableDropItemData::IsExistItem(const std::string& key) const {
  // The whole row is expanded and merged again on each call, so the cost grows with everything
  // nested below it.
  const std::vector<ItemData> items = GetAllRawItemDatas(false);
  return std::any_of(items.begin(), items.end(), [&](const ItemData& entry) {
    return entry.TableItemData != nullptr && entry.TableItemData->Key() == key;
  });
}

}  // namespace Tamborel::Table
