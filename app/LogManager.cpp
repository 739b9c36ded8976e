/*
 * Sends events and user properties to the engine's analytics service and keeps the counters behind
 * them in PlayerPrefs. An event passes through the static Send to the instance, which first pushes
 * the user properties if they are marked dirty and then picks the call with or without parameters.
 * Counter changes and saves of user data set that dirty mark. Player values are read through
 * callbacks that injection fills in, and a timer coroutine reports the length of the first
 * session.
 */
#include "app/LogManager.h"

#include "app/ResolveUserData.h"
#include "engine/core/Time.h"
#include "engine/services/Analytics.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/task/Waits.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataPlanet.h"
#include "userdata/UserDataShop.h"

// Converts the parameters in order. The dynamic_cast chain finds the stored type, which must match
// exactly; null entries and other types are left out while the event still goes out. Parameters
// made by LogParameter::Create hold text and take the first branch.
void AnalyticsServiceManager::SendEvent(const std::string& eventName, const LogData::Parameters& params) {
  std::vector<engine::AnalyticsParameter> converted;
  converted.reserve(params.size());
  for (const auto& p : params) {
    if (!p) continue;
    if (const auto* text = dynamic_cast<const LogParameterOf<std::string>*>(p.get())) {
      converted.push_back(engine::AnalyticsParameter::Text(text->Key(), text->Value()));
    } else if (const auto* d = dynamic_cast<const LogParameterOf<double>*>(p.get())) {
      converted.push_back(engine::AnalyticsParameter::Floating(d->Key(), d->Value()));
    } else if (const auto* f = dynamic_cast<const LogParameterOf<float>*>(p.get())) {
      converted.push_back(engine::AnalyticsParameter::Floating(f->Key(), f->Value()));
    } else if (const auto* l = dynamic_cast<const LogParameterOf<int64_t>*>(p.get())) {
      converted.push_back(engine::AnalyticsParameter::Integer(l->Key(), l->Value()));
    } else if (const auto* i = dynamic_cast<const LogParameterOf<int32_t>*>(p.get())) {
      converted.push_back(engine::AnalyticsParameter::Integer(i->Key(), i->Value()));
    }
  }
  engine::AnalyticsService::Current().LogEvent(eventName, converted);
}

void AnalyticsServiceManager::SendEvent(const std::string& eventName) {
  engine::AnalyticsService::Current().LogEvent(eventName);
}

void AnalyticsServiceManager::SetUserProperty(const std::string& eventName, const std::string& property) {
  engine::AnalyticsService::Current().SetUserProperty(eventName, property);
}

void LogManager::Initialize() {
  // The session is counted before the timer starts, because the timer runs only while the count is
  // 1: on an empty store 0 + 1 gives 1. The count is forced, so it rises even before the tutorial
  // is complete.
  AddUserProperty("TOTAL_SESSION_COUNT", 1, true);
  CheckFirstSessionTime().Forget();
  _isDirtyProperty = true;
}

void LogManager::Send(LogData logData) {
  if (LogManager* self = Instance()) self->_Send(std::move(logData));
}

void LogManager::_Send(LogData logData) {
  // The reference points into the list owned by logData, which lives until this method returns.
  const LogData::Parameters& params = logData.GetParametorList();
  // Properties go first, so the event is logged after the values that describe the player at this
  // moment.
  if (_isDirtyProperty) PropertyUpdate();
  AnalyticsServiceManager* service = AnalyticsServiceManager::Instance();
  if (!service) return;
  if (!params.empty()) {
    service->SendEvent(logData.Key(), params);
  } else {
    service->SendEvent(logData.Key());
  }
}

void LogManager::AddUserProperty(const std::string& property, int32_t value, bool force) {
  // Without force, counting starts once the tutorial is complete; while no tutorial callback is
  // set, unforced calls change nothing.
  const bool counted = force || (_facts.tutorialComplete && _facts.tutorialComplete());
  if (!counted) return;
  engine::PlayerPrefs::SetInt(property, engine::PlayerPrefs::GetInt(property, 0) + value);
  _isDirtyProperty = true;
}

