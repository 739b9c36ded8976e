#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/task/Task.h"
#include "popups/BasePopupModel.h"
#include "popups/BasePopupView.h"
#include "popups/BasePopupViewModel.h"

namespace engine {
class GameObject;
class Image;
class IObjectResolver;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

// The popup "UnlockContentPopup": the icon of a lobby feature that has just been unlocked, shown large
// with a short text, punched, then flown back onto the button or tab where the feature lives.
class UnlockContentPopupModel : public BasePopupModel {
 public:
  // [0] text key (string), [1] sprite name (string), [2] target rect transform (may be null).
  IPopupModel* Create(const PopupArgs& args) override;

  std::string Desc;
  std::shared_ptr<engine::Sprite> LockImg;
  engine::Ref<engine::RectTransform> OriginRect;
};

class UnlockContentPopupViewModel : public BasePopupViewModel {
 public:
  UnlockContentPopupViewModel(std::shared_ptr<UnlockContentPopupModel> model,
                              std::function<void(bool)> onComplete = {});
  const std::string& Desc() const { return _typedModel->Desc; }
  const std::shared_ptr<engine::Sprite>& LockImg() const { return _typedModel->LockImg; }
  engine::RectTransform* OriginRect() const { return _typedModel->OriginRect.get(); }

 private:
  std::shared_ptr<UnlockContentPopupModel> _typedModel;
};

class UnlockContentPopupView : public BasePopupView {
 public:
  // The icon's scale while it is shown in the middle, before it flies.
  static constexpr float kShownScale = 1.5f;

  // Builds the template: a dim backdrop, the icon in the middle and the text under it.
  static void BuildTemplate(engine::GameObject& root);

  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;

  engine::Ref<engine::GameObject> _bgObj;
  engine::Ref<engine::Image> _iconImg;
  engine::Ref<engine::Text> _itemDescText;

 private:
  static engine::Task<> UnlockAnim(engine::Ref<UnlockContentPopupView> self);
};

namespace UnlockContentPopup {
// Opens the popup for `icon` (its current sprite's name and its rectangle) with the text `key`, and
// completes two frames after it has closed. Without a popup manager it completes at once. `token` is the
// opener's: its waits end with the opener (the popup can go with the scene without ever completing).
engine::Task<> PlayAsync(engine::IObjectResolver& container, const std::string& key, engine::Image* icon,
                         engine::CancellationToken token);
}  // namespace UnlockContentPopup
