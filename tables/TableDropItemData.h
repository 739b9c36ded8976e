#pragma once
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "tables/TableItemData.h"
#include "tables/generated/BaseTableDropItemData.h"

namespace Tamborel::Table {

// A random drop: parallel lists of entry keys (a nested DropItem row or an Item row), pick weights and
// counts. Every operation returns a new list that the caller owns. A row that names itself, directly
// or through nested rows or draw boxes, is reported with the keys of the cycle and the repeated row
// gives nothing.
class TableDropItemData : public BaseTableDropItemData {
 public:
  // Reports lists of unequal length.
  void Initialize() override;

  // One roll for `count` picks: with repeats when the row allows them, else distinct entries.
  std::vector<ItemData> GetDropItem(int count) const;
  std::vector<ItemData> GetDropItem(int count, engine::RandomGenerator& random) const;
  // One weighted pick, repeats allowed. An invalid pick gives the "None" item with count 0.
  std::vector<ItemData> GetRandomItem() const;
  std::vector<ItemData> GetRandomItem(engine::RandomGenerator& random) const;
  // `cnt` weighted picks without repeats (every entry once, in order, when `cnt` exceeds the entries).
  std::vector<ItemData> GetNonDuplication(int cnt) const;
  std::vector<ItemData> GetNonDuplication(int cnt, engine::RandomGenerator& random) const;
  // Every entry, nested rows expanded, unmerged.
  std::vector<ItemData> GetAllItemDatas() const;
  // Every item the row can give, nested rows and draw boxes expanded, merged by item in first-met
  // order: counts added, or 1 each with `clear`.
  std::vector<ItemData> GetAllRawItemDatas(bool clear) const;
  // Whether a roll can give anything: at least one entry and a weight sum above 0.
  bool CanRoll() const;
  // Whether GetAllRawItemDatas(false) holds the item `key`.
  bool IsExistItem(const std::string& key) const;

 private:
  struct Path;
  std::vector<ItemData> DropItem(int count, engine::RandomGenerator& random, Path& path) const;
  std::vector<ItemData> RandomItem(engine::RandomGenerator& random, Path& path) const;
  std::vector<ItemData> NonDuplication(int cnt, engine::RandomGenerator& random, Path& path) const;
  void AllItemDatas(std::vector<ItemData>& out, Path& path) const;
  void AllRawItemDatas(std::vector<ItemData>& out, Path& path) const;
  bool IsValidEntry(int index) const;
};

}  // namespace Tamborel::Table
