#pragma once
#include <utility>
#include <vector>

#include "tables/TableItemData.h"

// The list of granted items that the items-received and draw-result popups show. It keeps its own
// copy, so a processor that empties its list after opening a popup does not empty the popup.
class ItemDrawResult {
 public:
  ItemDrawResult() = default;
  explicit ItemDrawResult(std::vector<Tamborel::Table::ItemData> itemDataList)
      : _itemDataList(std::move(itemDataList)) {}

  const std::vector<Tamborel::Table::ItemData>& ItemDataList() const { return _itemDataList; }

 private:
  std::vector<Tamborel::Table::ItemData> _itemDataList;
};
