#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/IInjectable.h"
#include "engine/di/ResolverRef.h"

class StatisticCellView;
namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class ArtifactToastUI;

// The battle screen. Injected when the battle scope is built and again, with the planet's own scope,
// each time a planet starts.
class InGameUI : public engine::Behaviour, public engine::IInjectable {
 public:
  struct SceneObjects {
    engine::Text* planetText = nullptr;
    engine::Button* pauseButton = nullptr;
    // The frame at the bottom that shows a held unit's price; may be absent.
    engine::GameObject* sellFrame = nullptr;
    engine::Text* sellText = nullptr;
    // The fixed rows of the damage ranking, best first; may be none.
    std::vector<StatisticCellView*> statisticCellViews = {};
    // Announces each artifact that joins the battle; may be absent.
    ArtifactToastUI* artifactToastUI = nullptr;
  };
  void SetSceneObjects(const SceneObjects& objects);

  void Inject(engine::IObjectResolver& resolver) override;
  // Lets go of what the last planet gave the screen.
  void Dispose();
  // Shows the sell frame with the held unit's price ("Common032"), or hides it.
  void ActiveSellFrame(bool active, int cost);
  bool IsSellFrameActive() const { return _sellFrameActive; }
  // The player's pick of the artifact choice: the battle takes the artifact and, only when it does,
  // its toast is queued.
  void AddArtifact(const std::string& artifactKey);

  // The battle's statistics changed: the damage ranking is drawn again at the end of the frame, once
  // however many hits landed in it.
  void UpdateStatistic() { _statisticDirty = true; }
  void LateUpdate() override;

  // During play: the game stops (time scale 0) and the options popup opens; its closing gives the
  // battle speed's time scale back.
  void OnClickPause();

 private:
  engine::Ref<engine::Text> _planetText;
  engine::Ref<engine::Button> _pauseButton;
  engine::Ref<engine::GameObject> _sellFrame;
  engine::Ref<engine::Text> _sellText;
  engine::Ref<ArtifactToastUI> _artifactToastUI;
  bool _sellFrameActive = false;
  std::vector<engine::Ref<StatisticCellView>> _statisticCellViews;
  bool _statisticDirty = false;
  // The scope that injected the screen last (the battle's or a planet's); empty once it is disposed,
  // when the pause button does nothing.
  engine::ResolverRef _container;
};
