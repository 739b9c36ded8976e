#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/di/IInjectable.h"
#include "engine/services/RewardedAds.h"
#include "framework/Singletons.h"

// The one gateway to rewarded adverts: keeps one advert loaded for the game's advert unit, shows it on
// request and answers each request exactly once, true when the reward was earned.
class AdsManager : public Tamborel::MonoSingletonWithCreateDontDestory<AdsManager>,
                   public engine::IInjectable {
 public:
  static constexpr const char* kAdUnitId = "3f9a1c2b7d4e6a80";

  void Initialize();
  void Inject(engine::IObjectResolver& resolver) override;
  // Whether the special monthly card lets adverts count as watched (filled from the shop records).
  void SetSpecialCardCheck(std::function<bool()> check) { _isSpecialCard = std::move(check); }

  void InitializeRewardedAds();
  void LoadRewardedAd();
  void ShowRewardedAd(std::function<void(bool)> callback);
  void ShowTest();
  // Gives up on the advert being shown: its request is answered false now, and a reward that arrives
  // later counts for nothing. For callers that stop waiting (the purchase routing's time limit).
  void CancelPending() { Answer(false); }

  int RetryAttempt() const { return _retryAttempt; }
  bool IsPending() const { return static_cast<bool>(_callback); }
  // Seconds until the next load retry, as the back-off gives it for `attempt` failures in a row.
  static float RetryDelaySeconds(int attempt);

 protected:
  void OnDestroy() override;

 private:
  void Answer(bool result);
  void Subscribe(engine::RewardedAdEventType type, std::function<void(const engine::RewardedAdEvent&)> fn);
  void Unsubscribe(bool includingInitialized);

  int _retryAttempt = 0;
  std::function<void(bool)> _callback;
  std::function<bool()> _isSpecialCard;
  std::vector<engine::RewardedAdSubscription> _subscriptions;
  std::optional<engine::RewardedAdSubscription> _initSubscription;
};
