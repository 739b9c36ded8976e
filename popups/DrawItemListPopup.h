#pragma once
#include <optional>
#include <vector>

#include "popups/BaseItemListPopup.h"

// The draw-result popup "ItemListPopup/DrawItemListPopup": the drawn items as cells, with the grade the
// presentation uses and the optional bonus and special lists.
class DrawItemListPopupModel : public BaseItemListPopupModel {
 public:
  // [0] ItemDrawResult, [1] GradeType, [2] bonus list of ItemData or none, [3] special list or none
  // (none: an empty argument or nullptr).
  IPopupModel* Create(const PopupArgs& args) override;

  GradeType Grade = GradeType::None;
  std::optional<std::vector<Tamborel::Table::ItemData>> BonusList;
  std::optional<std::vector<Tamborel::Table::ItemData>> SpecialList;

 private:
  // An optional list position: none (left out, empty, nullptr) or a list of ItemData.
  bool ReadOptionalList(const PopupArgs& args, size_t index,
                        std::optional<std::vector<Tamborel::Table::ItemData>>& out);
};

class DrawItemListPopupViewModel : public BaseItemListPopupViewModel {
 public:
  DrawItemListPopupViewModel(std::shared_ptr<DrawItemListPopupModel> model,
                             std::function<void(bool)> onComplete = {});
  // Replaces the drawn entries; the item granting calls it after queuing the popup, before it shows.
  void SetDrawResult(std::vector<Tamborel::Table::ItemData> list);
  const DrawItemListPopupModel& Model() const { return *_drawModel; }

 private:
  std::shared_ptr<DrawItemListPopupModel> _drawModel;
};

class DrawItemListPopupView : public BaseItemListPopupView {
 public:
  static void Bind(DrawItemListPopupView& view, const PopupPanel& panel);
};
