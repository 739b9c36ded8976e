#pragma once
#include <map>
#include <string>

#include "engine/core/Random.h"
#include "engine/services/RewardedAds.h"

namespace engine {

// Stands in for a rewarded-advert network on the desktop. Its clock is the engine's unscaled time (an
// advert plays on while the game is paused). What it reports, in order:
// - Initialize: Initialized after `initializeSeconds`.
// - Load: after `loadSeconds`, Loaded with probability `fillRate`, else LoadFailed (code 204, no
//   fill). Before initialisation: LoadFailed (code -1). A load while one is under way is ignored; a load
//   of a unit that is ready reports Loaded again.
// - Show of a ready unit: Displayed and RevenuePaid at once; after `showSeconds` RewardReceived, then
//   Hidden. CloseEarly before that: Hidden without a reward. Show of a unit that is not ready, or while
//   another advert shows: DisplayFailed. A shown advert is used up: load the next one.
// The window build draws a placeholder while IsShowing.
class SimulatedRewardedAds final : public RewardedAdProvider {
 public:
  struct Config {
    float fillRate = 1.0f;  // 0..1
    float initializeSeconds = 0.5f;
    float loadSeconds = 1.0f;
    float showSeconds = 5.0f;
    double revenue = 0.01;
    std::string rewardLabel = "reward";
    int rewardAmount = 1;
    uint32_t seed = 1;
  };

  SimulatedRewardedAds();
  explicit SimulatedRewardedAds(Config config);
  ~SimulatedRewardedAds() override;

  const Config& config() const { return config_; }
  // Takes effect for loads that finish from now on.
  void SetConfig(const Config& config) { config_ = config; }

  std::string Name() const override { return "simulated rewarded adverts"; }
  void Initialize() override;
  void Load(const std::string& adUnitId) override;
  bool IsReady(const std::string& adUnitId) const override;
  void Show(const std::string& adUnitId) override;
  void ShowDiagnostics() override;

  bool IsShowing() const { return !showing_.empty(); }
  // Seconds until the showing advert grants its reward (0 when none shows).
  float SecondsLeft() const;
  // The player closes the showing advert before its end.
  void CloseEarly();

 private:
  enum class UnitState { Empty, Loading, Ready };
  struct Unit {
    UnitState state = UnitState::Empty;
    double due = 0.0;  // end of the load under way
  };

  void Tick();
  AdInfo InfoFor(const std::string& adUnitId) const;
  RewardedAdEvent Event(RewardedAdEventType type, const std::string& adUnitId) const;

  Config config_;
  RandomGenerator random_;
  std::map<std::string, Unit> units_;
  std::string showing_;  // the unit whose advert shows, or empty
  double showEnds_ = 0.0;
  double now_ = 0.0;
  double initializedAt_ = -1.0;  // when initialisation completes; < 0 before Initialize
  bool initialized_ = false;
  LoopSystemId system_ = 0;
};

}  // namespace engine
