#pragma once
#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/di/ResolverRef.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/task/Task.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "popups/BaseItemListPopup.h"
#include "popups/ListPopup.h"
#include "ui/cells/DynamicGridLayout.h"

struct PopupPanel;

// A planet milestone: a reward wave of one level of one planet.
struct PlanetMilestone {
  int planet = 0;
  int level = 0;  // 0-based
  int wave = 0;

  // The milestone of the code planet x 100000 + level x 100 + wave.
  static PlanetMilestone Unpack(int code);
  bool operator==(const PlanetMilestone&) const = default;
};

// The planet reward popup "PlanetRewardPopup": the next unclaimed milestone, what it gives and a
// claim button usable once the player's progress has reached it. It follows the milestone as claims
// move it on. The lobby opens it with no arguments.
class PlanetRewardPopupModel : public ListPopupModel {};

class PlanetRewardPopupViewModel : public ListPopupViewModel {
 public:
  PlanetRewardPopupViewModel(std::shared_ptr<PlanetRewardPopupModel> model,
                             std::function<void(bool)> onComplete = {});

  // Follows the milestone of the planet progress: each value rebuilds the cells and fires OnChangeLv.
  void InjectViewModel(engine::IObjectResolver& container);
  // The items of the milestone's reward wave, one item cell each; none when its level or wave has no
  // reward.
  void CreateCell() override;
  void Dispose() override;

  engine::ReactiveCommand<>& OnChangeLv() { return _onChangeLv; }
  int PlanetNum = 0;
  int PlanetLv = 0;
  int Wave = 0;

 private:
  engine::ReactiveCommand<> _onChangeLv;
  engine::CompositeDisposable _disposable;
};

class PlanetRewardPopupView : public ListPopupView {
 public:
  static constexpr engine::Vector2 kPanelSize{900, 1100};
  static void Bind(PlanetRewardPopupView& view, const PopupPanel& panel);

  // Redraws on each milestone and can be closed at once.
  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;
  // Follows the milestone, hides the tab bar and runs the planet reward guide when it is due.
  void InjectViewModel(engine::IObjectResolver& container) override;
  void OnExit() override;
  // Claims the milestone when it is reached; the popup stays open on the next one.
  void OnClickClaim();
  // Draws the milestone's texts and the claim button's state.
  void Refresh();

  // Set by the template.
  engine::Ref<engine::Text> _planetText;
  engine::Ref<engine::Text> _waveText;
  engine::Ref<DynamicGridLayout> _dynamicGridLayout;
  engine::Ref<engine::Button> _claimBtn;
  engine::Ref<engine::GameObject> _redDotObj;

 protected:
  void CreateCell(const std::shared_ptr<ICellViewModel>& cellViewModel) override;

 private:
  engine::Task<> GuideAsync();

  engine::Subscription _changeSubscription;
};

// The items-received list with a level and the next level ("ItemListPopup/PlanetItemListPopup").
// No flow opens it yet.
class PlanetItemListPopupModel : public BaseItemListPopupModel {
 public:
  // [0] ItemDrawResult; [1] the level (int).
  IPopupModel* Create(const PopupArgs& args) override;

  int PlanetLv = 0;
};

class PlanetItemListPopupViewModel : public BaseItemListPopupViewModel {
 public:
  PlanetItemListPopupViewModel(std::shared_ptr<PlanetItemListPopupModel> model,
                               std::function<void(bool)> onComplete = {});
  int PlnaetLv() const { return _planetModel->PlanetLv; }

 private:
  std::shared_ptr<PlanetItemListPopupModel> _planetModel;
};

class PlanetItemListPopupView : public BaseItemListPopupView {
 public:
  static void Bind(PlanetItemListPopupView& view, const PopupPanel& panel);

  // Shows the level and the next level.
  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;

  engine::Ref<engine::Text> _prevLvText;
  engine::Ref<engine::Text> _nextLvText;

 protected:
  // Its entries are planet item cells.
  const char* CellTemplate() const override;
};
