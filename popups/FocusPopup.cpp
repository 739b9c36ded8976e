/*
 * Lays a highlight over a given button and passes clicks to it until the click count is used up.
 * OnEnter subscribes to the view model's command and InjectViewModel fires it, so OnEnter has to
 * run first or FocusStart never begins. FocusStart pauses the units, stops game time, shrinks the
 * highlight, then unlocks the popup and follows the button. OnClickFocus closes the popup on the
 * last click, and OnExit gives back time, units and camera.
 */
#include "popups/FocusPopup.h"

#include "actors/UnitManager.h"
#include "app/CameraManager.h"
#include "app/ResourceManager.h"
#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/di/IObjectResolver.h"
#include "engine/render/Sprite.h"
#include "engine/task/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "popups/GuidePopupTime.h"
#include "popups/PopupFactory.h"

namespace {

constexpr float kStartSize = 5000.0f;
// The highlight ends a tenth larger than its target: a 200 by 100 button gets one of 220 by 110.
constexpr float kMargin = 1.1f;
// FocusStart waits 250 milliseconds for the tweens of this length, so the two must be changed
// together.
constexpr float kShrinkSeconds = 0.25f;

}  // namespace

// Arguments are read by position, so a delay can be given only along with a count. Those left out
// keep the defaults of one click and no delay.
IPopupModel* FocusPopupModel::Create(const PopupArgs& args) {
  engine::Button* button = nullptr;
  if (!ReadArg(args, 0, button)) return nullptr;
  TargetButton = button;
  if (args.size() > 1 && !ReadArg(args, 1, Count)) return nullptr;
  if (args.size() > 2 && !ReadArg(args, 2, Delay)) return nullptr;
  return this;
}

// _count reads from _typedModel because model has been moved away by then; this relies on
// _typedModel being declared before _count.
FocusPopupViewModel::FocusPopupViewModel(std::shared_ptr<FocusPopupModel> model,
                                         std::function<void(bool)> onComplete)
    : BasePopupViewModel(model, std::move(onComplete)),
      _typedModel(std::move(model)),
      _count(_typedModel->Count) {
  SetView<FocusPopupView>("FocusPopup");
}

void FocusPopupViewModel::Focus() {
  OnFocusCommand.Execute(_typedModel->TargetButton);
}

// With a count of 2 the first click leaves 1 and returns false, the second leaves 0 and returns
// true. Further clicks go below 0 and still return true, so the view guards against closing twice.
bool FocusPopupViewModel::OnClick() {
  _count.SetValue(_count.Value() - 1);
  return _count.Value() <= 0;
}

void FocusPopupViewModel::Dispose() {
  _count.Dispose();
  OnFocusCommand.Dispose();
  BasePopupViewModel::Dispose();
}

void FocusPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  BasePopupView::OnEnter(std::move(popupViewModel));
  auto* viewModel = dynamic_cast<FocusPopupViewModel*>(_viewModel.get());
  if (viewModel == nullptr) return;
  _focusSubscription = viewModel->OnFocusCommand.Subscribe(
      [this](const engine::Ref<engine::Button>& button) { FocusStart(button).Forget(); });
}

void FocusPopupView::InjectViewModel(engine::IObjectResolver& container) {
  BasePopupView::InjectViewModel(container);
  // Must be stored before Focus is called, since FocusStart looks up the units through it to pause
  // them.
  _container = container.Handle();
  if (auto* viewModel = dynamic_cast<FocusPopupViewModel*>(_viewModel.get())) viewModel->Focus();
  if (auto* camera = container.TryResolve<CameraManager>()) camera->IsStop = true;
}

// A null container is allowed: the time scale is still restored, while the unit and camera steps
// are skipped.
void FocusPopupView::OnExit() {
  engine::IObjectResolver* container = _container.get();
  GuidePopupTime::Restore(container);
  if (auto* units = container ? container->TryResolve<UnitManager>() : nullptr) units->SetIsPause(false);
  if (auto* camera = container ? container->TryResolve<CameraManager>() : nullptr) camera->IsStop = false;
  BasePopupView::OnExit();
}

