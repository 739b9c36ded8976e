#pragma once
#include <array>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/di/ResolverRef.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/task/Task.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "popups/BasePopupModel.h"
#include "popups/BasePopupView.h"
#include "popups/BasePopupViewModel.h"

struct PopupPanel;

namespace Tamborel::Table {
class TableDrawItemData;
class TableDrawRuleData;
}  // namespace Tamborel::Table

// The recruiting popup "ItemDrawPopup": one draw button per DrawItem row of its category, paid with a
// resource, gems or a rewarded advert, with the guaranteed draw of the DrawRule rows, the reward meter,
// the balances, the time to the daily reset and the way to the market, the gem shop and the rates.
class ItemDrawPopupModel : public BasePopupModel {
 public:
  // [0] DrawCategory (int).
  IPopupModel* Create(const PopupArgs& args) override;
  void SetDrawCategory(int category) { DrawCategory = category; }

  int DrawCategory = 0;
};

class ItemDrawPopupViewModel : public BasePopupViewModel {
 public:
  ItemDrawPopupViewModel(std::shared_ptr<ItemDrawPopupModel> model,
                         std::function<void(bool)> onComplete = {});

  int DrawCategory() const { return _typedModel->DrawCategory; }
  void Inject(engine::IObjectResolver& container);

  // Pays for one draw of `row` and draws. `onComplete` runs after a resource draw that was paid, and
  // after a gem payment or an advert whichever way they ended; a row without draws left, or one that
  // cannot be paid in the resource, does nothing more.
  void OnDrawItem(const Tamborel::Table::TableDrawItemData& row, std::function<void()> onComplete);
  // The draw itself, already paid: `drawCnt` rolls, each from the current guaranteed rule when it
  // applies, else from the row's drop; grants them, counts the draw and shows the result. False (and
  // nothing changed) for a row that cannot draw.
  bool Reward(const Tamborel::Table::TableDrawItemData& row);

  engine::ResolverRef _container;

 private:
  std::shared_ptr<ItemDrawPopupModel> _typedModel;
};

// One draw button of the popup: the items per draw and the price.
class DrawButton : public engine::Behaviour {
 public:
  void Initialize(const Tamborel::Table::TableDrawItemData& row,
                  std::function<void(const Tamborel::Table::TableDrawItemData&)> onClick);
  void OnClick();
  const Tamborel::Table::TableDrawItemData* DrawItemData() const { return _drawItemData; }

  engine::Ref<engine::Text> _countText;
  engine::Ref<engine::Text> _costText;
  engine::Ref<engine::Button> Btn;

 private:
  // Table rows live as long as the process.
  const Tamborel::Table::TableDrawItemData* _drawItemData = nullptr;
  std::function<void(const Tamborel::Table::TableDrawItemData&)> _onClick;
};

class ItemDrawPopupView : public BasePopupView {
 public:
  static constexpr engine::Vector2 kPanelSize{1000, 1500};
  static constexpr int kButtonCount = 3;
  static void Bind(ItemDrawPopupView& view, const PopupPanel& panel);

  // Follows the time to the daily reset and can be used at once.
  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;
  // Follows the balances and the meter, builds the buttons, and runs the recruiting guide when it is
  // the current one.
  void InjectViewModel(engine::IObjectResolver& container) override;
  void OnExit() override;

  void ResetDrawBtn();
  void OnClickDraw(const Tamborel::Table::TableDrawItemData& row);
  void OnClickMarket();
  void OnClickPreview();
  void OnClickReward();
  void OnClickGem();

  engine::Ref<engine::Text> _drawCostText;
  engine::Ref<engine::Text> _gemCostText;
  engine::Ref<engine::Text> _rewardText;
  engine::Ref<engine::Text> _timeText;
  std::array<engine::Ref<DrawButton>, kButtonCount> _drawButtons;
  engine::Ref<engine::GameObject> _adRedDotObj;
  engine::Ref<engine::GameObject> _rewardRedDotObj;
  engine::Ref<engine::GameObject> _drawRedDotObj;

 private:
  ItemDrawPopupViewModel* DrawViewModel() const;
  static engine::Task<> RunGuide(engine::Ref<ItemDrawPopupView> self);
  static engine::Task<> OnTutorialTask(engine::ResolverRef container);

  engine::CompositeDisposable _disposables;
};
