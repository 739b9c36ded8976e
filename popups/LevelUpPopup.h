#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/task/Task.h"
#include "popups/BasePopupModel.h"
#include "popups/BasePopupView.h"
#include "popups/BasePopupViewModel.h"

#include "popups/PopupTemplates.h"

// The level-up message "LevelUpPopup": the level reached; it can be closed after one second of game
// time.
class LevelUpPopupModel : public BasePopupModel {
 public:
  // [0] int: the level before the level-up.
  IPopupModel* Create(const PopupArgs& args) override;

  int32_t Level = 0;
};

class LevelUpPopupViewModel : public BasePopupViewModel {
 public:
  LevelUpPopupViewModel(std::shared_ptr<LevelUpPopupModel> model, std::function<void(bool)> onComplete = {});
  int32_t Level() const { return _typedModel->Level; }

 private:
  std::shared_ptr<LevelUpPopupModel> _typedModel;
};

class LevelUpPopupView : public BasePopupView {
 public:
  static constexpr engine::Vector2 kPanelSize = kMessagePanelSize;
  static constexpr int kUnlockMs = 1000;

  static void Bind(LevelUpPopupView& view, const PopupPanel& panel);

  // Shows the new level and unlocks after kUnlockMs of game time.
  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;

  engine::Ref<engine::Text> _levelText;
};
