#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/IInjectable.h"
#include "engine/di/ResolverRef.h"
#include "engine/rx/Subscription.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class MainScene;

// The lobby screen: the player's balances, the chosen planet, the play button and the inventory
// button.
class MainUI : public engine::Behaviour, public engine::IInjectable {
 public:
  struct SceneObjects {
    engine::Text* coinText = nullptr;
    engine::Text* gemText = nullptr;
    engine::Text* energyText = nullptr;
    engine::Text* planetText = nullptr;
    engine::Button* playButton = nullptr;
    engine::Button* inventoryButton = nullptr;
  };
  void SetSceneObjects(const SceneObjects& objects);

  void Inject(engine::IObjectResolver& resolver) override;
  // -1 for either argument means the planet user data's current number or level.
  void OnClickPlay(int32_t planetNum, int32_t planetLv);
  // Opens the inventory popup.
  void OnClickInventory();

 protected:
  void Update() override;

 private:
  void Refresh();

  engine::Ref<engine::Text> _coinText;
  engine::Ref<engine::Text> _gemText;
  engine::Ref<engine::Text> _energyText;
  engine::Ref<engine::Text> _planetText;
  engine::Ref<engine::Button> _playButton;
  engine::Ref<engine::Button> _inventoryButton;
  // The lobby scope's resolver; the scope goes with this scene, and the screen reads nothing of it
  // afterwards.
  engine::ResolverRef _container;
  engine::Subscription _playSubscription;
  int64_t _shown[4] = {-1, -1, -1, -1};
};
