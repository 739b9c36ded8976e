#pragma once
#include <vector>

#include "tables/TableItemData.h"

// The game's small item and quest computations shared by services and screens.
class WVUtil {
 public:
  // One entry per Item row, counts added (a merged entry has Convert 0, a single one keeps its own),
  // ordered by grade, highest first; equal grades keep the order of first appearance. Entries without
  // an Item row cannot be merged or ranked and are kept at the end, as they came.
  static std::vector<Tamborel::Table::ItemData> GetMergeItemDataList(
      const std::vector<Tamborel::Table::ItemData>& itemDataList);
};
