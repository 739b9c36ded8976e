#include "ui/screens/MainUI.h"

#include <string>

#include "app/LocalizeManager.h"
#include "app/MainScene.h"
#include "app/Util.h"
#include "engine/di/IObjectResolver.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "framework/Util.h"
#include "popups/InventoryPopup.h"
#include "popups/PopupManager.h"
#include "tables/TableDefineData.h"
#include "tables/generated/TableAccess_TableDefine.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataPlanet.h"

void MainUI::SetSceneObjects(const SceneObjects& objects) {
  _coinText = objects.coinText;
  _gemText = objects.gemText;
  _energyText = objects.energyText;
  _planetText = objects.planetText;
  _playButton = objects.playButton;
  if (engine::Button* play = _playButton.get()) {
    const engine::Ref<MainUI> self(this);
    play->onClick().AddListener([self] {
      if (MainUI* ui = self.get()) ui->OnClickPlay(-1, -1);
    });
  }
  _inventoryButton = objects.inventoryButton;
  if (engine::Button* inventory = _inventoryButton.get()) {
    const engine::Ref<MainUI> self(this);
    inventory->onClick().AddListener([self] {
      if (MainUI* ui = self.get()) ui->OnClickInventory();
    });
  }
}

void MainUI::OnClickInventory() {
  PopupManager* popups = PopupManager::From(_container.get());
  if (popups == nullptr) return;
  auto model = std::make_shared<InventoryPopupModel>();
  model->Create({});
  popups->AddPopup<InventoryPopupView>(std::make_shared<InventoryPopupViewModel>(std::move(model)));
}

void MainUI::Inject(engine::IObjectResolver& resolver) {
  _container = resolver.Handle();
  if (MainScene* mainScene = resolver.TryResolve<MainScene>()) {
    const engine::Ref<MainUI> self(this);
    _playSubscription = mainScene->OnPlayGame.Subscribe([self] {
      // The planet is on its way: the button cannot start a second one.
      if (MainUI* ui = self.get(); ui && ui->_playButton) ui->_playButton->SetInteractable(false);
    });
  }
  Refresh();
}

void MainUI::OnClickPlay(int32_t planetNum, int32_t planetLv) {
  engine::IObjectResolver* const container = _container.get();
  if (!container) return;
  UserDataPlanet& userDataPlanet = container->Resolve<UserDataPlanet>();
  UserDataDefault& userDataDefault = container->Resolve<UserDataDefault>();
  if (planetNum == -1) planetNum = userDataPlanet.CurPlanetNum();
  if (planetLv == -1) planetLv = userDataPlanet.CurPlanetLv();
  if (!userDataPlanet.IsAvailable(planetNum, planetLv)) return;

  if (userDataDefault.UseResource(ResourceType::Energy, Util::PlayEnergyCost())) {
    userDataPlanet.SetPlayPlanet(planetNum, planetLv);
    if (MainScene* mainScene = container->TryResolve<MainScene>()) mainScene->PlayGame();
  }
  // Without the energy to pay, the shortage toast has been shown by the payment itself.
  Refresh();
}

void MainUI::Update() {
  Refresh();
}

void MainUI::Refresh() {
  engine::IObjectResolver* const container = _container.get();
  if (!container) return;
  auto* userDataDefault = container->TryResolve<UserDataDefault>();
  auto* userDataPlanet = container->TryResolve<UserDataPlanet>();
  if (!userDataDefault || !userDataPlanet) return;
  const auto balance = [userDataDefault](ResourceType type) -> int64_t {
    const auto* value = userDataDefault->GetResource(type);
    return value ? value->Value() : 0;
  };
  const int64_t values[4] = {balance(ResourceType::Coin), balance(ResourceType::Gem),
                             balance(ResourceType::Energy),
                             int64_t{userDataPlanet->CurPlanetNum()} * 1000 + userDataPlanet->CurPlanetLv()};
  engine::Text* texts[4] = {_coinText.get(), _gemText.get(), _energyText.get(), _planetText.get()};
  for (int i = 0; i < 4; ++i) {
    if (values[i] == _shown[i] || !texts[i]) continue;
    _shown[i] = values[i];
    if (i == 3) {
      texts[i]->SetText(
          LocalizeManagerExtension::Format(LocalizeManagerExtension::Localize("Lobby_Planet"),
                                           {std::to_string(userDataPlanet->CurPlanetNum()),
                                            std::to_string(userDataPlanet->CurPlanetLv() + 1)}));
    } else {
      texts[i]->SetText(std::to_string(values[i]));
    }
  }
}
