#include "ui/widgets/EscapeUI.h"

#include "app/TutorialProcessor.h"
#include "engine/core/GameObject.h"
#include "engine/di/IObjectResolver.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "planet/PlanetManager.h"

void EscapeUI::SetButton(engine::Button* button) {
  _escapeBtn = button;
  if (!button) return;
  const engine::Ref<EscapeUI> self(this);
  button->onClick().AddListener([self] {
    EscapeUI* ui = self.get();
    engine::IObjectResolver* const container = ui ? ui->_container.get() : nullptr;
    if (!container) return;
    if (PlanetManager* planetManager = container->TryResolve<PlanetManager>()) planetManager->Escape();
  });
  button->gameObject().SetActive(false);
}

void EscapeUI::Inject(engine::IObjectResolver& resolver) {
  _container = resolver.Handle();
  _escapeSubscription = engine::Subscription();
  ShowButton(false);
  PlanetManager* planetManager = resolver.TryResolve<PlanetManager>();
  if (!planetManager) return;
  const engine::Ref<EscapeUI> self(this);
  _escapeSubscription = planetManager->OnActiveEscape().Subscribe([self](bool active) {
    if (EscapeUI* ui = self.get()) ui->ShowButton(active);
  });
}

void EscapeUI::ShowButton(bool show) {
  engine::Button* button = _escapeBtn.get();
  if (!button || button->gameObject().activeSelf() == show) return;
  button->gameObject().SetActive(show);
  engine::IObjectResolver* const container = _container.get();
  if (!show || !container) return;
  // During the tutorial each appearance of the button is a step. The highlight that points at it is
  // not built yet, so the step is taken as the button appears.
  if (TutorialProcessor* tutorial = container->TryResolve<TutorialProcessor>()) tutorial->NextStep();
}

bool EscapeUI::IsShown() const {
  const engine::Button* button = _escapeBtn.get();
  return button && button->gameObject().activeSelf();
}
