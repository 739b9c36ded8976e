/*
 * Fills the battle's container with the scene objects handed over by SetSceneObjects, the scene's
 * managers, two factories and, during the tutorial, a step counter. SetSceneObjects has to run
 * before Configure, which reads the stored references. Once the container is built, a callback
 * injects the joystick and the popup and sound managers from it and hands its canvas to the UI
 * manager.
 */
#include "app/InGameLifetimeScope.h"

#include "actors/PlayerFactory.h"
#include "actors/UnitManager.h"
#include "app/CameraManager.h"
#include "app/SoundManager.h"
#include "app/TutorialProcessor.h"
#include "app/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/IObjectResolver.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/render/TargetGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "planet/ObjViewModelFactory.h"
#include "planet/PlanetManager.h"
#include "popups/PopupManager.h"
#include "ui/screens/InGameUI.h"
#include "ui/screens/LoadingUI.h"
#include "ui/widgets/VirtualJoystick.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataManager.h"

namespace {
template <class T>
void RegisterIfSet(engine::ContainerBuilder& builder, const engine::Ref<T>& object) {
  // An unset or destroyed object is left out instead of registered, so whoever resolves that type
  // has to cope with its absence.
  if (T* alive = object.get()) builder.RegisterInstance(*alive);
}
template <class T>
void RegisterSceneSingleton(engine::ContainerBuilder& builder) {
  if (T* found = T::Instance()) builder.RegisterInstance(*found);
}
}  // namespace

void InGameLifetimeScope::SetSceneObjects(const SceneObjects& objects) {
  _joystick = objects.joystick;
  _worldUICanvas = objects.worldUICanvas;
  _navMeshSurface = objects.navMeshSurface;
  _loadingUI = objects.loadingUI;
  _inGameUI = objects.inGameUI;
  _targetGroup = objects.targetGroup;
  _mainCanvasObj = objects.mainCanvasObj;
}

void InGameLifetimeScope::Configure(engine::ContainerBuilder& builder) {
  RegisterIfSet(builder, _navMeshSurface);
  RegisterIfSet(builder, _joystick);
  RegisterIfSet(builder, _worldUICanvas);
  RegisterIfSet(builder, _loadingUI);
  RegisterIfSet(builder, _inGameUI);
  RegisterIfSet(builder, _targetGroup);
  RegisterIfSet(builder, _mainCanvasObj);

  RegisterSceneSingleton<CameraManager>(builder);
  RegisterSceneSingleton<UnitManager>(builder);
  RegisterSceneSingleton<PlanetManager>(builder);

  builder.Register<PlayerFactory>(engine::Lifetime::Singleton);
  builder.Register<ObjViewModelFactory>(engine::Lifetime::Singleton);

  _tutorialProcessor = nullptr;
  const std::shared_ptr<UserDataDefault> userDataDefault =
      UserDataManager::Instance()->GetUserData<UserDataDefault>(UserDataType::Default);
  // InGameScene reads the counter's absence as a start that cost energy, so it is registered just
  // while the tutorial is unfinished; without default user data there is none either.
  if (userDataDefault && !userDataDefault->TutorialComplete()) {
    _tutorialProcessor = std::make_shared<TutorialProcessor>();
    _tutorialProcessor->Reset();
    builder.RegisterInstance(_tutorialProcessor);
  }

  // The callback captures a copy of the reference and not this scope; a joystick destroyed in the
  // meantime is then skipped.
  const engine::Ref<VirtualJoystick> joystick = _joystick;
  builder.RegisterBuildCallback([joystick](engine::IObjectResolver& container) {
    if (VirtualJoystick* alive = joystick.get()) container.Inject(*alive);
    // World texts go on this battle's world-space canvas.
    UIManager::Instance()->SetCanvas(container.TryResolve<engine::Canvas>());
    // The application scope already injected the popup manager; this second pass uses the battle's
    // container.
    container.Inject(*PopupManager::Instance());
    container.Inject(*SoundManager::Instance());
    // The step counter receives nothing: it was made ready when it was registered.
  });
}
