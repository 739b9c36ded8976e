#include "app/GameLifetimeScope.h"

#include "app/AdsManager.h"
#include "app/LocalizeManager.h"
#include "app/LogManager.h"
#include "app/PurchaseManager.h"
#include "app/SceneLoader.h"
#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "app/UIManager.h"
#include "engine/core/Log.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/IObjectResolver.h"
#include "popups/PopupManager.h"
#include "userdata/UserDataManager.h"
#include "userdata/UserDataOption.h"

void GameLifetimeScope::Configure(engine::ContainerBuilder& builder) {
  // Found in the loaded scenes, never created: the boot scene places it before this scope.
  if (SceneLoader* sceneLoader = SceneLoader::Instance()) {
    builder.RegisterInstance(*sceneLoader);
  } else {
    engine::Debug::LogError("no SceneLoader in the loaded scenes: scene changes will not resolve one");
  }
  builder.RegisterInstance(*LocalizeManager::Instance());

  // Every manager exists, set up, before the user data is loaded.
  UIManager& uiManager = *UIManager::Instance();
  uiManager.Initialize();
  builder.RegisterInstance(uiManager);
  PopupManager& popupManager = *PopupManager::Instance();
  popupManager.Initialize();
  builder.RegisterInstance(popupManager);
  // The analytics service exists before the first push of the user properties, which would be
  // dropped without it.
  AnalyticsServiceManager::Instance();
  LogManager& logManager = *LogManager::Instance();
  logManager.Initialize();
  // Every save marks the user properties for sending again.
  builder.RegisterInstance(logManager).As<IUserDataSaveListener>().AsSelf();
  AdsManager& adsManager = *AdsManager::Instance();
  adsManager.Initialize();
  builder.RegisterInstance(adsManager);

  // Loads the six saves, or starts a new player when they are obsolete or unreadable; then every
  // object is registered under IUserData and under its own class.
  UserDataManager& userDataManager = *UserDataManager::Instance();
  userDataManager.Initialize();
  builder.RegisterInstance(userDataManager);
  userDataManager.RegisterUserDatas(builder);

  SoundManager::Instance()->Initialize(userDataManager.GetUserData<UserDataOption>(UserDataType::Option));

  builder.RegisterBuildCallback([](engine::IObjectResolver& container) {
    container.Inject(*LocalizeManager::Instance());
    container.Inject(*PopupManager::Instance());
    container.Inject(*LogManager::Instance());
    container.Inject(*AdsManager::Instance());
    container.Inject(*PurchaseManager::Instance());
    // Each object's start routine runs here, every one before the game clock's first tick.
    UserDataManager::Instance()->InjectUserDatas(container);
    container.Inject(*TimeManager::Instance());
  });
}
