/*
 * Shows the item count as "X12", or as empty text for counts of 1 or less.
 */
#include "ui/cells/PlanetItemCell.h"

#include <string>

void PlanetItemCellView::SetItemData(const Tamborel::Table::ItemData& itemData) {
  BaseItemCellView::SetItemData(itemData);
  ShowCount(itemData.Cnt > 1 ? "X" + std::to_string(itemData.Cnt) : std::string());
}
