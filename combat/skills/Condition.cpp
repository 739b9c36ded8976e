/*
 * Compares a measured value with a threshold, and for cool-times drives that value with a
 * per-frame clock that a reset restarts.
 */
#include "combat/skills/Condition.h"

#include "app/TimeManager.h"
#include "engine/core/Time.h"
#include "engine/task/Tasks.h"

bool Condition::IsAvailable() const {
  if (_unmet) return false;
  // Bits 3 mean Greater or Equal: at threshold 5, a current value of 5 fails the first test and
  // passes the second.
  const int bits = static_cast<int>(_compareType);
  if ((bits & static_cast<int>(CompareType::Greater)) != 0 && _curVal > _value) return true;
  if ((bits & static_cast<int>(CompareType::Equal)) != 0 && _curVal == _value) return true;
  if ((bits & static_cast<int>(CompareType::Lower)) != 0 && _curVal < _value) return true;
  return false;
}

void Condition::Init() {
  // Squares whatever is held, so a second Init would turn 3 into 9 and then 81; AddStat assigns a
  // plain threshold first.
  if (ConditionType == ::ConditionType::Dist) _value = _value * _value;
  _curVal = 0.0f;
  _unmet = false;
}

void Condition::AddStat(float value, const StatData& statData) {
  _value = statData.Execute(value);
  Init();
}

void Condition::Add(::ConditionType conditionType, float value) {
  if (conditionType == ConditionType) _curVal += value;
}

void Condition::Set(::ConditionType conditionType, float value) {
  if (conditionType == ConditionType) _curVal = value;
}

CoolTime::~CoolTime() {
  Stop();
}

void CoolTime::Stop() {
  if (!_cts) return;
  engine::CancellationTokenSource cts = *_cts;
  _cts.reset();
  TimeManager::StopTimer(cts);
}

void CoolTime::Init() {
  Stop();
  _curVal = _value;
}

void CoolTime::Reset() {
  _curVal = 0.0f;
  // Two clocks running together would both add to the value and count double.
  Stop();
  _cts = TimeManager::GetCancellationTokenSource();
  CoolTimeAsync(_cts->Token()).Forget();
}

void CoolTime::Dispose() {
  Stop();
}

engine::Task<> CoolTime::CoolTimeAsync(engine::CancellationToken token) {
  // Bound to _cts, which every path that ends the cool-time (and its destructor) cancels.
  while (!token.IsCancellationRequested()) {
    if (!(_curVal < _value)) {
      // Trims the overshoot, say 1.2 to a threshold of 1, so an Equal comparison holds exactly.
      _curVal = _value;
      co_return;
    }
    _curVal += engine::Time::deltaTime();
    co_await engine::NextFrame(token).SuppressCancellationThrow();
  }
}
