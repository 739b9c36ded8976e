/*
 * Ties a button to the current planet's escape signal. SetButton has to come before Initialize,
 * which subscribes only when it finds both the button and a PlanetManager. From then on each
 * signal passes through SetEscapeBtn, and a press is handed to the planet. The resolver is fetched
 * from its handle at each use, since the planet's scope can end before the button does.
 */
#include "ui/widgets/EscapeUI.h"

#include <memory>

#include "app/TutorialProcessor.h"
#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/di/IObjectResolver.h"
#include "engine/ui/Controls.h"
#include "planet/PlanetManager.h"
#include "popups/FocusPopup.h"
#include "popups/PopupManager.h"

void EscapeUI::SetButton(engine::Button* button) {
  _escapeBtn = button;
  if (!button) return;
  const engine::Ref<EscapeUI> self(this);
  Util::SetBtnAction(button, [self] {
    if (EscapeUI* ui = self.get()) ui->OnClickEscape();
  });
  button->gameObject().SetActive(false);
}

void EscapeUI::Initialize(engine::IObjectResolver& container) {
  _container = container.Handle();
  // Dropped before the button is hidden, so the previous planet can no longer bring it back.
  _escapeSubscription.Dispose();
  SetEscapeBtn(false);
  PlanetManager* planetManager = container.TryResolve<PlanetManager>();
  engine::Button* button = _escapeBtn.get();
  if (!planetManager || !button) return;
  const engine::Ref<EscapeUI> self(this);
  _escapeSubscription = planetManager->OnActiveEscape().Subscribe([self](bool active) {
    if (EscapeUI* ui = self.get()) ui->SetEscapeBtn(active);
  });
}

void EscapeUI::SetEscapeBtn(bool active) {
  engine::Button* button = _escapeBtn.get();
  // Returning on an unchanged state also keeps a repeated true from opening a second focus popup.
  if (!button || button->gameObject().activeSelf() == active) return;
  button->gameObject().SetActive(active);
  engine::IObjectResolver* const container = _container.get();
  if (!active || !container || !container->TryResolve<TutorialProcessor>()) return;
  // The tutorial points at the button; its step is taken once the player has pressed it there.
  auto model = std::make_shared<FocusPopupModel>();
  PopupManager* popupManager = PopupManager::From(container);
  if (!popupManager || !model->Create({button})) return;
  const engine::ResolverRef scope = container->Handle();
  // The popup may complete after the scope has ended, so the callback holds the handle rather than
  // the raw pointer and skips the step when it is empty.
  auto focus = std::make_shared<FocusPopupViewModel>(model, [scope](bool) {
    engine::IObjectResolver* const current = scope.get();
    if (auto* tutorial = current ? current->TryResolve<TutorialProcessor>() : nullptr) tutorial->NextStep();
  });
  popupManager->AddPopup<FocusPopupView>(focus);
}

void EscapeUI::OnClickEscape() {
  engine::IObjectResolver* const container = _container.get();
  if (PlanetManager* planetManager = container ? container->TryResolve<PlanetManager>() : nullptr)
    planetManager->Escape();
}

bool EscapeUI::IsShown() const {
  const engine::Button* button = _escapeBtn.get();
  return button && button->gameObject().activeSelf();
}