// The button reference is taken by value because the routine runs on after its caller returns. The
// waits carry the view's destroy token, so they end with the view.
engine::Task<> FocusPopupView::FocusStart(engine::Ref<engine::Button> button) {
  const engine::CancellationToken token = destroyCancellationToken();
  auto* viewModel = dynamic_cast<FocusPopupViewModel*>(_viewModel.get());
  engine::Button* focus = _focusBtn.get();
  if (!button || viewModel == nullptr || focus == nullptr) {
    // Nothing to press would ever unlock it: it goes, a frame later, once the manager holds it.
    engine::Debug::LogWarning("FocusPopup opened without a target button; it closes at once");
    co_await engine::NextFrame(token);
    if (_viewModel) {
      _viewModel->SetLock(false);
      _viewModel->Close();
    }
    co_return;
  }
  // Units are paused before the optional delay, but the time scale drops to 0 only after it, so
  // game time still runs during the delay.
  if (engine::IObjectResolver* container = _container.get()) {
    if (auto* units = container->TryResolve<UnitManager>()) units->SetIsPause(true);
  }
  engine::RectTransform* targetRect = engine::RectTransform::Of(button->gameObject());
  engine::RectTransform* focusRect = engine::RectTransform::Of(focus->gameObject());
  if (targetRect == nullptr || focusRect == nullptr) co_return;
  // Presses stay off until the highlight has finished shrinking.
  focus->SetInteractable(false);
  auto* focusImage = focus->gameObject().GetComponent<engine::Image>();
  const auto* targetImage = button->gameObject().GetComponent<engine::Image>();
  if (focusImage != nullptr) {
    // The highlight takes the target's own sprite, except that "ui_popup_27" is replaced by
    // "square". A target without an image gives a null sprite.
    const auto& sprite = targetImage ? targetImage->sprite() : nullptr;
    focusImage->SetSprite(sprite && sprite->name() == "ui_popup_27" ? ResourceManager::GetSprite("square")
                                                                    : sprite);
  }
  Util::SetBtnAction(focus, [this, button] { OnClickFocus(button); });

  // Waits run on real time: the routine itself stops the game's time.
  if (viewModel->Delay() > 0) co_await engine::DelayUnscaled(Util::GetDelay(viewModel->Delay()), token);
  engine::Time::SetTimeScale(0);
  focusRect->SetSizeDelta({kStartSize, kStartSize});
  co_await engine::DelayUnscaled(100, token);
  co_await engine::DelayFrame(1, token);
  // The button may have been destroyed during the waits, and targetRect is a plain pointer that
  // dies with it, so this check must come before the reads below.
  if (!button) co_return;

  const engine::Vector2 size = targetRect->rect().size() * kMargin;
  // Both rectangles need the same pivot for equal positions to line up. A target whose pivot is on
  // its left edge would otherwise get a highlight centred on that edge.
  focusRect->SetPivot(targetRect->pivot());
  // SetUpdate(true) runs the tweens on unscaled time; at time scale 0 they would otherwise stand
  // still.
  engine::TweenSizeDelta(*focusRect, size, kShrinkSeconds).SetUpdate(true);
  engine::TweenMove(focusRect->transform(), targetRect->transform().position(), kShrinkSeconds)
      .SetUpdate(true);
  co_await engine::DelayUnscaled(250, token);
  if (_viewModel) _viewModel->SetLock(false);
  focus->SetInteractable(true);
  // Sets the exact end size, whatever the tween's last step left.
  focusRect->SetSizeDelta(size);
  // The frame follows the button while it lives; once it is gone it stays where it was.
  while (!_clicked && button) {
    // targetRect is read again only after the loop has found the button alive following each wait.
    focusRect->transform().SetPosition(targetRect->transform().position());
    co_await engine::NextFrame(token);
  }
}

void FocusPopupView::OnClickFocus(const engine::Ref<engine::Button>& target) {
  auto* viewModel = dynamic_cast<FocusPopupViewModel*>(_viewModel.get());
  if (viewModel == nullptr) return;
  // The click is counted even when the target has gone, so the popup can still be finished.
  const bool done = viewModel->OnClick();
  // Everything bound to the real button runs, whatever its own state.
  if (target) target->onClick().Invoke();
  // Closing comes after the button's listeners have run. _clicked stops the follow loop and keeps
  // a further click from closing again.
  if (done && !_clicked) {
    _clicked = true;
    viewModel->Close();
  }
}

// The registered name must end in the path given to SetView, "FocusPopup", for the view model to
// find this template.
void FocusPopupView::RegisterTemplate() {
  engine::Templates::Register(
      std::string(PopupFactory::kTemplateFolder) + "FocusPopup", [](engine::GameObject& root) {
        auto* rect = root.AddComponent<engine::RectTransform>();
        rect->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
        // The dimmed back keeps presses from what lies around the highlighted button.
        root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.45f});
        auto* view = root.AddComponent<FocusPopupView>();
        engine::GameObject* highlight = engine::GameObject::Create("FocusButton", &root.transform());
        // Size and place are provisional: FocusStart sets the size, pivot and position from the
        // target.
        highlight->AddComponent<engine::RectTransform>()->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200},
                                                                       {0, 0});
        // A warm glow over the button, drawn with its sprite.
        auto* image = highlight->AddComponent<engine::Image>();
        // The low alpha lets the real button show through the highlight.
        image->SetColor({1.0f, 0.92f, 0.55f, 0.4f});
        auto* button = highlight->AddComponent<engine::Button>();
        button->SetTargetGraphic(image);
        // Without this reference FocusStart would take its early way out and close the popup.
        view->_focusBtn = button;
      });
}
