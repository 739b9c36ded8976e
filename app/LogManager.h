#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "app/LogData.h"
#include "engine/di/IInjectable.h"
#include "engine/task/Task.h"
#include "framework/Singletons.h"
#include "userdata/IUserDataSaveListener.h"

// The thin adapter over the engine's analytics service.
class AnalyticsServiceManager : public Tamborel::MonoSingletonWithCreateDontDestory<AnalyticsServiceManager> {
 public:
  void SendEvent(const std::string& eventName, const LogData::Parameters& params);
  void SendEvent(const std::string& eventName);
  void SetUserProperty(const std::string& eventName, const std::string& property);
};

// The process-wide entry point of analytics: counters in the key-value store, the eight user properties
// pushed before the next event whenever something changed, the first-session timer and the events.
class LogManager : public Tamborel::MonoSingletonWithCreateDontDestory<LogManager>,
                   public engine::IInjectable,
                   public IUserDataSaveListener {
 public:
  // What the user properties read of the player: filled by injection from the user data.
  struct PlayerFacts {
    std::function<bool()> tutorialComplete;
    std::function<int32_t()> userLevel;
    std::function<int32_t()> highestStage;
    std::function<int32_t()> purchaseCount;
  };

  void Initialize();
  void Inject(engine::IObjectResolver& resolver) override;
  void SetPlayerFacts(PlayerFacts facts) { _facts = std::move(facts); }

  static void Send(LogData logData);
  void AddUserProperty(const std::string& property, int32_t value, bool force);
  void SetDirtyProperty() { _isDirtyProperty = true; }
  void OnUserDataSaved() override { SetDirtyProperty(); }
  static void SetUserProperty(const std::string& property, const std::string& data);
  void PropertyUpdate();
  engine::Task<> CheckFirstSessionTime();

  bool IsDirtyProperty() const { return _isDirtyProperty; }
  void OnApplicationPause(bool paused) override;

 private:
  void _Send(LogData logData);

  bool _isDirtyProperty = true;
  PlayerFacts _facts;
  bool _isPause = false;
  double _pauseTime = 0.0;
};
