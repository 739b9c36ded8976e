#pragma once
#include <functional>
#include <memory>

#include "popups/ListPopup.h"
#include "ui/cells/DynamicGridLayout.h"

struct PopupPanel;

// The shop popup "ShopPopup": the gem packs (the Shop rows of the Shop kind in category 0), one gem
// pack cell each. It is the content of the lobby's shop tab, and is offered on its own when a gem
// payment falls short; only then does it show its close button and hide the tab bar.
class ShopPopupModel : public ListPopupModel {
 public:
  // [0] IsTab (bool): opened from the lobby's tab bar.
  IPopupModel* Create(const PopupArgs& args) override;

  bool IsTab = false;
};

class ShopPopupViewModel : public ListPopupViewModel {
 public:
  ShopPopupViewModel(std::shared_ptr<ShopPopupModel> model, std::function<void(bool)> onComplete = {});
  const ShopPopupModel& Model() const { return *_typedModel; }
  bool IsTab() const { return _typedModel->IsTab; }

  // One gem pack cell per listed row, in the table's order.
  void CreateCell() override;

 private:
  std::shared_ptr<ShopPopupModel> _typedModel;
};

class ShopPopupView : public ListPopupView {
 public:
  static constexpr engine::Vector2 kPanelSize{1000, 1500};
  static void Bind(ShopPopupView& view, const PopupPanel& panel);

  // Can be closed at once; the close button shows only on its own.
  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;
  void InjectViewModel(engine::IObjectResolver& container) override;
  void OnExit() override;

  engine::Ref<DynamicGridLayout> _dynamicGridLayout;
  engine::Ref<engine::GameObject> _btnObj;

 protected:
  void CreateCell(const std::shared_ptr<ICellViewModel>& cellViewModel) override;

 private:
  bool IsTab() const;
};
