/*
 * Decides when a planet event may fire: each condition gathers inputs or time in _checkValue,
 * compares it or a live value of the battle with its row, and signals through Fire. The event
 * listening to that signal runs inside Fire and may reset the condition before the call returns,
 * so the timer code checks afterwards whether its source is still the current one. Timed
 * conditions count in coroutines, with _cts for the current count and _life for the condition's
 * whole life. LimitTime builds on the same counter but adds a pause, during which its
 * ResetCondition answers false.
 */
#include "planet/PlanetEventCondition.h"

#include <algorithm>
#include <utility>

#include "actors/IActorFactory.h"
#include "actors/UnitManager.h"
#include "app/Util.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/di/IObjectResolver.h"
#include "engine/task/Tasks.h"
#include "framework/Util.h"
#include "tables/TablePlanetEventConditionData.h"

namespace {

// Sums of floats are compared as whole numbers, so 2.9999 counts as 3.
int Whole(float value) {
  return Tamborel::Util::ToIntRound(value);
}

bool Lists(const std::vector<std::string>& keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

// The target is drawn once and survives every reset; only a new condition draws again. A row of 10
// to 20 may give 13.7, while a reversed 20 to 10 gives 20.
BasePlanetEventCondition::BasePlanetEventCondition(const Tamborel::Table::TablePlanetEventConditionData& data,
                                                   PlanetEventConditionType type)
    : _planetEventConditionData(data), _conditionType(type) {
  // Equal ends leave nothing to draw, and drawing would move every later draw of the battle.
  _targetValue = data.min() < data.max() ? engine::Random::Range(data.min(), data.max()) : data.min();
}

// Fires at each input while the condition holds, not just at the crossing: with target 3 and
// inputs of 1, the third fires and so does a fourth if no reset came between. That lets an And
// group be checked again.
void BasePlanetEventCondition::AddCondition(const std::string& /*key*/, float value) {
  _checkValue += value;
  if (IsAvailable()) Fire();
}

// True tells PlanetEvent that the input which caused the reset may be counted.
bool BasePlanetEventCondition::ResetCondition() {
  _checkValue = 0.0f;
  return true;
}

bool BasePlanetEventCondition::IsAvailable() const {
  return _checkValue >= _targetValue;
}

void BasePlanetEventCondition::Dispose() {
  _onActiveCommand.Dispose();
}

// After Dispose a late firing is dropped here.
void BasePlanetEventCondition::Fire() {
  if (!_onActiveCommand.IsDisposed()) _onActiveCommand.Execute();
}

void KillPlanetEventCondition::AddCondition(const std::string& key, float value) {
  // A row without targets counts every kill; with targets, only the listed keys count.
  if (_planetEventConditionData.HasTarget() && !Lists(_planetEventConditionData.targetKeys(), key)) return;
  BasePlanetEventCondition::AddCondition(key, value);
}

// A min of 0 turns the test into an upper limit: 0 to 5 holds from the start and fails at the
// sixth kill. Otherwise the drawn target is a lower limit: 3 to 8 with a draw of 5.4 needs five
// kills. With max 0, min itself is that limit.
bool KillPlanetEventCondition::IsAvailable() const {
  const auto& data = _planetEventConditionData;
  if (data.min() == 0.0f) return Whole(_checkValue) <= Whole(data.max());
  if (data.max() != 0.0f) return Whole(_checkValue) >= Whole(_targetValue);
  return Whole(_checkValue) >= Whole(data.min());
}

void ItemPlanetEventCondition::AddCondition(const std::string& key, float value) {
  // Unlike for kills, an empty target list lets no key through.
  if (!Lists(_planetEventConditionData.targetKeys(), key)) return;
  BasePlanetEventCondition::AddCondition(key, value);
}

bool ItemPlanetEventCondition::IsAvailable() const {
  return Whole(_checkValue) >= Whole(_targetValue);
}

void PowerPlanetEventCondition::Inject(engine::IObjectResolver& container) {
  _unitManager = container.TryResolve<UnitManager>();
}

// Reads the live power, so a reset does not change the answer. The upper end is excluded: 100 to
// 200 holds at 100 and fails at 200. Without a unit manager the power counts as 0.
bool PowerPlanetEventCondition::IsAvailable() const {
  const float power = static_cast<float>(_unitManager ? _unitManager->PlayerPower().Value() : 0);
  return _planetEventConditionData.min() <= power && power < _planetEventConditionData.max();
}

void UnitPlanetEventCondition::Inject(engine::IObjectResolver& container) {
  _unitManager = container.TryResolve<UnitManager>();
}

void UnitPlanetEventCondition::AddCondition(float value) {
  _checkValue = value;
  if (IsAvailable()) Fire();
}

// Counts the squad's views at the moment of asking and ignores _checkValue. Both ends are
// included, so 2 to 4 still holds at four.
bool UnitPlanetEventCondition::IsAvailable() const {
  const UnitManager* unitManager = _unitManager.get();
  const float size = static_cast<float>(
      unitManager && unitManager->PlayerFactory ? unitManager->PlayerFactory->ActorViews().Count() : 0);
  return _planetEventConditionData.min() <= size && size <= _planetEventConditionData.max();
}

TimePlanetEventCondition::~TimePlanetEventCondition() {
  // With _life already cancelled, a LimitTime run released by StopTimer finds its pause cancelled
  // as well and ends instead of waiting again.
  _life.Cancel();
  StopTimer();
}

void TimePlanetEventCondition::Inject(engine::IObjectResolver& container) {
  _unitManager = container.TryResolve<UnitManager>();
  StartTimer();
}

bool TimePlanetEventCondition::ResetCondition() {
  _checkValue = 0.0f;
  StartTimer();
  return true;
}

void TimePlanetEventCondition::Dispose() {
  StopTimer();
  BasePlanetEventCondition::Dispose();
}

void TimePlanetEventCondition::StartTimer() {
  // Two counts alive at once would both add to _checkValue and reach the target too early.
  StopTimer();
  _cts.emplace();
  TimerAsync(_cts->Token()).Forget();
}

void TimePlanetEventCondition::StopTimer() {
  // Taken out first: the cancelled routine resumes inside Cancel and must find no timer left.
  std::optional<engine::CancellationTokenSource> cts = std::exchange(_cts, std::nullopt);
  if (!cts) return;
  cts->Cancel();
  cts->Dispose();
}

engine::Task<bool> TimePlanetEventCondition::CountAsync(engine::CancellationToken token) {
  // A target of 0 s still waits one frame: firing at once would let an event that fires and resets
  // it restart the timer inside its own start, without end.
  bool waited = false;
  // With target 1 and frames of 0.25 s, four passes add up to 1.0 and the count ends after the
  // fourth frame wait. Frames in which the unit manager is paused add nothing.
  while (!token.IsCancellationRequested() && (_checkValue < _targetValue || !waited)) {
    const UnitManager* unitManager = _unitManager.get();
    if (!(unitManager && unitManager->IsPause())) _checkValue += engine::Time::deltaTime();
    if (!co_await engine::NextFrame(token).SuppressCancellationThrow()) co_return false;
    waited = true;
  }
  co_return !token.IsCancellationRequested();
}

engine::Task<> TimePlanetEventCondition::TimerAsync(engine::CancellationToken token) {
  if (!co_await CountAsync(token)) co_return;
  Fire();
  // Firing may have reset the condition, which started a timer of its own: that one stays.
  if (_cts && _cts->Token() == token) StopTimer();
}

// Starts no timer, unlike the Time condition: a window opens only through ResetCondition.
void LimitTimePlanetEventCondition::Inject(engine::IObjectResolver& container) {
  _unitManager = container.TryResolve<UnitManager>();
}

bool LimitTimePlanetEventCondition::ResetCondition() {
  _checkValue = 0.0f;
  // Stopped before _timeCheck is read: the cancelled run moves on to its pause with the flag still
  // set, so this reset answers false and opens no new window.
  StopTimer();
  // The input that opens a window counts in it.
  const bool idle = !_timeCheck;
  if (idle) StartTimer();
  return idle;
}

// One run is a window followed by a pause built from the same target: with 10, it counts up to 10
// s, fires, waits for GetDelay(10) and clears _timeCheck. Until then no reset can start another
// run.
engine::Task<> LimitTimePlanetEventCondition::TimerAsync(engine::CancellationToken token) {
  _timeCheck = true;
  if (co_await CountAsync(token)) {
    // Fired while the window still counts as open.
    Fire();
    // A reset during Fire has already emptied _cts, and then nothing is left to stop.
    if (_cts && _cts->Token() == token) StopTimer();
  }
  // The pause runs whether the window ended by time or by a reset; only the condition's end stops it.
  if (!co_await engine::Delay(Util::GetDelay(_targetValue), _life.Token()).SuppressCancellationThrow())
    co_return;
  _timeCheck = false;
}

// Any other kind gets the plain condition instead of null, so PlanetEvent can store and use the
// result unchecked.
std::unique_ptr<BasePlanetEventCondition> CreatePlanetEventCondition(
    const Tamborel::Table::TablePlanetEventConditionData& data) {
  switch (data.conditionType()) {
    case PlanetEventConditionType::Kill:
      return std::make_unique<KillPlanetEventCondition>(data);
    case PlanetEventConditionType::Item:
      return std::make_unique<ItemPlanetEventCondition>(data);
    case PlanetEventConditionType::Time:
      return std::make_unique<TimePlanetEventCondition>(data);
    case PlanetEventConditionType::Step:
      return std::make_unique<StepPlanetEventCondition>(data);
    case PlanetEventConditionType::Power:
      return std::make_unique<PowerPlanetEventCondition>(data);
    case PlanetEventConditionType::LimitTime:
      return std::make_unique<LimitTimePlanetEventCondition>(data);
    case PlanetEventConditionType::Unit:
      return std::make_unique<UnitPlanetEventCondition>(data);
    default:
      return std::make_unique<BasePlanetEventCondition>(data);
  }
}
