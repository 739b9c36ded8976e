#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "tables/TableItemData.h"
#include "ui/cells/BaseCellModel.h"
#include "ui/cells/BaseCellView.h"
#include "ui/cells/BaseCellViewModel.h"

// The item cell "BaseItemCell": one reward entry (an item row, a count, a converted amount) as its icon
// on the background of its grade, with its count. The other item cells derive from it and change only
// how the entry is drawn.
class BaseItemCellModel : public BaseCellModel {
 public:
  // [0] ItemData.
  ICellModel* Create(const CellArgs& args) override;

  engine::ReactiveProperty<Tamborel::Table::ItemData> ItemData;
};

class BaseItemCellViewModel : public BaseCellViewModel {
 public:
  explicit BaseItemCellViewModel(std::shared_ptr<BaseItemCellModel> model);

  const engine::ReadOnlyReactiveProperty<Tamborel::Table::ItemData>& ItemData() const {
    return _itemModel->ItemData;
  }
  // The model, for a host that changes the entry shown.
  BaseItemCellModel& Model() const { return *_itemModel; }

 private:
  std::shared_ptr<BaseItemCellModel> _itemModel;
};

class BaseItemCellView : public BaseCellView {
 public:
  // Binds as every cell, then draws the entry now and whenever it changes.
  void Initialize(std::shared_ptr<ICellViewModel> cellViewModel) override;
  // Icon and background.
  void SetItem(const Tamborel::Table::ItemData& itemData);
  // Icon, background and count.
  virtual void SetItemData(const Tamborel::Table::ItemData& itemData);
  // Icon and background, with `countText` as the count (hidden when empty).
  void SetItemData(const Tamborel::Table::ItemData& itemData, const std::string& countText);
  // A tap on the cell: the item's name as a tooltip beside the icon (nothing for an empty place).
  virtual void OnClickCell();

  // The text a tap shows: the item's localised name; empty without a bound entry, a row or a name.
  std::string TooltipText() const;

  // Set by the template.
  engine::Ref<engine::Image> _bgImg;
  engine::Ref<engine::Image> _itemImg;
  engine::Ref<engine::Text> _cntText;

 protected:
  // Shows `text` as the count, hiding the count text when it is empty.
  void ShowCount(const std::string& text);
};
