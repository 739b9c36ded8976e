/*
 * Draws one reward entry and explains it on a tap. The entry sits in a reactive property of the
 * model; the view subscribes to it on binding, so a host that changes the model's entry gets the
 * cell redrawn without calling the view. Icon and background go through SetItem, the count through
 * ShowCount, and a tap reads the bound entry again for its tooltip.
 */
#include "ui/cells/BaseItemCell.h"

#include "app/LocalizeManager.h"
#include "app/ResourceManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/Util.h"
#include "popups/PopoverManager.h"
#include "tables/TableItemData.h"

using Tamborel::Table::ItemData;

ICellModel* BaseItemCellModel::Create(const CellArgs& args) {
  Tamborel::Table::ItemData entry;
  // An argument that cannot be read yields no model at all, rather than a model with an empty
  // entry.
  if (!ReadArg(args, 0, entry)) return nullptr;
  ItemData.SetValue(entry);
  return this;
}

// The base takes a copy of the pointer before the member moves from it, as bases are initialised
// first.
BaseItemCellViewModel::BaseItemCellViewModel(std::shared_ptr<BaseItemCellModel> model)
    : BaseCellViewModel(model), _itemModel(std::move(model)) {}

void BaseItemCellView::Initialize(std::shared_ptr<ICellViewModel> cellViewModel) {
  BaseCellView::Initialize(std::move(cellViewModel));
  if (const auto* viewModel = ViewModelAs<BaseItemCellViewModel>()) {
    // Subscribed after the base call, which clears _disposables and would end it again.
    // SetItemData is virtual, so a derived cell draws in its own way.
    viewModel->ItemData()
        .Subscribe([this](const Tamborel::Table::ItemData& entry) { SetItemData(entry); })
        .AddTo(_disposables);
  }
}

void BaseItemCellView::SetItem(const ItemData& itemData) {
  const Tamborel::Table::TableItemData* row = itemData.TableItemData;
  if (engine::Image* icon = _itemImg.get()) {
    icon->gameObject().SetActive(row != nullptr);
    if (row != nullptr) {
      // A resource has its icon looked up by the ResourceType parsed from itemKey; other items
      // name their sprite in the row.
      icon->SetSprite(row->itemType() == ItemType::Resource
                          ? ResourceManager::GetResourceIconSprite(
                                Tamborel::Util::ParseEnum<ResourceType>(row->itemKey()))
                          : ResourceManager::GetSprite(row->icon()));
    }
  }
  if (engine::Image* bg = _bgImg.get())
    bg->SetSprite(ResourceManager::GetSpriteItemBg(row != nullptr ? row->grade() : GradeType::None));
}

void BaseItemCellView::SetItemData(const ItemData& itemData) {
  SetItem(itemData);
  // A count of 1 or less gives an empty text and so hides the figure; 2 is the first one shown.
  ShowCount(itemData.Cnt > 1 ? Tamborel::Util::FormatN0(itemData.Cnt) : std::string());
}

// The given text lasts until the bound entry next changes, since the subscription calls the
// overload that derives the count from Cnt.
void BaseItemCellView::SetItemData(const ItemData& itemData, const std::string& countText) {
  SetItem(itemData);
  ShowCount(countText);
}

void BaseItemCellView::ShowCount(const std::string& text) {
  engine::Text* count = _cntText.get();
  if (count == nullptr) return;
  count->gameObject().SetActive(!text.empty());
  count->SetText(text);
}

std::string BaseItemCellView::TooltipText() const {
  const auto* viewModel = ViewModelAs<BaseItemCellViewModel>();
  if (viewModel == nullptr) return {};
  const Tamborel::Table::TableItemData* row = viewModel->ItemData().Value().TableItemData;
  if (row == nullptr || row->name().empty()) return {};
  return LocalizeManagerExtension::Localize(row->name());
}

void BaseItemCellView::OnClickCell() {
  const std::string text = TooltipText();
  if (text.empty()) return;
  engine::RectTransform* icon = _itemImg ? &_itemImg->rectTransform() : nullptr;
  PopoverManager::Instance()->ShowTooltip(text, icon);
}
