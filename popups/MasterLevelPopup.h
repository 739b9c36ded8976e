#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/di/ResolverRef.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/task/Task.h"
#include "engine/ui/Text.h"
#include "popups/ListPopup.h"
#include "ui/cells/DynamicGridLayout.h"

struct PopupPanel;
class BaseItemCellView;

// The master level popup "MasterLevelPopup": the current and next master level, the level's title,
// stars and reward, and its quests as quest cells. Claiming the last open quest raises the level,
// which plays the level-up effect and then shows the next level and the reward received. The lobby
// opens it with no arguments.
class MasterLevelPopupModel : public ListPopupModel {};

class MasterLevelPopupViewModel : public ListPopupViewModel {
 public:
  MasterLevelPopupViewModel(std::shared_ptr<MasterLevelPopupModel> model,
                            std::function<void(bool)> onComplete = {});

  // Keeps the scope the quests are read from.
  void InjectViewModel(engine::IObjectResolver& container);
  // One quest cell per quest of the level, the claimed ones last, otherwise in the list's order.
  void CreateCell() override;
  // A quest's claim has been shown.
  void OnComplete() { _onCompleteCommand.Execute(); }
  engine::ReactiveCommand<>& OnCompleteCommand() { return _onCompleteCommand; }
  void Dispose() override;

 private:
  engine::ResolverRef _container;
  engine::ReactiveCommand<> _onCompleteCommand;
};

class MasterLevelPopupView : public ListPopupView {
 public:
  static constexpr engine::Vector2 kPanelSize{1000, 1600};
  static constexpr int kStars = 5;
  // How long the level-up effect plays, in game time.
  static constexpr int kLevelUpMs = 1500;
  // How long the level-up waits at most when game time stands still (in real time), before it ends
  // with a warning.
  static constexpr int kLevelUpLimitMs = 5000;
  static void Bind(MasterLevelPopupView& view, const PopupPanel& panel);

  // Follows the claims and can be closed at once.
  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;
  // Draws the level, hides the tab bar and raises the level when every quest was claimed.
  void InjectViewModel(engine::IObjectResolver& container) override;
  void OnExit() override;

  // Draws the current level: its numbers, title, stars, reward and quests.
  void SetData();
  // Rebuilds the quests, or raises the level once every quest was claimed.
  void CheckLevel();
  // The level-up effect is playing (the popup is locked meanwhile).
  bool IsLevelingUp() const { return _levelingUp; }

  // Set by the template.
  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::Text> _nextLvText;
  engine::Ref<engine::Text> _progressText;
  std::vector<engine::Ref<engine::GameObject>> _starObjs;
  engine::Ref<BaseItemCellView> _rewardItemCell;
  engine::Ref<engine::Animator> _levelUpAnimator;
  engine::Ref<DynamicGridLayout> _dynamicGridLayout;

 protected:
  // A quest cell from the UI pool in the grid, injected by the scope.
  void CreateCell(const std::shared_ptr<ICellViewModel>& cellViewModel) override;

 private:
  engine::Task<> LevelUpAsync();
  void EndLevelUp();

  std::shared_ptr<ICellViewModel> _rewardCell;
  engine::Subscription _completeSubscription;
  bool _levelingUp = false;
};
