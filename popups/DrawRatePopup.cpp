/*
 * Lists the chance of each item in a drop table row. The model holds the row's key; the view model
 * turns the row's weights into shares of their sum and announces one cell per item, which the view
 * places in a vertical layout. Injection drives this: the base is injected first, then the cells
 * are created, and then FitRows shrinks them to the space there is.
 */
#include "popups/DrawRatePopup.h"

#include <algorithm>

#include "app/LocalizeManager.h"
#include "engine/core/Log.h"
#include "engine/di/IObjectResolver.h"
#include "engine/ui/LayoutGroup.h"
#include "popups/PopupTemplates.h"
#include "tables/TableDropItemData.h"
#include "tables/generated/TableAccess_TableDropItem.h"
#include "ui/cells/CellTemplates.h"
#include "ui/cells/DrawRateCell.h"

IPopupModel* DrawRatePopupModel::Create(const PopupArgs& args) {
  return ReadArg(args, 0, DropItemKey) ? this : nullptr;
}

DrawRatePopupViewModel::DrawRatePopupViewModel(std::shared_ptr<DrawRatePopupModel> model,
                                               std::function<void(bool)> onComplete)
    : ListPopupViewModel(model, std::move(onComplete)), _typedModel(std::move(model)) {
  SetView<DrawRatePopupView>("DrawRatePopup");
}

const Tamborel::Table::TableDropItemData* DrawRatePopupViewModel::DropItemData() const {
  return Tamborel::Table::TableAccess::GetTableDropItemData(_typedModel->DropItemKey);
}

void DrawRatePopupViewModel::CreateCell() {
  const Tamborel::Table::TableDropItemData* drop = DropItemData();
  // A key without a usable row leaves the list empty, but the popup still opens and can be closed.
  if (drop == nullptr || !drop->CanRoll()) {
    engine::Debug::LogWarning("DrawRatePopup: \"" + _typedModel->DropItemKey +
                              "\" is no DropItem row with weights; no rates shown");
    return;
  }
  // Summed in 64 bits, as several large 32-bit weights could overflow an int32_t.
  int64_t sum = 0;
  for (const int32_t weight : drop->itemWeights()) sum += weight;
  const auto& keys = drop->itemKeys();
  const auto& weights = drop->itemWeights();
  for (size_t i = 0; i < keys.size() && i < weights.size(); ++i) {
    auto model = std::make_shared<DrawRateCellModel>();
    // Weights of 1 and 3 sum to 4 and give rates of 0.25 and 0.75. The casts avoid an integer
    // division, which would give 0 for both.
    const float rate = static_cast<float>(weights[i]) / static_cast<float>(sum);
    if (model->Create({keys[i], rate}) != nullptr)
      AddCell(std::make_shared<DrawRateCellViewModel>(std::move(model)));
  }
}

void DrawRatePopupView::Bind(DrawRatePopupView& view, const PopupPanel& panel) {
  panel.title->SetText(LocalizeManagerExtension::Localize("DrawRatePopup001"));
  panel.desc->gameObject().SetActive(false);
  panel.okButton->gameObject().SetActive(false);
  panel.grid->gameObject().SetActive(false);
  engine::RectTransform* root =
      engine::RectTransform::CreateChild(panel.body->transform(), "Rows", {0.05f, 0.16f}, {0.95f, 0.85f});
  auto* layout = root->gameObject().AddComponent<engine::VerticalLayoutGroup>();
  layout->SetSpacing(kRowSpacing);
  layout->SetChildAlignment(engine::TextAnchor::UpperCenter);
  // The layout only places the rows and leaves their size alone; if it controlled the height, it
  // would override what FitRows sets.
  layout->SetChildControlWidth(false);
  layout->SetChildControlHeight(false);
  layout->SetChildForceExpandWidth(false);
  layout->SetChildForceExpandHeight(false);
  view._rootRect = root;
  view.SetCloseButton(panel.closeButton);
}

void DrawRatePopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  ListPopupView::OnEnter(std::move(popupViewModel));
  if (_viewModel) _viewModel->SetLock(false);
}

void DrawRatePopupView::InjectViewModel(engine::IObjectResolver& container) {
  ListPopupView::InjectViewModel(container);
  if (auto* viewModel = dynamic_cast<DrawRatePopupViewModel*>(_viewModel.get())) viewModel->CreateCell();
  // Has to follow CreateCell, because it counts the rows that are already under the root.
  FitRows();
  SetTab(false, false, true);
}

void DrawRatePopupView::CreateCell(const std::shared_ptr<ICellViewModel>& cellViewModel) {
  engine::RectTransform* root = _rootRect.get();
  if (root == nullptr) return;
  auto* cell = TakeCellView<DrawRateCellView>(CellTemplates::kDrawRateCell, root->transform());
  if (cell == nullptr) return;
  cell->Initialize(cellViewModel);
  if (engine::IObjectResolver* container = _container.get()) container->Inject(*cell);
}

void DrawRatePopupView::FitRows() {
  engine::RectTransform* root = _rootRect.get();
  if (root == nullptr) return;
  const int rows = root->transform().childCount();
  if (rows == 0) return;
  // A drop of many entries would run past the panel and over its close button, leaving the player no
  // way out: the rows share the area's height, none taller than a cell's own.
  const float count = static_cast<float>(rows);
  // The gaps are taken off before sharing: with a height of 1000, ten rows and a spacing of 10,
  // each row gets (1000 - 90) / 10 = 91. A row of 120 then shrinks to 91, while one of 80 keeps
  // its height.
  const float fit = (root->rect().height - kRowSpacing * (count - 1)) / count;
  for (int i = 0; i < rows; ++i) {
    auto* rect = root->transform().GetChild(i)->gameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr) continue;
    const engine::Vector2 size = rect->sizeDelta();
    rect->SetSizeDelta({size.x, std::min(size.y, fit)});
  }
}

void DrawRatePopupView::OnExit() {
  // Undoes the hiding done in InjectViewModel, while the view still holds its resolver.
  SetTab(true, false, true);
  ListPopupView::OnExit();
}
