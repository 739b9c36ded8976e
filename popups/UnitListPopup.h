#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/di/ResolverRef.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveCommand.h"
#include "popups/ListPopup.h"
#include "popups/PopupTemplates.h"
#include "ui/cells/UnitCell.h"

class UserDataDefault;

// The roster "UnitListPopup": the squad (slots 1 to 5, in slot order) in one area and the bench
// (highest level first, ties in roster order) in another, one unit card each. A tap on a card opens
// the unit's info; a button opens the squad popup. Opened without arguments.
class UnitListPopupModel : public ListPopupModel {};

class UnitListPopupViewModel : public ListPopupViewModel {
 public:
  UnitListPopupViewModel(std::shared_ptr<UnitListPopupModel> model,
                         std::function<void(bool)> onComplete = {});

  // Rebuilds every card: the squad's (after OnTargetRectCommand(true)), then the bench's (after false).
  void CreateCell() override;
  void InjectViewModel(engine::IObjectResolver& container);

  // true: the cards that follow go to the squad area; false: to the bench area.
  engine::ReactiveCommand<bool> OnTargetRectCommand;

 protected:
  UnitListPopupViewModel(std::shared_ptr<UnitListPopupModel> model, std::function<void(bool)> onComplete,
                         bool /*derived*/)
      : ListPopupViewModel(std::move(model), std::move(onComplete)) {}

 private:
  void AddCard(const std::string& key);
  engine::ResolverRef _container;
};

class UnitListPopupView : public ListPopupView {
 public:
  static constexpr engine::Vector2 kPanelSize{1000, 1600};
  // The card the unit level-up guide points at: a unit every new player starts with.
  static constexpr const char* kGuideUnitKey = "Unit0001";
  static void Bind(UnitListPopupView& view, const PopupPanel& panel);

  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;
  // Binds the balances, builds the cards, unlocks the popup.
  void InjectViewModel(engine::IObjectResolver& container) override;
  virtual void SetTargetRect(bool isSquad);
  // Opens the unit's info; its closing redraws the card.
  void OnClickCell(UnitCostCellViewModel* card);
  // Opens the squad popup; a swap there rebuilds the cards.
  void OnClickSquad();
  void OnClickGallery() {}

  // Set by the template.
  engine::Ref<engine::RectTransform> _squadRect;
  engine::Ref<engine::RectTransform> _subRect;
  engine::Ref<engine::Text> _coinText;
  engine::Ref<engine::Text> _promoteText;
  engine::Ref<engine::Button> _squadBtn;

  // The card the level-up guide highlights (none outside the guide).
  UnitCostCellView* TutorialCell() const { return _tutorialCell.get(); }

 protected:
  void CreateCell(const std::shared_ptr<ICellViewModel>& cellViewModel) override;
  // Where a card's tap goes, as its area decides.
  std::function<void(UnitCostCellViewModel*)> _onClickCell;
  engine::Ref<engine::RectTransform> _targetRect;
  engine::Ref<UnitCostCellView> _tutorialCell;
  UserDataDefault* Profile() const;
  engine::CompositeDisposable _viewDisposables;
};

// The squad "SquadPopup": the same roster; the player picks a squad card and a bench card (either
// order) to exchange them, or two squad cards to exchange their slots. Each exchange is saved at once.
// Closes with true when an exchange happened.
class SquadPopupModel : public UnitListPopupModel {};

class SquadPopupViewModel : public UnitListPopupViewModel {
 public:
  SquadPopupViewModel(std::shared_ptr<SquadPopupModel> model, std::function<void(bool)> onComplete = {});
};

class SquadPopupView : public UnitListPopupView {
 public:
  static void Bind(SquadPopupView& view, const PopupPanel& panel);

  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;
  void InjectViewModel(engine::IObjectResolver& container) override;
  void OnExit() override;
  void SetTargetRect(bool isSquad) override;

  void OnClickSquadCard(UnitCostCellViewModel* card);
  void OnClickBench(UnitCostCellViewModel* card);
  void CheckChange();
  void ChangeSlot(UnitCostCellViewModel* first, UnitCostCellViewModel* second);
  void ClearClick();
  void ShakeAnim(bool isSquad, bool shake);

  UnitCostCellViewModel* SelectedSquad() const { return _squadViewModel; }
  UnitCostCellViewModel* SelectedBench() const { return _benchViewModel; }
  bool Changed() const { return _change; }
  const std::vector<engine::Ref<UnitCostCellView>>& SquadCells() const { return _squadCellViews; }
  const std::vector<engine::Ref<UnitCostCellView>>& BenchCells() const { return _benchCellViews; }

 private:
  UnitCostCellViewModel* _squadViewModel = nullptr;
  UnitCostCellViewModel* _benchViewModel = nullptr;
  std::vector<engine::Ref<UnitCostCellView>> _squadCellViews;
  std::vector<engine::Ref<UnitCostCellView>> _benchCellViews;
  bool _change = false;
};
