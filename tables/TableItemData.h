#pragma once
#include <cstdint>
#include <string>

#include "tables/generated/BaseTableItemData.h"

namespace Tamborel::Table {

// An item of the Item table: what every reward entry, grant and price names.
class TableItemData : public BaseTableItemData {
 public:
  void Initialize() override { BaseTableItemData::Initialize(); }

  // The kind an item is named under: a capsule item is named after what its capsule gives.
  ::ItemType GetNameType() const;
};

// One reward entry: an Item row (null when its key names none), a count, and the draw points that
// granting it converted (filled by the item granting; 0 for every entry the tables make). A small
// value, copied, never shared.
struct ItemData {
  const Table::TableItemData* TableItemData = nullptr;
  int32_t Cnt = 0;
  int32_t Convert = 0;

  ItemData() = default;
  ItemData(const Table::TableItemData* row, int32_t cnt, int32_t convert = 0)
      : TableItemData(row), Cnt(cnt), Convert(convert) {}
  // Looks the Item row up by key (null for an empty key or one that no row has).
  ItemData(const std::string& key, int32_t cnt, int32_t convert);

  // The row's item type, None without a row.
  ::ItemType ItemType() const;
};

}  // namespace Tamborel::Table
