#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/di/ResolverRef.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/task/Task.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "popups/BasePopupModel.h"
#include "popups/BasePopupView.h"
#include "popups/BasePopupViewModel.h"
#include "popups/ListPopup.h"
#include "ui/cells/DynamicGridLayout.h"

struct PopupPanel;
class AbilityCellView;
namespace Tamborel::Table {
class TableAbilityData;
}

// The ability list "AbilityListPopup": every ability as a cell, the coins held and the draw button with
// its price. A draw shows the drawn ability in the ability production popup. The tab bar's ability tab
// opens it with no arguments; it also runs the ability guide.
class AbilityListPopupModel : public ListPopupModel {};

class AbilityListPopupViewModel : public ListPopupViewModel {
 public:
  AbilityListPopupViewModel(std::shared_ptr<AbilityListPopupModel> model,
                            std::function<void(bool)> onComplete = {});

  // Keeps the scope and builds the cells.
  void InjectViewModel(engine::IObjectResolver& container);
  // One ability cell per Ability row, in the table's order.
  void CreateCell() override;

 private:
  engine::ResolverRef _container;
};

class AbilityListPopupView : public ListPopupView {
 public:
  static constexpr engine::Vector2 kPanelSize{1000, 1500};
  static void Bind(AbilityListPopupView& view, const PopupPanel& panel);

  // Can be closed at once (unless the guide runs).
  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;
  // Follows the coins, draws the cells and the price, and starts the ability guide when it is due.
  void InjectViewModel(engine::IObjectResolver& container) override;
  void OnExit() override;
  // The price, the warning and the red dot of the current ability level.
  void UpdateCost();
  // Draws an ability and reveals it; the cells and the price are drawn again when the reveal closes.
  void OnClickDraw();

  // Set by the template.
  engine::Ref<DynamicGridLayout> _dynamicGridLayout;
  engine::Ref<engine::Button> _drawBtn;
  engine::Ref<engine::Text> _drawText;
  engine::Ref<engine::Text> _coinText;
  engine::Ref<engine::Text> _warnText;
  engine::Ref<engine::GameObject> _redDotObj;

 protected:
  // An ability cell from the UI pool in the grid; it draws itself when injected.
  void CreateCell(const std::shared_ptr<ICellViewModel>& cellViewModel) override;

 private:
  engine::Task<> OnTutorialTask();

  engine::CompositeDisposable _disposables;
};

// The ability popup "AbilityPopup": one learnt ability in detail, its cell, description and current
// bonus. A learnt ability's cell opens it with [ability key].
class AbilityPopupModel : public BasePopupModel {
 public:
  // [0] the Ability row key (string), or null.
  IPopupModel* Create(const PopupArgs& args) override;

  std::string AbilityKey;
};

class AbilityPopupViewModel : public BasePopupViewModel {
 public:
  AbilityPopupViewModel(std::shared_ptr<AbilityPopupModel> model, std::function<void(bool)> onComplete = {});

  const std::string& AbilityKey() const { return _abilityModel->AbilityKey; }
  // Looked up on each use; null for a key no row has.
  const Tamborel::Table::TableAbilityData* AbilityData() const;

 protected:
  std::shared_ptr<AbilityPopupModel> _abilityModel;
};

class AbilityPopupView : public BasePopupView {
 public:
  static constexpr engine::Vector2 kPanelSize{860, 900};
  static void Bind(AbilityPopupView& view, const PopupPanel& panel);

  // The bonus of a stat of `addValue` at `level`: a plus sign before a positive value, in whole
  // percent for a percent stat, else as a whole number.
  static std::string ValueText(float addValue, int level, bool isPercent);

  // Can be closed at once.
  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;
  // Draws the cell, the description and the bonus, and hides the tab bar.
  void InjectViewModel(engine::IObjectResolver& container) override;
  void OnExit() override;

  // Set by the template.
  engine::Ref<AbilityCellView> _abilityCellView;
  engine::Ref<engine::Text> _statText;
  engine::Ref<engine::Text> _valueText;

 private:
  std::shared_ptr<ICellViewModel> _abilityCell;
};

// The reveal of a drawn ability "AbilityProductionPopup": the ability popup played in by an animation
// of the ability's grade. It stays locked until the animation's end.
class AbilityProductionPopupModel : public AbilityPopupModel {};

class AbilityProductionPopupViewModel : public AbilityPopupViewModel {
 public:
  AbilityProductionPopupViewModel(std::shared_ptr<AbilityProductionPopupModel> model,
                                  std::function<void(bool)> onComplete = {});
};

class AbilityProductionPopupView : public AbilityPopupView {
 public:
  // How long the reveal may take at most (in real time) before the popup unlocks with a warning.
  static constexpr int kRevealLimitMs = 5000;
  static void Bind(AbilityProductionPopupView& view, const PopupPanel& panel);

  // Locked until the reveal ends.
  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;
  // Draws the ability, then plays the reveal of its grade.
  void InjectViewModel(engine::IObjectResolver& container) override;
  // The reveal's end event: the popup can be closed.
  void OnEndAnimation();
  bool OnMessage(std::string_view name, const std::any& argument) override;

  // Set by the template.
  engine::Ref<engine::Animator> _animator;

 private:
  engine::Task<> RevealLimitAsync();

  bool _revealed = false;
};
