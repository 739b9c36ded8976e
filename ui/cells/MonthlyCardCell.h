#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/cells/BaseCellModel.h"
#include "ui/cells/BaseCellView.h"
#include "ui/cells/BaseCellViewModel.h"

// One of the two monthly cards of the privilege popup: whether it runs, what it gives at once and
// every day, the days left, and a purchase on tap.
class MonthlyCardCellModel : public BaseCellModel {
 public:
  // [0] IsBasic (bool): the regular card; false for the special card.
  ICellModel* Create(const CellArgs& args) override;

  bool IsBasic = true;
};

class MonthlyCardCellViewModel : public BaseCellViewModel {
 public:
  explicit MonthlyCardCellViewModel(std::shared_ptr<MonthlyCardCellModel> model);
  bool IsBasic() const { return _cardModel->IsBasic; }

 private:
  std::shared_ptr<MonthlyCardCellModel> _cardModel;
};

class MonthlyCardCellView : public BaseCellView {
 public:
  // The card's Shop row and its instant and daily DropItem rows.
  struct Keys {
    const char* shop;
    const char* instant;
    const char* daily;
  };
  static Keys CardKeys(bool isBasic);
  // The resource entries of a DropItem row, merged by item, as sprite tag and count separated by
  // spaces; entries of other kinds are left out.
  static std::string RewardText(const std::string& dropKey);

  // Keeps the resolver, follows the game clock for the days left, and draws the card.
  void Inject(engine::IObjectResolver& container) override;
  // Draws the active or inactive look, the rewards and the price; also the end of a purchase.
  void SetData();
  // The card's button: buys the card, then draws it again.
  void OnClickCell();

  // Set by the template.
  std::vector<engine::Ref<engine::Image>> _activeDotImg;
  engine::Ref<engine::Image> _activeIconImg;
  engine::Ref<engine::Text> _activeText;
  engine::Ref<engine::Text> _costText;
  engine::Ref<engine::Text> _instantReceiveText;
  engine::Ref<engine::Text> _dailyReceiveText;
  engine::Ref<engine::Text> _timeText;

 private:
  bool IsBasic() const;
  void ShowTime();
};
