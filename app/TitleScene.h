#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/IInjectable.h"
#include "engine/di/ResolverRef.h"
#include "engine/task/Task.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class SceneLoader;

// The title's controller: shows the progress while the pools, the resources and the saves come up,
// then enters the lobby (or the tutorial battle for a player who has not finished it).
class TitleScene : public engine::Behaviour, public engine::IInjectable {
 public:
  // Scene data, set by the scene's builder before the scope injects the controller.
  void SetSceneObjects(engine::Image* loadingBar, engine::Image* loadingIcon, engine::Text* loadingText);

  void Inject(engine::IObjectResolver& resolver) override { StartScene(resolver); }
  void StartScene(engine::IObjectResolver& container);
  void SetLoading(float rate);
  engine::Task<> LoadScene();

  // The last rate shown (for the tests and the bench).
  float LoadingRate() const { return _loadingRate; }

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Image> _loadingBarImg;
  engine::Ref<engine::Image> _loadingIconImg;
  engine::Ref<engine::Text> _loadingText;
  engine::Ref<SceneLoader> _sceneLoader;
  // The title scope's resolver; the scope is destroyed with this scene, so a routine resuming after it
  // finds the handle empty and stops.
  engine::ResolverRef _container;
  float _loadingRate = 0.0f;
};