void LogManager::SetUserProperty(const std::string& property, const std::string& data) {
  if (AnalyticsServiceManager::IsValid())
    AnalyticsServiceManager::Instance()->SetUserProperty(property, data);
}

void LogManager::PropertyUpdate() {
  // A callback that was never set reads as 0, so the properties can be pushed before injection.
  const auto fact = [](const std::function<int32_t()>& f) { return std::to_string(f ? f() : 0); };
  const auto counter = [](const char* key) { return std::to_string(engine::PlayerPrefs::GetInt(key, 0)); };
  SetUserProperty("IS_CHECK_BOT", engine::PlayerPrefs::GetInt("IS_CHECK_BOT", 0) != 0 ? "Yes" : "No");
  SetUserProperty("USER_LEVEL", fact(_facts.userLevel));
  SetUserProperty("HIGHEST_STAGE", fact(_facts.highestStage));
  SetUserProperty("TOTAL_COUNT_PLAY", counter("TOTAL_COUNT_PLAY"));
  SetUserProperty("TOTAL_COUNT_SUCCESS", counter("TOTAL_COUNT_SUCCESS"));
  SetUserProperty("TOTAL_COUNT_FAIL", counter("TOTAL_COUNT_FAIL"));
  SetUserProperty("TOTAL_SESSION_COUNT", counter("TOTAL_SESSION_COUNT"));
  SetUserProperty("IS_PURCHASE", fact(_facts.purchaseCount));
  _isDirtyProperty = false;
}

// Counts the first session in steps and sends the running total after each one. Below 600 the step
// is 10 seconds, from there on 60, so a full run to 3600 takes 60 + 50 = 110 events. The total
// lives in PlayerPrefs and is read again on each pass; once the session count reaches 2 the loop
// ends after the step in progress.
engine::Task<> LogManager::CheckFirstSessionTime() {
  const engine::CancellationToken token = destroyCancellationToken();
  while (engine::PlayerPrefs::GetInt("TOTAL_SESSION_COUNT", 0) == 1 &&
         engine::PlayerPrefs::GetInt("FIRST_SESSION_TIME", 0) < 3600) {
    const int32_t step = engine::PlayerPrefs::GetInt("FIRST_SESSION_TIME", 0) < 600 ? 10 : 60;
    // The first session is measured in real time: a paused game or battle speed does not stretch it.
    co_await engine::DelayRealtime(step * 1000, token);
    // Added before the event is built, so SESSION_TIME includes the step that has just ended.
    AddUserProperty("FIRST_SESSION_TIME", step, true);
    Send(LogData::Create("FIRST_SESSION_TIME")
             .AddParameter(
                 LogParameter::Create("SESSION_TIME", engine::PlayerPrefs::GetInt("FIRST_SESSION_TIME", 0))));
  }
}

void LogManager::OnApplicationPause(bool paused) {
  // Repeated notices of the same state are ignored, so a second pause cannot move the stored start
  // time.
  if (paused == _isPause) return;
  _isPause = paused;
  if (paused) {
    _pauseTime = engine::Time::realtimeSinceStartup();
  } else if (engine::Time::realtimeSinceStartup() - _pauseTime > 1800.0) {
    AddUserProperty("TOTAL_SESSION_COUNT", 1, true);
  }
}

void LogManager::Inject(engine::IObjectResolver& resolver) {
  if (auto profile = ResolveUserData<UserDataDefault>(resolver, UserDataType::Default)) {
    // The callbacks read the user data at each call, so properties pushed later carry the values
    // of that time. User data that does not resolve leaves its callbacks as they were.
    _facts.tutorialComplete = [profile] { return profile->TutorialComplete(); };
    _facts.userLevel = [profile] { return profile->Lv().Value(); };
  }
  // The highest stage is the one the player has reached, not the one last played.
  if (auto planet = ResolveUserData<UserDataPlanet>(resolver, UserDataType::Planet))
    _facts.highestStage = [planet] { return planet->PlanetLv(); };
  if (auto shop = ResolveUserData<UserDataShop>(resolver, UserDataType::Shop))
    _facts.purchaseCount = [shop] { return shop->TotalPurchaseCount(); };
}
