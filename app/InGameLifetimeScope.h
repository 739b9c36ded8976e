#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "engine/di/LifetimeScope.h"

namespace engine {
class Canvas;
class GameObject;
class NavMeshSurface;
class TargetGroup;
}  // namespace engine
class InGameUI;
class LoadingUI;
class TutorialProcessor;
class VirtualJoystick;

// The battle's scope, a child of the application scope. While the tutorial is unfinished it owns the
// tutorial step counter.
class InGameLifetimeScope : public engine::LifetimeScope {
 public:
  struct SceneObjects {
    VirtualJoystick* joystick = nullptr;
    engine::Canvas* worldUICanvas = nullptr;
    engine::NavMeshSurface* navMeshSurface = nullptr;
    LoadingUI* loadingUI = nullptr;
    InGameUI* inGameUI = nullptr;
    engine::TargetGroup* targetGroup = nullptr;
    engine::GameObject* mainCanvasObj = nullptr;
  };
  // Scene data, set by the battle's builder before the scope awakes.
  void SetSceneObjects(const SceneObjects& objects);

  // The counter made at configuration, or null once the tutorial is complete.
  TutorialProcessor* GetTutorialProcessor() const { return _tutorialProcessor.get(); }

 protected:
  void Configure(engine::ContainerBuilder& builder) override;

 private:
  engine::Ref<VirtualJoystick> _joystick;
  engine::Ref<engine::Canvas> _worldUICanvas;
  engine::Ref<engine::NavMeshSurface> _navMeshSurface;
  engine::Ref<LoadingUI> _loadingUI;
  engine::Ref<InGameUI> _inGameUI;
  engine::Ref<engine::TargetGroup> _targetGroup;
  engine::Ref<engine::GameObject> _mainCanvasObj;
  // Shared with the container, which keeps it until the scope is disposed.
  std::shared_ptr<TutorialProcessor> _tutorialProcessor;
};
