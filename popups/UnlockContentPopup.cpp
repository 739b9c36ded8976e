/*
 * Shows an unlocked feature's icon, flies it to where the feature lives and then closes the popup
 * without a tap. PlayAsync takes the sprite name and rectangle from the caller's icon, passes them
 * through the model's Create, opens the popup and waits for its completion callback. OnEnter fills
 * the template and starts UnlockAnim, which runs detached and finishes by unlocking and closing
 * the view model. That completion sets the flag PlayAsync is polling.
 */
#include "popups/UnlockContentPopup.h"

#include "app/LocalizeManager.h"
#include "app/ResourceManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/IObjectResolver.h"
#include "engine/render/Sprite.h"
#include "engine/task/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "popups/PopupManager.h"

IPopupModel* UnlockContentPopupModel::Create(const PopupArgs& args) {
  std::string spriteName;
  engine::RectTransform* target = nullptr;
  // Any argument that cannot be read makes the result null, and PlayAsync then opens nothing.
  if (!ReadArg(args, 0, Desc) || !ReadArg(args, 1, spriteName) || !ReadOptionalArg(args, 2, target)) {
    return nullptr;
  }
  // An empty sprite name means no sprite, and the resource lookup is not made.
  LockImg = spriteName.empty() ? nullptr : ResourceManager::GetSprite(spriteName);
  OriginRect = target;
  return this;
}

UnlockContentPopupViewModel::UnlockContentPopupViewModel(std::shared_ptr<UnlockContentPopupModel> model,
                                                         std::function<void(bool)> onComplete)
    : BasePopupViewModel(model, std::move(onComplete)), _typedModel(std::move(model)) {
  SetView<UnlockContentPopupView>("UnlockContentPopup");
}

void UnlockContentPopupView::BuildTemplate(engine::GameObject& root) {
  auto* rootRect = root.AddComponent<engine::RectTransform>();
  rootRect->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* view = root.AddComponent<UnlockContentPopupView>();

  engine::GameObject* back = engine::GameObject::Create("Bg", &root.transform());
  back->AddComponent<engine::RectTransform>()->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
  back->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
  view->_bgObj = back;

  engine::GameObject* icon = engine::GameObject::Create("Icon", &root.transform());
  icon->AddComponent<engine::RectTransform>()->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {160, 160}, {0, 80});
  view->_iconImg = icon->AddComponent<engine::Image>();
  view->_iconImg->SetRaycastTarget(false);

  engine::GameObject* desc = engine::GameObject::Create("Desc", &root.transform());
  desc->AddComponent<engine::RectTransform>()->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {900, 90}, {0, -120});
  engine::Text* text = desc->AddComponent<engine::Text>();
  text->SetFontSize(56);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetRaycastTarget(false);
  view->_itemDescText = text;
}

void UnlockContentPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  BasePopupView::OnEnter(std::move(popupViewModel));
  const auto* viewModel = ViewModelAs<UnlockContentPopupViewModel>();
  if (viewModel == nullptr) return;
  if (engine::Image* icon = _iconImg.get()) {
    icon->SetSprite(viewModel->LockImg());
    icon->transform().SetLocalScale({kShownScale, kShownScale, kShownScale});
    icon->SetNativeSize();
  }
  if (engine::Text* text = _itemDescText.get())
    text->SetText(LocalizeManagerExtension::Localize(viewModel->Desc()));
  UnlockAnim(engine::Ref<UnlockContentPopupView>(this)).Forget();
}

// Static and given a Ref, so that the coroutine can find out after a wait whether the view still
// exists.
engine::Task<> UnlockContentPopupView::UnlockAnim(engine::Ref<UnlockContentPopupView> self) {
  const engine::CancellationToken token = self->destroyCancellationToken();
  // The lock goes first because a locked popup refuses to close. Nothing happens once the view or
  // its view model is gone, so the last wait needs no check of its own.
  const auto finish = [&self] {
    if (UnlockContentPopupView* view = self.get(); view && view->_viewModel) {
      view->_viewModel->SetLock(false);
      view->_viewModel->Close(true);
    }
  };
  const auto* viewModel = self->ViewModelAs<UnlockContentPopupViewModel>();
  engine::RectTransform* target = viewModel ? viewModel->OriginRect() : nullptr;
  engine::Image* icon = self->_iconImg.get();
  if (target == nullptr || icon == nullptr) {
    // Nowhere to fly to: the unlock is not held up by an animation that cannot end.
    engine::Debug::LogWarning("UnlockContentPopup: no target for the unlocked content's icon; closing");
    finish();
    co_return;
  }
  // The target belongs to the opener's screen and can be destroyed during the waits, so a Ref is
  // kept across them instead of the raw pointer.
  const engine::Ref<engine::RectTransform> targetRef(target);
  co_await engine::Delay(500, token);
  if (!self) co_return;
  engine::Transform& iconTransform = self->_iconImg->transform();
  co_await engine::TweenPunchScale(iconTransform, {0.6f, 0.6f, 0.6f}, 0.2f, 1, 1.0f).AwaitCompletion(token);
  if (!self) co_return;
  if (!targetRef) {
    // The target went while the icon punched: close rather than leave the unlock waiting for ever.
    finish();
    co_return;
  }

  const engine::Rect targetRect = targetRef->rect();
  engine::RectTransform* iconRect = engine::RectTransform::Of(self->_iconImg->gameObject());
  const engine::Rect own = iconRect ? iconRect->rect() : targetRect;
  // Scales the icon to the target's size: a 160 by 160 icon and a 120 by 80 target give 0.75 and
  // 0.5. An icon side of zero keeps the factor 1 instead of being divided by.
  const float sx = own.width != 0.0f ? targetRect.width / own.width : 1.0f;
  const float sy = own.height != 0.0f ? targetRect.height / own.height : 1.0f;
  engine::Sequence sequence = engine::Tweens::Sequence();
  sequence.Append(engine::TweenMove(iconTransform, targetRef->transform().position(), 1.0f)
                      .SetEase(engine::Ease::OutQuad));
  // Joined, not appended, so the icon reaches its place and its size together after one second.
  sequence.Join(engine::TweenScale(iconTransform, engine::Vector3{sx, sy, 1.0f}, 1.0f));
  sequence.SetTarget(&iconTransform);
  co_await sequence.AwaitCompletion(token);
  finish();
}

namespace UnlockContentPopup {

engine::Task<> PlayAsync(engine::IObjectResolver& container, const std::string& key, engine::Image* icon,
                         engine::CancellationToken token) {
  PopupManager* popups = PopupManager::From(&container);
  if (popups == nullptr) co_return;
  // Shared with the completion callback, because the popup may still be open when the token has
  // ended this coroutine.
  auto done = std::make_shared<bool>(false);
  std::string spriteName;
  engine::RectTransform* target = nullptr;
  // Without an icon the name stays empty and the target null, and UnlockAnim then closes the popup
  // without playing anything.
  if (icon != nullptr) {
    if (icon->sprite()) spriteName = icon->sprite()->name();
    target = engine::RectTransform::Of(icon->gameObject());
  }
  auto model = std::make_shared<UnlockContentPopupModel>();
  if (model->Create({key, spriteName, target}) == nullptr) co_return;
  if (popups->AddPopup<UnlockContentPopupView>(std::make_shared<UnlockContentPopupViewModel>(
          std::move(model), [done](bool) { *done = true; })) == nullptr) {
    co_return;
  }
  co_await engine::DelayFrame(2, token);
  co_await engine::WaitUntil([done] { return *done; }, token);
  co_await engine::DelayFrame(2, token);
}

}  // namespace UnlockContentPopup
