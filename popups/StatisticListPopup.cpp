/*
 * Lists the battle's damage, healing and tank figures, one line per counted unit, and gives each
 * line the best figures for comparison. The view's injection passes the container to its view
 * model, which resolves the battle and makes the cell view models; the view's CreateCell overload
 * puts each one on screen under the grid. The container has to be stored before the cells are
 * made, as that step resolves the battle from it.
 */
#include "popups/StatisticListPopup.h"

#include <algorithm>

#include "app/LocalizeManager.h"
#include "engine/core/GameObject.h"
#include "engine/di/IObjectResolver.h"
#include "engine/ui/Controls.h"
#include "planet/PlanetBattle.h"
#include "popups/PopupTemplates.h"
#include "ui/cells/CellTemplates.h"
#include "ui/cells/DynamicGridLayout.h"
#include "ui/cells/StatisticCell.h"

StatisticListPopupViewModel::StatisticListPopupViewModel(std::shared_ptr<StatisticListPopupModel> model,
                                                         std::function<void(bool)> onComplete)
    : ListPopupViewModel(std::move(model), std::move(onComplete)) {
  SetView<StatisticListPopupView>("StatisticListPopup");
}

void StatisticListPopupViewModel::InjectViewModel(engine::IObjectResolver& container) {
  _container = container.Handle();
  CreateCell();
}

// Goes over the records twice, because each cell receives the maxima when it is made. In a single
// pass, a first unit with 300 damage would be measured without regard to a later one with 500.
void StatisticListPopupViewModel::CreateCell() {
  engine::IObjectResolver* const container = _container.get();
  const PlanetBattle* battle = container != nullptr ? container->TryResolve<PlanetBattle>() : nullptr;
  // Where the container holds no battle, the list stays empty.
  if (battle == nullptr) return;
  StatisticData maxima = StatisticData::FirstMaxima();
  for (const auto& [id, record] : battle->StatisticDic()) {
    if (!StatisticData::IsCountedKey(record.ShooterKey)) continue;
    maxima.Damage = std::max(maxima.Damage, record.Damage);
    maxima.Heal = std::max(maxima.Heal, record.Heal);
    maxima.Tank = std::max(maxima.Tank, record.Tank);
  }
  for (const auto& [id, record] : battle->StatisticDic()) {
    // The same test as in the first pass, so that no line is shown whose figures were left out of
    // the maxima.
    if (!StatisticData::IsCountedKey(record.ShooterKey)) continue;
    auto model = std::make_shared<StatisticCellModel>();
    if (model->Create({record.ShooterKey, record, maxima}) != nullptr)
      AddCell(std::make_shared<StatisticCellViewModel>(std::move(model)));
  }
}

void StatisticListPopupView::Bind(StatisticListPopupView& view, const PopupPanel& panel) {
  panel.title->SetText(LocalizeManagerExtension::Localize("Popup_Statistic"));
  panel.desc->gameObject().SetActive(false);
  panel.okButton->gameObject().SetActive(false);
  // One unit a line, as wide as the list; the line keeps the cell's proportions.
  panel.grid->rectTransform().SetPlacement({0.04f, 0.12f}, {0.96f, 0.86f}, {0, 0}, {0, 0});
  panel.grid->_cnt = 1;
  panel.grid->_spacingRate = 0.012f;
  panel.grid->_aspectRatio = 170.0f / 900.0f;
  panel.closeButton->GetComponent<engine::RectTransform>()->SetPlacement({0.5f, 0.06f}, {0.5f, 0.06f},
                                                                         {300, 110}, {0, 0});
  view._rootRect = &panel.grid->rectTransform();
  view.SetCloseButton(panel.closeButton);
}

void StatisticListPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  ListPopupView::OnEnter(std::move(popupViewModel));
  if (_viewModel) _viewModel->SetLock(false);
}

void StatisticListPopupView::InjectViewModel(engine::IObjectResolver& container) {
  ListPopupView::InjectViewModel(container);
  if (auto* viewModel = dynamic_cast<StatisticListPopupViewModel*>(_viewModel.get()))
    viewModel->InjectViewModel(container);
  // The last sibling is drawn on top, so this has to follow the making of the cells.
  if (engine::Button* close = CloseButton()) {
    if (engine::Transform* frame = close->transform().parent()) frame->SetAsLastSibling();
  }
}

void StatisticListPopupView::CreateCell(const std::shared_ptr<ICellViewModel>& cellViewModel) {
  engine::RectTransform* root = _rootRect.get();
  if (root == nullptr) return;
  if (auto* cell = TakeCellView<StatisticCellView>(CellTemplates::kStatisticCell, root->transform()))
    cell->Initialize(cellViewModel);
}
