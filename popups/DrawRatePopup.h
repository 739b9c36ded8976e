#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/RectTransform.h"
#include "popups/ListPopup.h"

struct PopupPanel;

namespace Tamborel::Table {
class TableDropItemData;
}

// The draw rates "DrawRatePopup": one draw-rate row per entry of a DropItem row, each with the
// entry's share of the row's weights and the items it can give.
class DrawRatePopupModel : public ListPopupModel {
 public:
  // [0] DropItemKey (string).
  IPopupModel* Create(const PopupArgs& args) override;

  std::string DropItemKey;
};

class DrawRatePopupViewModel : public ListPopupViewModel {
 public:
  DrawRatePopupViewModel(std::shared_ptr<DrawRatePopupModel> model,
                         std::function<void(bool)> onComplete = {});

  // The DropItem row of the key, looked up on each use; null when the table has none.
  const Tamborel::Table::TableDropItemData* DropItemData() const;
  // One row per entry, in the drop list's order; none (with a warning) for a missing row or one whose
  // weights add up to 0, which has no rates to show.
  void CreateCell() override;

 private:
  std::shared_ptr<DrawRatePopupModel> _typedModel;
};

class DrawRatePopupView : public ListPopupView {
 public:
  static constexpr engine::Vector2 kPanelSize{1000, 1500};
  static constexpr float kRowSpacing = 16;
  static void Bind(DrawRatePopupView& view, const PopupPanel& panel);

  // Can be closed at once.
  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;
  // Builds the rows and hides the tab bar.
  void InjectViewModel(engine::IObjectResolver& container) override;
  void OnExit() override;

  engine::Ref<engine::RectTransform> _rootRect;

 private:
  // Shrinks the rows so that all of them fit the area above the close button.
  void FitRows();

 protected:
  // A draw-rate row from the UI pool under the root, bound, then injected (which builds its items).
  void CreateCell(const std::shared_ptr<ICellViewModel>& cellViewModel) override;
};
