#pragma once
#include <memory>

#include "ui/cells/BaseItemCell.h"

// The planet reward cell "PlanetItemCell": an item cell whose count reads "X12".
class PlanetItemCellModel : public BaseItemCellModel {};

class PlanetItemCellViewModel : public BaseItemCellViewModel {
 public:
  explicit PlanetItemCellViewModel(std::shared_ptr<PlanetItemCellModel> model)
      : BaseItemCellViewModel(std::move(model)) {}
};

class PlanetItemCellView : public BaseItemCellView {
 public:
  void SetItemData(const Tamborel::Table::ItemData& itemData) override;
};
