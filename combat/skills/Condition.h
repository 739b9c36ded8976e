#pragma once
#include <optional>

#include "combat/StatData.h"
#include "engine/core/Cancellation.h"
#include "engine/task/Task.h"
#include "framework/Enums.h"

// One comparison of a current value with a threshold. The compare bits are Greater 1, Equal 2 and
// Lower 4; the condition holds when any of its bits holds.
class Condition {
 public:
  Condition(::ConditionType conditionType, CompareType compareType, float value)
      : ConditionType(conditionType), _value(value), _compareType(compareType) {}
  virtual ~Condition() = default;

  bool IsAvailable() const;
  // Squares a Dist threshold; the current value back to 0.
  virtual void Init();
  // The threshold becomes statData applied to value (the row's own threshold), then Init.
  virtual void AddStat(float value, const StatData& statData);
  void Add(::ConditionType conditionType, float value);
  void Set(float value) { _curVal = value; }
  void Set(::ConditionType conditionType, float value);
  virtual void Reset() { _curVal = 0.0f; }
  float Get() const { return _curVal; }
  float Threshold() const { return _value; }
  virtual void Dispose() {}

  // Marks the condition as not measurable now (a distance without a target): it fails until its
  // value is measured again.
  void SetUnmet(bool unmet) { _unmet = unmet; }

  const ::ConditionType ConditionType;

 protected:
  float _value;
  float _curVal = 0.0f;

 private:
  CompareType _compareType;
  bool _unmet = false;
};

// A condition whose current value is a running clock: seconds since the last reset, counted up to
// the threshold once per frame in scaled time. Ready from the start.
class CoolTime : public Condition {
 public:
  using Condition::Condition;
  ~CoolTime() override;

  void Init() override;
  void Reset() override;
  void Dispose() override;

 private:
  void Stop();
  engine::Task<> CoolTimeAsync(engine::CancellationToken token);

  std::optional<engine::CancellationTokenSource> _cts;
};
