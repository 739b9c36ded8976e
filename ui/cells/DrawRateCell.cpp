/*
 * Turns a drop key and a rate into a row of pooled item cells. The view subscribes in Initialize,
 * and the later Inject makes the view model look up the drop row and announce a child per item,
 * which the view's CreateCell then draws. Initialize therefore has to run before Inject, or the
 * children are announced with no view listening.
 */
#include "ui/cells/DrawRateCell.h"

#include "app/Pool.h"
#include "app/PoolManager.h"
#include "engine/core/Transform.h"
#include "engine/di/IObjectResolver.h"
#include "framework/Util.h"
#include "tables/generated/TableAccess_TableDropItem.h"
#include "ui/cells/BaseItemCell.h"
#include "ui/cells/CellTemplates.h"

ICellModel* DrawRateCellModel::Create(const CellArgs& args) {
  return ReadArg(args, 0, DropItemKey) && ReadArg(args, 1, Rate) ? this : nullptr;
}

DrawRateCellViewModel::DrawRateCellViewModel(std::shared_ptr<DrawRateCellModel> model)
    : ListCellViewModel(model), _rateModel(std::move(model)) {}

const Tamborel::Table::TableDropItemData* DrawRateCellViewModel::DropItemData() const {
  return Tamborel::Table::TableAccess::GetTableDropItemData(_rateModel->DropItemKey);
}

// Call this once per view model: CreateCell adds to the list without clearing it, so a second call
// would repeat the items.
void DrawRateCellViewModel::Inject(engine::IObjectResolver& container) {
  ListCellViewModel::Inject(container);
  CreateCell();
}

void DrawRateCellViewModel::CreateCell() {
  const Tamborel::Table::TableDropItemData* drop = DropItemData();
  // An unknown key leaves the grid empty while the rate still shows.
  if (drop == nullptr) return;
  for (const Tamborel::Table::ItemData& item : drop->GetAllRawItemDatas(false)) {
    auto model = std::make_shared<BaseItemCellModel>();
    if (model->Create({item}) == nullptr) continue;
    AddCell(std::make_shared<BaseItemCellViewModel>(std::move(model)));
  }
}

void DrawRateCellView::Initialize(std::shared_ptr<ICellViewModel> cellViewModel) {
  ListCellView::Initialize(std::move(cellViewModel));
  const auto* viewModel = ViewModelAs<DrawRateCellViewModel>();
  if (engine::Text* rate = _rateText.get())
    rate->SetText(viewModel != nullptr ? Tamborel::Util::FormatPercent(viewModel->Rate()) : std::string());
}

void DrawRateCellView::CreateCell(const std::shared_ptr<ICellViewModel>& cellViewModel) {
  // Without a grid the cells go straight under the row itself.
  engine::Transform* grid = _dynamicGridLayout ? &_dynamicGridLayout->transform() : &transform();
  BaseItemCellView* cell = TakeCellView<BaseItemCellView>(CellTemplates::kBaseItemCell, *grid);
  if (cell == nullptr) return;
  cell->transform().SetLocalPosition({0, 0, 0});
  cell->Initialize(cellViewModel);
  if (engine::IObjectResolver* container = _container.get()) container->Inject(*cell);
}
