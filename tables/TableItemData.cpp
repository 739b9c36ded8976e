#include "tables/TableItemData.h"

#include "tables/TableCapsuleData.h"
#include "tables/generated/TableAccess_TableCapsule.h"
#include "tables/generated/TableAccess_TableItem.h"

namespace Tamborel::Table {

::ItemType TableItemData::GetNameType() const {
  if (itemType() != ::ItemType::Capsule) return itemType();
  // A capsule item whose capsule row is missing is a content fault; it is named as a capsule then.
  const TableCapsuleData* capsule = TableAccess::GetTableCapsuleData(itemKey());
  return capsule != nullptr ? capsule->capType() : itemType();
}

ItemData::ItemData(const std::string& key, int32_t cnt, int32_t convert)
    : TableItemData(TableAccess::GetTableItemData(key)), Cnt(cnt), Convert(convert) {}

::ItemType ItemData::ItemType() const {
  return TableItemData != nullptr ? TableItemData->itemType() : ::ItemType::None;
}

}  // namespace Tamborel::Table
