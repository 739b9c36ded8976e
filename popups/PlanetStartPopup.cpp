/*
 * Asks the player to confirm the start of a planet. The model turns a category and a row key into
 * two table rows, the view model reads the name and the description key from them, and the view
 * writes these when it is entered. The start button is the one way out that the view sets up,
 * since Bind hides the panel's own OK and close buttons.
 */
#include "popups/PlanetStartPopup.h"

#include "app/LocalizeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "popups/PopupParts.h"
#include "popups/PopupTemplates.h"
#include "tables/TablePlanetData.h"
#include "tables/TablePlanetGroupData.h"
#include "tables/generated/TableAccess_TablePlanet.h"
#include "tables/generated/TableAccess_TablePlanetGroup.h"

IPopupModel* PlanetStartPopupModel::Create(const PopupArgs& args) {
  int category = 0;
  std::string key;
  // Both arguments are required, but the rows they lead to are not: a lookup that finds nothing
  // leaves a null pointer, and the matching text is then empty.
  if (!ReadArg(args, 0, category) || !ReadArg(args, 1, key)) return nullptr;
  PlanetGroupData = nullptr;
  if (const auto* groups = Tamborel::Table::TableAccess::GetTablePlanetGroupDictionary()) {
    // The category is a column and not the dictionary's key, so the rows are searched and the
    // first match is taken.
    for (const auto& [groupKey, row] : *groups) {
      if (row.category() == category) {
        PlanetGroupData = &row;
        break;
      }
    }
  }
  PlanetData = Tamborel::Table::TableAccess::GetTablePlanetData(key);
  return this;
}

// The model is shared with the base, and the typed pointer saves a cast on each read of the rows.
PlanetStartPopupViewModel::PlanetStartPopupViewModel(std::shared_ptr<PlanetStartPopupModel> model,
                                                     std::function<void(bool)> onComplete)
    : BasePopupViewModel(model, std::move(onComplete)), _typedModel(std::move(model)) {
  SetView<PlanetStartPopupView>("PlanetStartPopup");
}

std::string PlanetStartPopupViewModel::PlanetName() const {
  return _typedModel->PlanetGroupData ? _typedModel->PlanetGroupData->name() : std::string();
}

std::string PlanetStartPopupViewModel::PlanetDesc() const {
  return _typedModel->PlanetData ? _typedModel->PlanetData->desc() : std::string();
}

void PlanetStartPopupView::Bind(PlanetStartPopupView& view, const PopupPanel& panel) {
  view._titleText = panel.title;
  view._descText = panel.desc;
  // The description takes the room the panel keeps for a grid, wrapping from the top down.
  panel.desc->rectTransform().SetPlacement({0.08f, 0.3f}, {0.92f, 0.82f}, {0, 0}, {0, 0});
  panel.desc->SetAlignment(engine::TextAnchor::UpperCenter);
  panel.desc->SetLineSpacing(1.2f);
  panel.grid->gameObject().SetActive(false);
  panel.closeButton->gameObject().SetActive(false);
  panel.okButton->gameObject().SetActive(false);
  // The panel's frame, where the plain panel has its buttons.
  engine::Transform& frame = *panel.okButton->transform().parent();
  view._startButton =
      popupparts::Button(frame, "StartButton", "Popup_Start", popupparts::kGo, {0.5f, 0.12f}, {420, 130});
  view._animator = popupparts::Animator(view.gameObject(), "Anim/Popup/PlanetStartPopup");
}

void PlanetStartPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  BasePopupView::OnEnter(std::move(popupViewModel));
  // Time 0 on layer 0 starts the state from its beginning on every entry, wherever it stood
  // before.
  if (engine::Animator* animator = _animator.get()) animator->Play("idle", 0, 0.0f);
  const auto* viewModel = ViewModelAs<PlanetStartPopupViewModel>();
  if (viewModel == nullptr) return;
  if (engine::Text* title = _titleText.get()) title->SetText(viewModel->PlanetName());
  if (engine::Text* desc = _descText.get())
    desc->SetText(LocalizeManagerExtension::Localize(viewModel->PlanetDesc()));
  if (engine::Button* button = _startButton.get()) {
    const engine::Ref<PlanetStartPopupView> self(this);
    // Old listeners are dropped, so a view that is entered again still closes once per click.
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener([self] {
      if (PlanetStartPopupView* view = self.get()) view->OnClickBtn();
    });
  }
}

void PlanetStartPopupView::OnClickBtn() {
  if (!_viewModel) return;
  // OnEnter leaves the lock alone, unlike the pause popup's, so it is lifted here, right before
  // closing.
  _viewModel->SetLock(false);
  _viewModel->Close(true);
}
