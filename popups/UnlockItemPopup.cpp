/*
 * Presents one item in a popup built on the shared popup panel. The model takes the item from the
 * popup's arguments, Bind rearranges the panel and adds the card, and OnEnter fills both from the
 * view model and starts the timed unlock. InjectViewModel and OnExit form a pair that hides the
 * tab bar and brings it back.
 */
#include "popups/UnlockItemPopup.h"

#include "app/LocalizeManager.h"
#include "app/ResourceManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "popups/PopupParts.h"
#include "popups/PopupTemplates.h"
#include "popups/UnlockAfter.h"
#include "ui/cells/BaseItemCell.h"
#include "ui/cells/CellTemplates.h"

IPopupModel* UnlockItemPopupModel::Create(const PopupArgs& args) {
  // An unreadable first argument gives null instead of a model.
  return ReadArg(args, 0, ItemData) ? this : nullptr;
}

UnlockItemPopupViewModel::UnlockItemPopupViewModel(std::shared_ptr<UnlockItemPopupModel> model,
                                                   std::function<void(bool)> onComplete)
    : BasePopupViewModel(model, std::move(onComplete)), _typedModel(std::move(model)) {
  SetView<UnlockItemPopupView>("UnlockItemPopup");
}

void UnlockItemPopupView::Bind(UnlockItemPopupView& view, const PopupPanel& panel) {
  engine::Transform& body = panel.body->transform();
  // The grade's colour frames the card from behind.
  engine::RectTransform* back =
      engine::RectTransform::CreateChild(body, "Back", {0.5f, 0.62f}, {0.5f, 0.62f}, {250, 250});
  view._backImg = back->gameObject().AddComponent<engine::Image>();
  view._backImg->SetRaycastTarget(false);
  view._titleText = panel.title;

  engine::GameObject* card = engine::GameObject::Create("Item", &body);
  view._itemCellView = CellTemplates::BuildBaseItemCell(*card);
  // The cell gives itself its rect transform; it is placed afterwards.
  engine::RectTransform::Of(*card)->SetPlacement({0.5f, 0.62f}, {0.5f, 0.62f}, {220, 220}, {0, 0});

  // The panel's description label is moved up to hold the item's name; the description gets a text
  // of its own below it.
  view._itemNameText = panel.desc;
  view._itemNameText->rectTransform().SetPlacement({0.05f, 0.3f}, {0.95f, 0.4f}, {0, 0}, {0, 0});
  view._itemDescText = popupparts::Text(body, "ItemDesc", 34, {0.08f, 0.17f}, {0.92f, 0.3f});
  // Of the panel's controls only the close button is used here, so the grid and the OK button are
  // hidden.
  panel.grid->gameObject().SetActive(false);
  panel.okButton->gameObject().SetActive(false);
  engine::RectTransform::Of(panel.closeButton->gameObject())
      ->SetPlacement({0.5f, 0.08f}, {0.5f, 0.08f}, {300, 110}, {0, 0});
  view.SetCloseButton(panel.closeButton);
}

void UnlockItemPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  BasePopupView::OnEnter(std::move(popupViewModel));
  const auto* viewModel = ViewModelAs<UnlockItemPopupViewModel>();
  if (viewModel == nullptr) return;
  const Tamborel::Table::ItemData& item = viewModel->ItemData();
  auto cellModel = std::make_shared<BaseItemCellModel>();
  if (cellModel->Create({item}) != nullptr) {
    // The member keeps the card's view model alive as long as the popup's view. If the cell model
    // refuses the item, the card stays as the template built it and the texts below are still
    // filled.
    _cell = std::make_shared<BaseItemCellViewModel>(std::move(cellModel));
    if (BaseItemCellView* cell = _itemCellView.get()) cell->Initialize(_cell);
  }
  const auto* row = item.TableItemData;
  // An item without a table row gets the colour of grade None, and its name and description are
  // blank.
  const engine::Color gradeColor = ResourceManager::GetTextColor(row ? row->grade() : GradeType::None);
  if (engine::Image* back = _backImg.get()) back->SetColor(gradeColor);
  if (engine::Text* title = _titleText.get()) {
    // The item type is localized first and then put into the localized title pattern.
    title->SetText(LocalizeManagerExtension::Format(LocalizeManagerExtension::Localize("ToastNewUnlock000"),
                                                    {LocalizeManagerExtension::Localize(item.ItemType())}));
  }
  if (engine::Text* name = _itemNameText.get()) {
    name->SetColor(gradeColor);
    name->SetText(row ? LocalizeManagerExtension::Localize(row->name()) : "");
  }
  if (engine::Text* desc = _itemDescText.get())
    desc->SetText(row ? LocalizeManagerExtension::Localize(row->desc()) : "");
  UnlockAfter(*this, kLockMs);
}

void UnlockItemPopupView::InjectViewModel(engine::IObjectResolver& container) {
  BasePopupView::InjectViewModel(container);
  SetTab(false, false, true);
}

void UnlockItemPopupView::OnExit() {
  // Only the first flag differs from the call made on opening. It must run whenever the popup
  // leaves, or the tab bar would stay hidden.
  SetTab(true, false, true);
  BasePopupView::OnExit();
}
