#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/di/ResolverRef.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "popups/ListPopup.h"
#include "ui/cells/DynamicGridLayout.h"

struct PopupPanel;

// The patrol popup "PatrolPopup": what the squad has collected since the last claim, the time since
// then, the hourly coin and experience with the monthly cards' bonus, the longest patrol, and the
// fast patrols by advert and by energy with what is left of them today. The lobby opens it with no
// arguments.
class PatrolPopupModel : public ListPopupModel {};

class PatrolPopupViewModel : public ListPopupViewModel {
 public:
  PatrolPopupViewModel(std::shared_ptr<PatrolPopupModel> model, std::function<void(bool)> onComplete = {});

  // Keeps the scope and builds the cells.
  void InjectViewModel(engine::IObjectResolver& container);
  // One item cell per collected reward, in the order they were first collected.
  void CreateCell() override;

 private:
  engine::ResolverRef _container;
};

class PatrolPopupView : public ListPopupView {
 public:
  static constexpr engine::Vector2 kPanelSize{1000, 1500};
  static void Bind(PatrolPopupView& view, const PopupPanel& panel);

  // The hourly text of an income: `hourly` in the "PatrolPopup005" format, with the card bonus
  // `bonusRate` of it in green after it when there is one.
  static std::string HourlyText(int hourly, float bonusRate);
  // The card bonus rate: 0.1 for the monthly card, 0.2 more for the special one.
  static float BonusRate(bool monthlyCard, bool specialMonthlyCard);
  // The longest patrol as whole hours and the letter H.
  static std::string MaxTimeText(int maxSeconds);

  // Can be closed at once.
  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;
  // Hides the tab bar, builds the cells, follows the clock and the fast patrols left, draws the rates.
  void InjectViewModel(engine::IObjectResolver& container) override;
  void OnExit() override;

  // Grants what was collected and closes with true.
  void OnClickClaim();
  // A fast patrol after a watched advert, while one is left today.
  void OnClickFastPatrolAD();
  // A fast patrol for energy, while one is left today and the energy is there.
  void OnClickFastPatrol();
  // What both fast patrols end with: the quest count and the reward.
  void FastPatrol();

  // Set by the template.
  engine::Ref<engine::Text> _coinAddText;
  engine::Ref<engine::Text> _levelCostAddText;
  engine::Ref<engine::Text> _timeText;
  engine::Ref<engine::Text> _maxTimeText;
  engine::Ref<engine::Text> _energyText;
  engine::Ref<engine::Text> _energyRemainText;
  engine::Ref<engine::Text> _adRemainText;
  engine::Ref<engine::Button> _claimBtn;
  engine::Ref<engine::Button> _fastPatrolADBtn;
  engine::Ref<engine::Button> _fastPatrolEnergyBtn;
  engine::Ref<DynamicGridLayout> _dynamicGridLayout;

 protected:
  // An item cell from the UI pool in the grid.
  void CreateCell(const std::shared_ptr<ICellViewModel>& cellViewModel) override;

 private:
  void SetRates(engine::IObjectResolver& container);

  engine::CompositeDisposable _disposables;
};
