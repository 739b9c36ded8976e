#pragma once
#include <memory>
#include <string>

#include "engine/ui/Text.h"
#include "tables/TableDropItemData.h"
#include "ui/cells/DynamicGridLayout.h"
#include "ui/cells/ListCell.h"

// The draw-rate row "DrawRateCell": one probability and a grid of the item cells that a drop list can
// give (nested drop rows and draw boxes flattened, the same item merged with its counts summed).
class DrawRateCellModel : public ListCellModel {
 public:
  // [0] DropItemKey (string), [1] Rate (float, 0.125 for 12.5 percent).
  ICellModel* Create(const CellArgs& args) override;

  std::string DropItemKey;
  float Rate = 0.0f;
};

class DrawRateCellViewModel : public ListCellViewModel {
 public:
  explicit DrawRateCellViewModel(std::shared_ptr<DrawRateCellModel> model);

  float Rate() const { return _rateModel->Rate; }
  // The DropItem row of the key, looked up on each use; null when the table has none.
  const Tamborel::Table::TableDropItemData* DropItemData() const;

  // Keeps the resolver and announces the row's item cells.
  void Inject(engine::IObjectResolver& container) override;
  void CreateCell();

 private:
  std::shared_ptr<DrawRateCellModel> _rateModel;
};

class DrawRateCellView : public ListCellView {
 public:
  // Binds as a list cell and shows the rate as a percentage ("12.50 %").
  void Initialize(std::shared_ptr<ICellViewModel> cellViewModel) override;

  engine::Ref<DynamicGridLayout> _dynamicGridLayout;
  engine::Ref<engine::Text> _rateText;

 protected:
  // An item cell from the UI pool in the grid.
  void CreateCell(const std::shared_ptr<ICellViewModel>& cellViewModel) override;
};
