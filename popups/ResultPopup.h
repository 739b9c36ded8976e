#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/di/ResolverRef.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "popups/BaseItemListPopup.h"

struct PopupPanel;
namespace Tamborel::Table {
class TablePlanetData;
}  // namespace Tamborel::Table

// The result popup "ResultPopup": won or lost, the planet and stage, the wave reached and the best
// wave, and the battle's rewards as item cells. Locked until its opening animation ("idle") reports
// its start; the retry or lobby choice plays the exit animation ("action"), whose end closes the popup
// with the choice (true to play the stage again). Should an animation never report, the popup unlocks
// or closes by itself after kAnimationLimitMs with a warning, so the player is never stuck.
class ResultPopupModel : public BaseItemListPopupModel {
 public:
  // [0] the Planet row (none when of another type), [1] success (bool), [2] the rewards (a list of
  // ItemData; none when of another type).
  IPopupModel* Create(const PopupArgs& args) override;

  const Tamborel::Table::TablePlanetData* PlanetData = nullptr;
  bool Success = false;
  const std::vector<Tamborel::Table::ItemData>& RewardItemList() const {
    return ItemDrawResult.ItemDataList();
  }
};

class ResultPopupViewModel : public BaseItemListPopupViewModel {
 public:
  ResultPopupViewModel(std::shared_ptr<ResultPopupModel> model, std::function<void(bool)> onComplete = {});
  bool IsSuccess() const { return _resultModel->Success; }
  int PlanetNum() const;
  // 0-based.
  int PlanetLv() const;

 protected:
  // The reward cells appear one by one; the lock stays with the opening animation.
  engine::Task<> CreateCellAsync() override;

 private:
  std::shared_ptr<ResultPopupModel> _resultModel;
};

class ResultPopupView : public BaseItemListPopupView {
 public:
  static constexpr int kAnimationLimitMs = 5000;

  static void Bind(ResultPopupView& view, const PopupPanel& panel);

  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;
  void InjectViewModel(engine::IObjectResolver& container) override;
  void OnExit() override;
  // The retry (true) or lobby (false) button; one choice, once the popup is unlocked.
  void OnClickExitButton(bool retry);
  // Animation events of the template.
  void OnStartAnimation();
  void OnFinishAnimation();
  bool OnMessage(std::string_view name, const std::any& argument) override;

  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::GameObject> _btnFrame;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _missionText;
  engine::Ref<engine::Text> _curWaveText;
  engine::Ref<engine::Text> _maxWaveText;
  engine::Ref<engine::Button> _retryBtn;
  engine::Ref<engine::Button> _exitBtn;

 private:
  const ResultPopupViewModel* TypedViewModel() const { return ViewModelAs<ResultPopupViewModel>(); }
  // Stands in for an animation event that does not come within the limit.
  static engine::Task<> AnimationWatch(engine::Ref<ResultPopupView> self, bool finish);

  engine::ResolverRef _container;
  bool _retry = false;
  bool _started = false;
  bool _finished = false;
};
