#include "popups/DrawItemListPopup.h"

#include "popups/PopupTemplates.h"

bool DrawItemListPopupModel::ReadOptionalList(const PopupArgs& args, size_t index,
                                              std::optional<std::vector<Tamborel::Table::ItemData>>& out) {
  if (index >= args.size() || !args[index].has_value() || args[index].type() == typeid(std::nullptr_t)) {
    out.reset();
    return true;
  }
  if (const auto* list = std::any_cast<std::vector<Tamborel::Table::ItemData>>(&args[index])) {
    out = *list;
    return true;
  }
  return RefuseArg(index, "is not a list of items");
}

IPopupModel* DrawItemListPopupModel::Create(const PopupArgs& args) {
  if (BaseItemListPopupModel::Create(args) == nullptr || !ReadArg(args, 1, Grade)) return nullptr;
  if (!ReadOptionalList(args, 2, BonusList) || !ReadOptionalList(args, 3, SpecialList)) return nullptr;
  return this;
}

DrawItemListPopupViewModel::DrawItemListPopupViewModel(std::shared_ptr<DrawItemListPopupModel> model,
                                                       std::function<void(bool)> onComplete)
    : BaseItemListPopupViewModel(model, std::move(onComplete)), _drawModel(std::move(model)) {
  SetView<DrawItemListPopupView>("ItemListPopup/DrawItemListPopup");
}

void DrawItemListPopupViewModel::SetDrawResult(std::vector<Tamborel::Table::ItemData> list) {
  _drawModel->ItemDrawResult = ::ItemDrawResult(std::move(list));
}

void DrawItemListPopupView::Bind(DrawItemListPopupView& view, const PopupPanel& panel) {
  BaseItemListPopupView::Bind(view, panel);
  panel.title->SetText("Draw");
}
