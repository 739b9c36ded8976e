#include "ui/cells/RewardItemCell.h"

#include "app/LocalizeManager.h"

void RewardItemCellView::SetItemData(const Tamborel::Table::ItemData& itemData) {
  BaseItemCellView::SetItemData(itemData);
  // The host passes only entries with a row; one without shows no name rather than failing.
  if (engine::Text* name = _nameText.get()) {
    name->SetText(itemData.TableItemData != nullptr
                      ? LocalizeManagerExtension::Localize(itemData.TableItemData->name())
                      : std::string());
  }
}
