#include "app/MainLifetimeScope.h"

#include "app/MainScene.h"
#include "app/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/IObjectResolver.h"
#include "popups/PopupManager.h"
#include "ui/screens/MainUI.h"
#include "ui/screens/TabUI.h"

namespace {
template <class T>
void RegisterIfSet(engine::ContainerBuilder& builder, const engine::Ref<T>& object) {
  if (T* alive = object.get()) builder.RegisterInstance(*alive);
}
}  // namespace

void MainLifetimeScope::SetSceneObjects(MainScene* mainScene, MainUI* mainUI, TabUI* tabUI,
                                        engine::Animator* animator) {
  _mainScene = mainScene;
  _mainUI = mainUI;
  _tabUI = tabUI;
  _animator = animator;
}

void MainLifetimeScope::Configure(engine::ContainerBuilder& builder) {
  RegisterIfSet(builder, _mainScene);
  RegisterIfSet(builder, _mainUI);
  RegisterIfSet(builder, _tabUI);
  RegisterIfSet(builder, _animator);
  builder.RegisterBuildCallback([](engine::IObjectResolver& container) {
    // Popups opened in the lobby resolve from the lobby's scope.
    container.Inject(*PopupManager::Instance());
    // There is no camera manager in the lobby: effects play without distance.
    container.Inject(*SoundManager::Instance());
  });
}
