#pragma once
#include <functional>
#include <memory>

#include "engine/di/ResolverRef.h"
#include "engine/ui/RectTransform.h"
#include "popups/ListPopup.h"

struct PopupPanel;

// The statistics popup "StatisticListPopup": every squad unit's damage dealt, healing done and damage
// taken in the running battle, one statistics cell each, with bars relative to the best unit's figures.
// It needs a planet's scope and takes no arguments.
class StatisticListPopupModel : public ListPopupModel {};

class StatisticListPopupViewModel : public ListPopupViewModel {
 public:
  explicit StatisticListPopupViewModel(std::shared_ptr<StatisticListPopupModel> model,
                                       std::function<void(bool)> onComplete = {});

  // Keeps the scope and builds the cells, once.
  void InjectViewModel(engine::IObjectResolver& container);
  // One cell per record of the battle, in the records' order; records of the owner of event and
  // support skills ("Global" in the key) get none and do not count for the maxima.
  void CreateCell() override;

 private:
  engine::ResolverRef _container;
};

class StatisticListPopupView : public ListPopupView {
 public:
  static constexpr engine::Vector2 kPanelSize{1000, 1600};
  static void Bind(StatisticListPopupView& view, const PopupPanel& panel);

  // Can be closed at once.
  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;
  // Builds the cells, then puts the close button's frame above them.
  void InjectViewModel(engine::IObjectResolver& container) override;

  // The parent of the cells; set by the template.
  engine::Ref<engine::RectTransform> _rootRect;

 protected:
  void CreateCell(const std::shared_ptr<ICellViewModel>& cellViewModel) override;
};
