#include "ui/screens/InGameUI.h"

#include <string>

#include "app/LocalizeManager.h"
#include "app/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/di/IObjectResolver.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "planet/PlanetBattle.h"
#include "planet/PlanetManager.h"
#include "popups/OptionsPopup.h"
#include "popups/PopupManager.h"
#include "tables/TablePlanetData.h"
#include "ui/cells/StatisticCell.h"
#include "ui/widgets/ArtifactToastUI.h"
#include "userdata/UserDataPlanet.h"

void InGameUI::SetSceneObjects(const SceneObjects& objects) {
  _planetText = objects.planetText;
  _pauseButton = objects.pauseButton;
  _sellFrame = objects.sellFrame;
  _sellText = objects.sellText;
  _statisticCellViews.assign(objects.statisticCellViews.begin(), objects.statisticCellViews.end());
  _artifactToastUI = objects.artifactToastUI;
  if (engine::GameObject* frame = _sellFrame.get()) frame->SetActive(false);
  if (engine::Button* pause = _pauseButton.get()) {
    const engine::Ref<InGameUI> self(this);
    pause->onClick().AddListener([self] {
      if (InGameUI* ui = self.get()) ui->OnClickPause();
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
  if (ArtifactToastUI* toast = _artifactToastUI.get()) toast->Dispose();
  if (engine::Text* text = _planetText.get()) text->SetText("");
}

void InGameUI::LateUpdate() {
  if (!_statisticDirty) return;
  _statisticDirty = false;
  engine::IObjectResolver* const container = _container.get();
  const PlanetBattle* battle = container ? container->TryResolve<PlanetBattle>() : nullptr;
  if (battle != nullptr)
    StatisticCellView::ShowRanking(_statisticCellViews, battle->StatisticDic(), battle->MaxStatisticData());
}

void InGameUI::AddArtifact(const std::string& artifactKey) {
  engine::IObjectResolver* const container = _container.get();
  auto* battle = container != nullptr ? container->TryResolve<PlanetBattle>() : nullptr;
  if (battle == nullptr || !battle->AddArtifact(artifactKey)) return;
  if (ArtifactToastUI* toast = _artifactToastUI.get()) toast->PushArtifact(artifactKey);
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

void InGameUI::OnClickPause() {
  engine::IObjectResolver* const container = _container.get();
  if (!container) return;
  const PlanetManager* planetManager = container->TryResolve<PlanetManager>();
  if (!planetManager || planetManager->PlanetState != PlanetState::Play) return;
  HapticManager::Haptic(static_cast<int>(engine::HapticPreset::Selection));
  engine::Time::SetTimeScale(0.0f);
  PopupManager* popupManager = PopupManager::From(container);
  if (!popupManager) return;
  const engine::ResolverRef scope = _container;
  auto popup = std::make_shared<OptionsPopupViewModel>(std::make_shared<OptionsPopupModel>(), [scope](bool) {
    engine::IObjectResolver* const resolver = scope.get();
    const auto* userDataPlanet = resolver ? resolver->TryResolve<UserDataPlanet>() : nullptr;
    engine::Time::SetTimeScale(userDataPlanet ? userDataPlanet->PlanetSpeedValue() : 1.0f);
  });
  // Without its popup the game must not stay stopped.
  if (!popupManager->AddPopup<OptionsPopupView>(popup)) engine::Time::SetTimeScale(1.0f);
}
