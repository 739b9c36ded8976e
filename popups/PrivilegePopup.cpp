/*
 * Shows two monthly cards on the common panel and gives each its own view model. Bind builds both
 * cards into the template, OnEnter creates their models, and InjectViewModel supplies their
 * dependencies and hides the tab bar, which OnExit brings back.
 */
#include "popups/PrivilegePopup.h"

#include "app/LocalizeManager.h"
#include "engine/di/IObjectResolver.h"
#include "popups/PopupParts.h"
#include "popups/PopupTemplates.h"
#include "ui/cells/CellTemplates.h"
#include "ui/cells/MonthlyCardCell.h"

PrivilegePopupViewModel::PrivilegePopupViewModel(std::shared_ptr<PrivilegePopupModel> model,
                                                 std::function<void(bool)> onComplete)
    : BasePopupViewModel(std::move(model), std::move(onComplete)) {
  SetView<PrivilegePopupView>("PrivilegePopup");
}

void PrivilegePopupView::Bind(PrivilegePopupView& view, const PopupPanel& panel) {
  panel.title->SetText(LocalizeManagerExtension::Localize("Popup_Privilege"));
  panel.desc->gameObject().SetActive(false);
  panel.grid->gameObject().SetActive(false);
  panel.okButton->gameObject().SetActive(false);
  // `top` is the card's upper edge as a fraction of the panel, and each card is 0.34 high. The
  // first spans 0.50 to 0.84 and the second 0.14 to 0.48; on 1200 units the second ends at 168,
  // above the close button's top at 151.
  const auto card = [&panel](const char* name, const char* titleKey, float top) {
    engine::GameObject* root = engine::GameObject::Create(name, &panel.body->transform());
    root->AddComponent<engine::RectTransform>()->SetPlacement({0.04f, top - 0.34f}, {0.96f, top}, {0, 0},
                                                              {0, 0});
    MonthlyCardCellView* cell = CellTemplates::BuildMonthlyCardCell(*root);
    popupparts::Localized(*popupparts::Text(root->transform(), "Title", 40, {0.3f, 0.9f}, {0.98f, 1.0f}),
                          titleKey);
    return cell;
  };
  view._monthlyCardCell = card("MonthlyCard", "Privilege001", 0.84f);
  view._specialMonthlyCardCell = card("SpecialMonthlyCard", "Privilege002", 0.48f);
  view.SetCloseButton(panel.closeButton);
}

void PrivilegePopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  BasePopupView::OnEnter(std::move(popupViewModel));
  const engine::Ref<MonthlyCardCellView> cells[2] = {_monthlyCardCell, _specialMonthlyCardCell};
  for (int i = 0; i < 2; ++i) {
    auto model = std::make_shared<MonthlyCardCellModel>();
    // The first card is created with true, the second with false. A model that cannot be created
    // leaves its card uninitialised, and the other one still works.
    if (model->Create({i == 0}) == nullptr) continue;
    _cards[i] = std::make_shared<MonthlyCardCellViewModel>(std::move(model));
    if (MonthlyCardCellView* cell = cells[i].get()) cell->Initialize(_cards[i]);
  }
  // Unlocked last, once both cards have been set up.
  if (_viewModel) _viewModel->SetLock(false);
}

void PrivilegePopupView::InjectViewModel(engine::IObjectResolver& container) {
  BasePopupView::InjectViewModel(container);
  for (const engine::Ref<MonthlyCardCellView>& card : {_monthlyCardCell, _specialMonthlyCardCell}) {
    if (MonthlyCardCellView* cell = card.get()) container.Inject(*cell);
  }
  SetTab(false, false, true);
}

void PrivilegePopupView::OnExit() {
  SetTab(true, false, true);
  BasePopupView::OnExit();
}
