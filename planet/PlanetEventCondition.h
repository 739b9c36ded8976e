#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Cancellation.h"
#include "engine/core/Object.h"
#include "engine/di/IInjectable.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/task/Task.h"
#include "framework/Enums.h"

class UnitManager;
namespace Tamborel::Table {
class TablePlanetEventConditionData;
}  // namespace Tamborel::Table

// One condition of a planet event: it accumulates the inputs of its kind and tells the event (through
// OnActiveCommand) when an input made it true. The target is drawn once, from min to max inclusive,
// when the condition is built. Kinds that read the battle (squad power and size, timers) receive the
// unit manager when the planet's scope injects them.
class BasePlanetEventCondition : public engine::IInjectable {
 public:
  explicit BasePlanetEventCondition(const Tamborel::Table::TablePlanetEventConditionData& data,
                                    PlanetEventConditionType type = PlanetEventConditionType::None);
  ~BasePlanetEventCondition() override = default;
  BasePlanetEventCondition(const BasePlanetEventCondition&) = delete;
  BasePlanetEventCondition& operator=(const BasePlanetEventCondition&) = delete;

  // Nothing to receive for the plain kinds.
  void Inject(engine::IObjectResolver& /*container*/) override {}

  // Adds the value and fires OnActiveCommand when the condition now holds.
  virtual void AddCondition(const std::string& key, float value);
  // Starts again from zero; false when the condition refuses the start (a time window in its pause).
  virtual bool ResetCondition();
  virtual bool IsAvailable() const;
  virtual void Dispose();

  PlanetEventConditionType ConditionType() const { return _conditionType; }
  engine::ReactiveCommand<>& OnActiveCommand() { return _onActiveCommand; }
  float CheckValue() const { return _checkValue; }
  float TargetValue() const { return _targetValue; }

 protected:
  void Fire();

  const Tamborel::Table::TablePlanetEventConditionData& _planetEventConditionData;
  float _checkValue = 0.0f;
  float _targetValue = 0.0f;

 private:
  PlanetEventConditionType _conditionType;
  engine::ReactiveCommand<> _onActiveCommand;
};

// Kills of the listed keys (of any unit or building without targets). With min 0 it holds while at
// most max kills were counted, so it holds before the first kill.
class KillPlanetEventCondition : public BasePlanetEventCondition {
 public:
  explicit KillPlanetEventCondition(const Tamborel::Table::TablePlanetEventConditionData& data)
      : BasePlanetEventCondition(data, PlanetEventConditionType::Kill) {}
  void AddCondition(const std::string& key, float value) override;
  bool IsAvailable() const override;
};

// Pick-ups of the listed items, by count.
class ItemPlanetEventCondition : public BasePlanetEventCondition {
 public:
  explicit ItemPlanetEventCondition(const Tamborel::Table::TablePlanetEventConditionData& data)
      : BasePlanetEventCondition(data, PlanetEventConditionType::Item) {}
  void AddCondition(const std::string& key, float value) override;
  bool IsAvailable() const override;
};

// Distance walked with the joystick.
class StepPlanetEventCondition : public BasePlanetEventCondition {
 public:
  explicit StepPlanetEventCondition(const Tamborel::Table::TablePlanetEventConditionData& data)
      : BasePlanetEventCondition(data, PlanetEventConditionType::Step) {}
};

// The squad's power within [min, max).
class PowerPlanetEventCondition : public BasePlanetEventCondition {
 public:
  explicit PowerPlanetEventCondition(const Tamborel::Table::TablePlanetEventConditionData& data)
      : BasePlanetEventCondition(data, PlanetEventConditionType::Power) {}
  void Inject(engine::IObjectResolver& container) override;
  bool IsAvailable() const override;

 private:
  engine::Ref<UnitManager> _unitManager;
};

// The squad's size within [min, max]; the inputs are counted but the test reads the squad itself.
class UnitPlanetEventCondition : public BasePlanetEventCondition {
 public:
  explicit UnitPlanetEventCondition(const Tamborel::Table::TablePlanetEventConditionData& data)
      : BasePlanetEventCondition(data, PlanetEventConditionType::Unit) {}
  void Inject(engine::IObjectResolver& container) override;
  using BasePlanetEventCondition::AddCondition;
  // Sets the value instead of adding it, then tests.
  void AddCondition(float value);
  bool IsAvailable() const override;

 private:
  engine::Ref<UnitManager> _unitManager;
};

// Fires once after its target of unpaused game time, counted from its injection or its last reset,
// and holds until it is reset.
class TimePlanetEventCondition : public BasePlanetEventCondition {
 public:
  explicit TimePlanetEventCondition(const Tamborel::Table::TablePlanetEventConditionData& data,
                                    PlanetEventConditionType type = PlanetEventConditionType::Time)
      : BasePlanetEventCondition(data, type) {}
  // A timer still running stops with its condition.
  ~TimePlanetEventCondition() override;

  // Takes the unit manager and starts the timer.
  void Inject(engine::IObjectResolver& container) override;
  bool ResetCondition() override;
  void Dispose() override;

  bool TimerRunning() const { return _cts.has_value(); }

 protected:
  void StartTimer();
  // Cancels and drops the running timer.
  void StopTimer();
  virtual engine::Task<> TimerAsync(engine::CancellationToken token);
  // The time loop itself; true when it reached the target, false when it was cancelled.
  engine::Task<bool> CountAsync(engine::CancellationToken token);

  engine::Ref<UnitManager> _unitManager;
  std::optional<engine::CancellationTokenSource> _cts;
  // Cancelled with the condition: what outlives a reset (a window's pause) still ends with it.
  engine::CancellationTokenSource _life;
};

// A window of its target seconds that opens on the first watched input and holds while open, then a
// pause of the same length in which the event drops the inputs it watches.
class LimitTimePlanetEventCondition : public TimePlanetEventCondition {
 public:
  explicit LimitTimePlanetEventCondition(const Tamborel::Table::TablePlanetEventConditionData& data)
      : TimePlanetEventCondition(data, PlanetEventConditionType::LimitTime) {}

  // Takes the unit manager only: the window waits for the first input.
  void Inject(engine::IObjectResolver& container) override;
  // Closes a running window; opens a new one unless the window or its pause is still running, and
  // then answers false.
  bool ResetCondition() override;
  bool IsAvailable() const override { return TimerRunning(); }

  bool TimeCheck() const { return _timeCheck; }

 protected:
  engine::Task<> TimerAsync(engine::CancellationToken token) override;

 private:
  bool _timeCheck = false;
};

// The condition of the row's kind; a plain one (kind None) for any other value.
std::unique_ptr<BasePlanetEventCondition> CreatePlanetEventCondition(
    const Tamborel::Table::TablePlanetEventConditionData& data);
