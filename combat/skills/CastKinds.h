#pragma once
#include <optional>

#include "combat/skills/BaseSkill.h"
#include "engine/core/Cancellation.h"

// Fires the action step once, at once.
class InstantSkill : public BaseSkill {
 public:
  using BaseSkill::BaseSkill;

 protected:
  engine::Task<bool> RunBody(CastContextPtr cast) final;
  bool FiresAtOnce() const final { return true; }
};

// A skill that holds at most one timer; a new timed cast stops the previous one first.
class TimedSkill : public BaseSkill {
 public:
  using BaseSkill::BaseSkill;
  ~TimedSkill() override { StopTimer(); }
  void Dispose() override;

 protected:
  // Stops a held timer, takes a new one and answers its token.
  engine::CancellationToken RestartTimer();
  void StopTimer();
  bool HoldsTimer() const { return _cts.has_value(); }
  // True while the timer that `token` belongs to is the held one and not cancelled.
  bool IsCurrent(const engine::CancellationToken& token) const;

 private:
  std::optional<engine::CancellationTokenSource> _cts;
};

// Waits the cast duration, then fires once; a cancel or a newer cast during the wait ends it with
// false.
class CastingSkill : public TimedSkill {
 public:
  using TimedSkill::TimedSkill;
  // Ends the playing state, and stops the wait when one runs.
  void CancelSkill() override;

 protected:
  engine::Task<bool> RunBody(CastContextPtr cast) override;
};

// Fires every interval during the duration, each action step awaited before the next wait.
class ChannelingSkill : public TimedSkill {
 public:
  using TimedSkill::TimedSkill;
  void CancelSkill() override;

 protected:
  engine::Task<bool> RunBody(CastContextPtr cast) override;

 private:
  engine::Task<> ChannelingAsync(CastContextPtr cast, engine::CancellationToken token);
  float _timer = 0.0f;
};

// Leaves an area that fires every interval for the duration while the skill is free again.
class AoeSkill : public TimedSkill {
 public:
  using TimedSkill::TimedSkill;
  void AutoDispose() override;
  float Timer() const { return _timer; }

 protected:
  engine::Task<bool> RunBody(CastContextPtr cast) override;
  void StartEffect(const CastContext& cast) override;
  void ExecuteEffect(const CastContext& cast, engine::Vector2 pos) override;

 private:
  engine::Task<> AoeAsync(CastContextPtr cast, engine::CancellationToken token);
  engine::Task<> AutoDisposeAsync();
  float _timer = 0.0f;
  float _duration = 0.0f;
};
