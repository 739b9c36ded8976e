#pragma once
#include "engine/core/Object.h"
#include "engine/di/LifetimeScope.h"

namespace engine {
class Animator;
}
class MainScene;
class MainUI;
class TabUI;

// The lobby's scope, a child of the application scope.
class MainLifetimeScope : public engine::LifetimeScope {
 public:
  // Scene data, set by the lobby's builder before the scope awakes.
  void SetSceneObjects(MainScene* mainScene, MainUI* mainUI, TabUI* tabUI, engine::Animator* animator);

 protected:
  void Configure(engine::ContainerBuilder& builder) override;

 private:
  engine::Ref<MainScene> _mainScene;
  engine::Ref<MainUI> _mainUI;
  engine::Ref<TabUI> _tabUI;
  engine::Ref<engine::Animator> _animator;
};
