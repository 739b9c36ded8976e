/*
 * Finds a unit's grade by scanning the Item table, a linear walk on each call; a null item
 * dictionary gives None.
 */
#include "tables/TableUnitData.h"

#include "tables/TableItemData.h"
#include "tables/generated/TableAccess_TableItem.h"

namespace Tamborel::Table {

GradeType TableUnitData::GetGrade() const {
  const auto* items = TableAccess::GetTableItemDictionary();
  if (items == nullptr) return GradeType::None;
  for (const auto& [key, item] : *items) {
    if (item.itemType() == ItemType::Unit && item.itemKey() == Key()) return item.grade();
  }
  return GradeType::None;
}

}  // namespace Tamborel::Table
