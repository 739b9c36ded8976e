/*
 * Derives a capsule row's icon, item type and grade by scanning the Item table, whose rows refer
 * to capsules through itemKey. Initialize stores the icon once; the type and grade are searched
 * afresh on every call.
 */
#include "tables/TableCapsuleData.h"

#include "tables/TableItemData.h"
#include "tables/generated/TableAccess_TableItem.h"

namespace Tamborel::Table {

namespace {

// The first Item row, in table order, that `match` accepts; null when none does.
template <class Match>
const TableItemData* FindItem(Match match) {
  const auto* items = TableAccess::GetTableItemDictionary();
  // Without an Item table each search ends as if nothing matched: empty icon, None type, None
  // grade.
  if (items == nullptr) return nullptr;
  for (const auto& [key, item] : *items) {
    if (match(item)) return &item;
  }
  return nullptr;
}

}  // namespace

void TableCapsuleData::Initialize() {
  BaseTableCapsuleData::Initialize();
  const TableItemData* item = FindItem([&](const TableItemData& row) {
    return row.itemType() == ItemType::Capsule && row.itemKey() == Key();
  });
  Icon = item != nullptr ? item->icon() : std::string();
}

ItemType TableCapsuleData::GetItemType() const {
  const TableItemData* item = FindItem([&](const TableItemData& row) {
    // Without the first test, the capsule's own item could match and give ItemType::Capsule.
    return row.itemType() != ItemType::Capsule && row.itemKey() == Key();
  });
  return item != nullptr ? item->itemType() : ItemType::None;
}

GradeType TableCapsuleData::GetGradeType() const {
  const TableItemData* item = FindItem([&](const TableItemData& row) {
    return row.itemType() != ItemType::Capsule && row.itemKey() == sub();
  });
  return item != nullptr ? item->grade() : GradeType::None;
}

}  // namespace Tamborel::Table
