/*
 * Scales a centred icon for one second, waits another second and then closes its own popup with
 * true. Entering the view starts the tween, the tween's end calls OnComplete, and that launches
 * the waiting task, so control passes through the three in a fixed order without any press. The
 * template must have set the icon reference before the view is entered.
 */
#include "popups/SoftMaskPopup.h"

#include "app/ResourceManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/task/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "popups/PopupFactory.h"

namespace {

constexpr float kLargeScale = 20.0f;

}  // namespace

IPopupModel* SoftMaskPopupModel::Create(const PopupArgs& args) {
  // Both arguments are required: if either cannot be read, the result is null in place of the
  // model.
  return ReadArg(args, 0, IconName) && ReadArg(args, 1, ShowHide) ? this : nullptr;
}

SoftMaskPopupViewModel::SoftMaskPopupViewModel(std::shared_ptr<SoftMaskPopupModel> model,
                                               std::function<void(bool)> onComplete)
    : BasePopupViewModel(model, std::move(onComplete)), _typedModel(std::move(model)) {
  SetView<SoftMaskPopupView>("SoftMaskPopup");
}

void SoftMaskPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  BasePopupView::OnEnter(std::move(popupViewModel));
  const auto* viewModel = ViewModelAs<SoftMaskPopupViewModel>();
  engine::Image* icon = _iconImg.get();
  // With no tween there is no OnComplete, so nothing here would close the popup.
  if (viewModel == nullptr || icon == nullptr) return;
  icon->SetSprite(ResourceManager::GetSprite(viewModel->IconName()));
  const float from = viewModel->ShowHide() ? kLargeScale : 1.0f;
  const float to = viewModel->ShowHide() ? 1.0f : kLargeScale;
  engine::Transform& scaled = icon->transform();
  // The start scale is set at once; otherwise the tween would run from whatever scale the icon
  // has.
  scaled.SetLocalScale({from, from, 1});
  // The callback runs a second later, so it holds a Ref and tests it rather than using a bare
  // this.
  const engine::Ref<SoftMaskPopupView> self = this;
  engine::TweenScale(scaled, to, 1.0f).SetEase(engine::Ease::InSine).SetUpdate(true).OnComplete([self] {
    if (self) self->OnComplete();
  });
}

void SoftMaskPopupView::OnComplete() {
  CloseAfterAWhile().Forget();
}

engine::Task<> SoftMaskPopupView::CloseAfterAWhile() {
  co_await engine::Delay(1000, destroyCancellationToken());
  // The view model may be gone after the wait.
  if (!_viewModel) co_return;
  _viewModel->SetLock(false);
  _viewModel->Close(true);
}

void SoftMaskPopupView::RegisterTemplate() {
  engine::Templates::Register(std::string(PopupFactory::kTemplateFolder) + "SoftMaskPopup", [](engine::
                                                                                                   GameObject&
                                                                                                       root) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* view = root.AddComponent<SoftMaskPopupView>();
    engine::GameObject* icon = engine::GameObject::Create("Icon", &root.transform());
    icon->AddComponent<engine::RectTransform>()->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {160, 160}, {0, 0});
    view->_iconImg = icon->AddComponent<engine::Image>();
  });
}
