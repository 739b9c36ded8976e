/*
 * Keeps a rewarded advert loaded and turns the advert service's events into one answer per
 * request. Initialize listens for the service's announcement, which runs InitializeRewardedAds to
 * attach the handlers and start the first load. ShowRewardedAd parks the caller's function in
 * _callback, and the reward, hidden or display-failed event settles it through Answer. The last
 * two also load the next advert, while a failed load is tried again after a growing delay.
 */
#include "app/AdsManager.h"

#include <algorithm>
#include <cmath>

#include "app/ResolveUserData.h"
#include "engine/core/Log.h"
#include "engine/task/Task.h"
#include "engine/task/Waits.h"
#include "fmt/format.h"
#include "userdata/UserDataShop.h"

using engine::RewardedAdEvent;
using engine::RewardedAdEventType;

void AdsManager::Initialize() {
  auto& service = engine::RewardedAdService::Current();
  // A service that is up already does not announce itself again: the advert handlers stay as they are.
  if (!_initSubscription)
    _initSubscription = service.Subscribe(RewardedAdEventType::Initialized,
                                          [this](const RewardedAdEvent&) { InitializeRewardedAds(); });
  // The handler is attached before this call, so an announcement raised from inside it is heard
  // too.
  service.Initialize();
}

void AdsManager::Inject(engine::IObjectResolver& resolver) {
  // The check runs at each request rather than once here, so a change in the card's state counts
  // from the next advert on. Without shop data the present check stays.
  if (auto shop = ResolveUserData<UserDataShop>(resolver, UserDataType::Shop))
    _isSpecialCard = [shop] { return shop->IsAvailableSpecialMonthlyCard(); };
}

void AdsManager::Subscribe(RewardedAdEventType type, std::function<void(const RewardedAdEvent&)> fn) {
  _subscriptions.push_back(engine::RewardedAdService::Current().Subscribe(type, std::move(fn)));
}

// Rebuilding the handlers passes false and keeps the Initialized subscription, so a later
// announcement still gets through; OnDestroy passes true.
void AdsManager::Unsubscribe(bool includingInitialized) {
  if (!engine::Engine::HasCurrent()) return;
  auto& service = engine::RewardedAdService::Current();
  for (const auto id : _subscriptions) service.Unsubscribe(id);
  _subscriptions.clear();
  if (includingInitialized && _initSubscription) service.Unsubscribe(*_initSubscription);
  if (includingInitialized) _initSubscription.reset();
}

void AdsManager::InitializeRewardedAds() {
  // Set up again (the service announced itself once more): one set of handlers, and the request whose
  // advert was showing hears false rather than nothing.
  Unsubscribe(false);
  Answer(false);
  const auto log = [](const char* name) { engine::Debug::Log(std::string("@@ ") + name); };
  Subscribe(RewardedAdEventType::Loaded, [this, log](const RewardedAdEvent&) {
    // The next failure starts again from the shortest delay.
    _retryAttempt = 0;
    log("OnRewardedAdLoadedEvent");
  });
  Subscribe(RewardedAdEventType::LoadFailed, [this](const RewardedAdEvent&) {
    engine::Debug::Log(fmt::format("@@ OnRewardedAdLoadFailedEvent : {}", _retryAttempt));
    ++_retryAttempt;
    // The counter is raised first, so the first failure waits 2000 ms and the third 8000 ms.
    const int ms = static_cast<int>(RetryDelaySeconds(_retryAttempt) * 1000.0f);
    // The lambda object is gone before the wait ends, so the coroutine takes its values as
    // parameters, which live in its own frame, and captures nothing. The reference is tested after
    // the wait because the manager may have been destroyed meanwhile.
    [](engine::Ref<AdsManager> self, int wait, engine::CancellationToken token) -> engine::Task<> {
      co_await engine::Delay(wait, token);
      if (self) self->LoadRewardedAd();
    }(engine::Ref<AdsManager>(this), ms, destroyCancellationToken())
                                                                                       .Forget();
  });
  Subscribe(RewardedAdEventType::Displayed,
            [log](const RewardedAdEvent&) { log("OnRewardedAdDisplayedEvent"); });
  Subscribe(RewardedAdEventType::Clicked, [log](const RewardedAdEvent&) { log("OnRewardedAdClickedEvent"); });
  Subscribe(RewardedAdEventType::RevenuePaid, [](const RewardedAdEvent& e) {
    engine::Debug::Log(
        fmt::format("@@ OnRewardedAdRevenuePaidEvent\n{} : {}", e.info.format, e.info.revenue));
  });
  Subscribe(RewardedAdEventType::Hidden, [this, log](const RewardedAdEvent&) {
    Answer(false);  // closed before the reward: no reward (a watched advert was answered already)
    LoadRewardedAd();
    log("OnRewardedAdHiddenEvent");
  });
  Subscribe(RewardedAdEventType::DisplayFailed, [this, log](const RewardedAdEvent&) {
    Answer(false);
    LoadRewardedAd();
    log("OnRewardedAdFailedToDisplayEvent");
  });
  Subscribe(RewardedAdEventType::RewardReceived, [this, log](const RewardedAdEvent&) {
    Answer(true);
    log("OnRewardedAdReceivedRewardEvent");
  });
  LoadRewardedAd();
}

// Doubles per failure up to a ceiling: 1 gives 2, 3 gives 8, 6 gives 64, and 7 or more stay at 64.
float AdsManager::RetryDelaySeconds(int attempt) {
  return std::pow(2.0f, static_cast<float>(std::min(6, attempt)));
}

void AdsManager::LoadRewardedAd() {
  engine::RewardedAdService::Current().Load(kAdUnitId);
}

void AdsManager::Answer(bool result) {
  if (!_callback) return;
  // The member is emptied before the call, so the callback may itself request another advert
  // without being taken for a pending one, and a second event for the same advert finds nothing to
  // answer. The explicit null is needed because a moved-from std::function has no guaranteed
  // state.
  auto callback = std::move(_callback);
  _callback = nullptr;
  callback(result);
}

void AdsManager::ShowRewardedAd(std::function<void(bool)> callback) {
  // Card holders are answered true at once, whether or not an advert is loaded.
  if (_isSpecialCard && _isSpecialCard()) {
    if (callback) callback(true);
    return;
  }
  auto& service = engine::RewardedAdService::Current();
  if (service.IsReady(kAdUnitId)) {
    // A request made while another is waiting ends both with false and shows nothing new; the slot
    // is then free for the next request.
    if (_callback) {
      engine::Debug::LogError("ADS NOT FINISH");
      Answer(false);
      if (callback) callback(false);
      return;
    }
    engine::Debug::Log("@@ ShowRewardedAd");
    // Stored before Show, so events raised during that call find it. An empty callback becomes a
    // function that does nothing, which keeps IsPending true while the advert runs.
    _callback = callback ? std::move(callback) : [](bool) {};
    service.Show(kAdUnitId);
    return;
  }
  engine::Debug::LogError("ADS NOT READY");
  // The caller is not kept waiting for this load; it hears false now and may ask again later.
  LoadRewardedAd();
  if (callback) callback(false);
}

void AdsManager::ShowTest() {
  engine::RewardedAdService::Current().ShowDiagnostics();
}

void AdsManager::OnDestroy() {
  // The handlers hold a bare this, so they must be detached before the object goes away.
  Unsubscribe(true);
  MonoSingletonWithCreateDontDestory<AdsManager>::OnDestroy();
}
