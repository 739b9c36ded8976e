#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/cells/BaseCellModel.h"
#include "ui/cells/BaseCellView.h"
#include "ui/cells/BaseCellViewModel.h"

// The gem pack cell "ShopGemCell" of the shop popup: the pack's first item as its icon and count, its
// price, and a purchase on tap.
class ShopGemCellModel : public BaseCellModel {
 public:
  // [0] Shop row key.
  ICellModel* Create(const CellArgs& args) override;

  std::string ShopKey;
};

class ShopGemCellViewModel : public BaseCellViewModel {
 public:
  explicit ShopGemCellViewModel(std::shared_ptr<ShopGemCellModel> model);
  const std::string& ShopKey() const { return _gemModel->ShopKey; }

 private:
  std::shared_ptr<ShopGemCellModel> _gemModel;
};

class ShopGemCellView : public BaseCellView {
 public:
  // Binds and draws the pack of the bound row (an empty cell when the row is missing).
  void Initialize(std::shared_ptr<ICellViewModel> cellViewModel) override;
  // Buys the pack at once, outside the queue of ordinary purchases.
  void OnClickCell();

  // Set by the template.
  engine::Ref<engine::Image> _iconImg;
  engine::Ref<engine::Text> _rewardText;
  engine::Ref<engine::Text> _costText;
};
