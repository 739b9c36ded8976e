#include "ui/screens/InGameUI.h"

#include <string>

#include "app/LocalizeManager.h"
#include "engine/core/GameObject.h"
#include "engine/di/IObjectResolver.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "planet/PlanetManager.h"
#include "tables/TablePlanetData.h"

void InGameUI::SetSceneObjects(const SceneObjects& objects) {
  _planetText = objects.planetText;
  _exitButton = objects.exitButton;
  _sellFrame = objects.sellFrame;
  _sellText = objects.sellText;
  if (engine::GameObject* frame = _sellFrame.get()) frame->SetActive(false);
  if (engine::Button* exit = _exitButton.get()) {
    const engine::Ref<InGameUI> self(this);
    exit->onClick().AddListener([self] {
      if (InGameUI* ui = self.get()) ui->OnClickExit();
    });
  }
}

void InGameUI::Inject(engine::IObjectResolver& resolver) {
  _container = resolver.Handle();
  const auto* planetData = resolver.TryResolve<Tamborel::Table::TablePlanetData>();
  if (engine::Text* text = _planetText.get()) {
    text->SetText(planetData
                      ? LocalizeManagerExtension::Format(
                            LocalizeManagerExtension::Localize("Lobby_Planet"),
                            {std::to_string(planetData->category()), std::to_string(planetData->level() + 1)})
                      : std::string());
  }
}

void InGameUI::Dispose() {
  _container = nullptr;
  if (engine::Text* text = _planetText.get()) text->SetText("");
}

void InGameUI::ActiveSellFrame(bool active, int cost) {
  _sellFrameActive = active;
  if (engine::GameObject* frame = _sellFrame.get()) frame->SetActive(active);
  if (!active) return;
  if (engine::Text* text = _sellText.get()) {
    text->SetText(LocalizeManagerExtension::Format(LocalizeManagerExtension::Localize("Common032"),
                                                   {std::to_string(cost)}));
  }
}

void InGameUI::OnClickExit() {
  engine::IObjectResolver* const container = _container.get();
  if (!container) return;
  if (PlanetManager* planetManager = container->TryResolve<PlanetManager>()) planetManager->ExitPlanet();
}
