#pragma once
#include <string>

#include "tables/generated/BaseTableCapsuleData.h"

namespace Tamborel::Table {

class TableCapsuleData : public BaseTableCapsuleData {
 public:
  // Finds the icon of the capsule's own item. Loads the Item table.
  void Initialize() override;

  // The icon of the first Capsule item (table order) that names this capsule; "" when none.
  std::string Icon;

  // The type of the first non-capsule item (table order) whose itemKey is this capsule's key.
  ItemType GetItemType() const;
  // The grade of the first non-capsule item (table order) whose itemKey is this capsule's `sub`.
  GradeType GetGradeType() const;
};

}  // namespace Tamborel::Table
