#pragma once
#include <functional>
#include <memory>

#include "engine/di/ResolverRef.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/ui/Text.h"
#include "popups/ListPopup.h"
#include "ui/cells/DynamicGridLayout.h"

struct PopupPanel;

// The market "MarketListPopup": the Shop rows of the Market kind as market product cells, the
// DrawConvert held, and the time left until the weekly reset. The draw popup opens it with no
// arguments.
class MarketListPopupModel : public ListPopupModel {};

class MarketListPopupViewModel : public ListPopupViewModel {
 public:
  MarketListPopupViewModel(std::shared_ptr<MarketListPopupModel> model,
                           std::function<void(bool)> onComplete = {});

  // Keeps the resolver and builds the cells.
  void InjectViewModel(engine::IObjectResolver& container);
  // One product cell per market row, in the table's order, showing the first item the row grants.
  void CreateCell() override;

 private:
  engine::ResolverRef _container;
};

class MarketListPopupView : public ListPopupView {
 public:
  static constexpr engine::Vector2 kPanelSize{1000, 1500};
  static void Bind(MarketListPopupView& view, const PopupPanel& panel);

  // Follows the weekly reset and can be closed at once.
  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;
  // Follows the DrawConvert held, hides the tab bar and builds the cells.
  void InjectViewModel(engine::IObjectResolver& container) override;
  void OnExit() override;

  engine::Ref<DynamicGridLayout> _dynamicGridLayout;
  engine::Ref<engine::Text> _timeText;
  engine::Ref<engine::Text> _drawConvertText;

 protected:
  // A product cell from the UI pool in the grid whose tap buys.
  void CreateCell(const std::shared_ptr<ICellViewModel>& cellViewModel) override;

 private:
  engine::CompositeDisposable _disposables;
};
