#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/di/ResolverRef.h"
#include "engine/task/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "popups/BasePopupModel.h"
#include "popups/BasePopupView.h"
#include "popups/BasePopupViewModel.h"

// The guide's speech box "TalkPopup": a portrait and a localised line typed out while game time stands
// still. A new press during the typing shows the whole line; a press after it closes the box.
class TalkPopupModel : public BasePopupModel {
 public:
  // {localisation key, portrait sprite name}.
  IPopupModel* Create(const PopupArgs& args) override;

  std::string TalkLocalizeKey;
  std::string Icon;
};

class TalkPopupViewModel : public BasePopupViewModel {
 public:
  TalkPopupViewModel(std::shared_ptr<TalkPopupModel> model, std::function<void(bool)> onComplete = {});

  // The localised line (the key itself when the table lacks it).
  std::string TalkLocalize() const;
  const std::string& Icon() const { return _typedModel->Icon; }

 private:
  std::shared_ptr<TalkPopupModel> _typedModel;
};

class TalkPopupView : public BasePopupView {
 public:
  // Two frames per typed character.
  static constexpr int kFramesPerCharacter = 2;

  // Registers "Prefabs/Popup/TalkPopup".
  static void RegisterTemplate();
  // Where the typing of `target` stands after one more step from `end`: one code point, with the
  // rich-text tags just before it and the closing tags just after it, so markup never shows half-typed.
  static size_t NextTypingEnd(const std::string& target, size_t end);

  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;
  void InjectViewModel(engine::IObjectResolver& container) override;
  void OnExit() override;

  // Set by the template.
  engine::Ref<engine::Image> _iconImg;
  engine::Ref<engine::Text> _talkText;

 private:
  engine::Task<> TalkTask();
  // A press counts as new only when it was not already held at the previous check.
  void CheckPress();

  engine::ResolverRef _container;
  bool _isTouching = false;
  bool _canSkip = false;
  // The routine stopped the game's time; it gives it back itself only when it closes the popup.
  bool _stoppedTime = false;
  bool _closingItself = false;
};
