/*
 * Imitates an advert network with nothing but a clock and a random generator. Initialize, Load and
 * Show either report at once or note the time at which something falls due; Tick, run by the
 * engine loop in the Update phase, advances the clock and turns due times into events. Events
 * leave through the base class's Emit, and a unit moves from Empty through Loading to Ready and
 * back to Empty when it is shown.
 */
#include "engine/services/SimulatedRewardedAds.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
constexpr int kTickOrder = -60;  // just before the service delivers what it emits
constexpr int kNoFill = 204;
constexpr int kNotReady = -1;
}  // namespace

SimulatedRewardedAds::SimulatedRewardedAds() : SimulatedRewardedAds(Config{}) {}

// config_ is declared before random_, so the seed is read from the config already moved in. A seed
// given later through SetConfig does not restart the generator.
SimulatedRewardedAds::SimulatedRewardedAds(Config config)
    : config_(std::move(config)), random_(config_.seed) {
  // The loop keeps a bare `this`, so the destructor has to remove the system again.
  system_ = Engine::Current().Loop().AddSystem(LoopPhase::Update, kTickOrder, [this] { Tick(); });
}

SimulatedRewardedAds::~SimulatedRewardedAds() {
  Engine::Current().Loop().RemoveSystem(system_);
}

AdInfo SimulatedRewardedAds::InfoFor(const std::string& adUnitId) const {
  AdInfo info;
  info.adUnitId = adUnitId;
  info.networkName = "Simulated";
  info.revenue = config_.revenue;
  return info;
}

RewardedAdEvent SimulatedRewardedAds::Event(RewardedAdEventType type, const std::string& adUnitId) const {
  RewardedAdEvent event;
  event.type = type;
  event.info = InfoFor(adUnitId);
  return event;
}

void SimulatedRewardedAds::Initialize() {
  // A time of zero or more means Initialize was called before; a repeated call does not restart
  // the wait.
  if (initializedAt_ >= 0.0) return;
  initializedAt_ = now_ + std::max(0.0f, config_.initializeSeconds);
}

void SimulatedRewardedAds::Load(const std::string& adUnitId) {
  if (!initialized_) {
    RewardedAdEvent failed = Event(RewardedAdEventType::LoadFailed, adUnitId);
    failed.error = {kNotReady, "simulated adverts are not initialised"};
    Emit(std::move(failed));
    return;
  }
  // The first load of a unit creates its record here, in the Empty state.
  Unit& unit = units_[adUnitId];
  if (unit.state == UnitState::Loading) return;
  if (unit.state == UnitState::Ready) {
    Emit(Event(RewardedAdEventType::Loaded, adUnitId));
    return;
  }
  unit.state = UnitState::Loading;
  // The end of the load is fixed now: started at 10 with a loadSeconds of 1, it is due at 11 even
  // if the config changes meanwhile. The fill rate, in contrast, is read when the load ends.
  unit.due = now_ + std::max(0.0f, config_.loadSeconds);
}

bool SimulatedRewardedAds::IsReady(const std::string& adUnitId) const {
  const auto it = units_.find(adUnitId);
  return it != units_.end() && it->second.state == UnitState::Ready;
}

void SimulatedRewardedAds::Show(const std::string& adUnitId) {
  if (!IsReady(adUnitId) || IsShowing()) {
    RewardedAdEvent failed = Event(RewardedAdEventType::DisplayFailed, adUnitId);
    failed.error = {kNotReady,
                    IsShowing() ? "another simulated advert is showing" : "no simulated advert is loaded"};
    Emit(std::move(failed));
    return;
  }
  // Used up as the show starts, so the next advert for the same unit can already load while this
  // one plays.
  units_[adUnitId].state = UnitState::Empty;
  showing_ = adUnitId;
  showEnds_ = now_ + std::max(0.0f, config_.showSeconds);
  Debug::Log("Simulated rewarded advert: showing a placeholder (no real advert)");
  Emit(Event(RewardedAdEventType::Displayed, adUnitId));
  Emit(Event(RewardedAdEventType::RevenuePaid, adUnitId));
}

void SimulatedRewardedAds::ShowDiagnostics() {
  Debug::Log("Simulated rewarded adverts: fill rate " + std::to_string(config_.fillRate) + ", " +
             std::to_string(units_.size()) + " unit(s)" + (initialized_ ? "" : ", not initialised"));
}

float SimulatedRewardedAds::SecondsLeft() const {
  return IsShowing() ? static_cast<float>(std::max(0.0, showEnds_ - now_)) : 0.0f;
}

void SimulatedRewardedAds::CloseEarly() {
  if (!IsShowing()) return;
  // Cleared before the event goes out: IsShowing is false from here on, and Tick can no longer
  // grant the reward.
  const std::string unit = std::exchange(showing_, std::string());
  Emit(Event(RewardedAdEventType::Hidden, unit));
}

void SimulatedRewardedAds::Tick() {
  now_ += Time::unscaledDeltaTime();
  if (!initialized_ && initializedAt_ >= 0.0 && now_ >= initializedAt_) {
    initialized_ = true;
    Emit(Event(RewardedAdEventType::Initialized, {}));
  }
  for (auto& [id, unit] : units_) {
    if (unit.state != UnitState::Loading || now_ < unit.due) continue;
    // A random number is drawn just for rates between 0 and 1. At a rate of 0.25 a draw of 0.1
    // fills and a draw of 0.6 does not. Units due in the same tick draw in the order of their ids,
    // since the map is sorted.
    const bool filled =
        config_.fillRate >= 1.0f || (config_.fillRate > 0.0f && random_.value() < config_.fillRate);
    if (filled) {
      unit.state = UnitState::Ready;
      Emit(Event(RewardedAdEventType::Loaded, id));
    } else {
      unit.state = UnitState::Empty;
      RewardedAdEvent failed = Event(RewardedAdEventType::LoadFailed, id);
      failed.error = {kNoFill, "no fill (simulated)"};
      Emit(std::move(failed));
    }
  }
  if (IsShowing() && now_ >= showEnds_) {
    const std::string unit = std::exchange(showing_, std::string());
    // The reward comes before the close, so that a watched advert is answered as watched.
    RewardedAdEvent reward = Event(RewardedAdEventType::RewardReceived, unit);
    reward.reward = {config_.rewardLabel, config_.rewardAmount};
    Emit(std::move(reward));
    Emit(Event(RewardedAdEventType::Hidden, unit));
  }
}

}  // namespace engine
