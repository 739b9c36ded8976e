/*
 * Gives each cast kind its timing around the shared action step. The timed kinds take a token from
 * RestartTimer, wait on it, and check after the wait whether it still counts, since a cancelled
 * wait returns normally instead of throwing. A newer cast replaces the held timer, which ends the
 * older routine.
 */
#include "combat/skills/CastKinds.h"

#include "app/TimeManager.h"
#include "app/Util.h"
#include "combat/effects/EffectFactory.h"
#include "engine/task/Tasks.h"

engine::Task<bool> InstantSkill::RunBody(CastContextPtr cast) {
  co_await ExecuteAction(cast);
  co_return true;
}

engine::CancellationToken TimedSkill::RestartTimer() {
  StopTimer();
  _cts = TimeManager::GetCancellationTokenSource();
  return _cts->Token();
}

void TimedSkill::StopTimer() {
  if (!_cts) return;
  // Forgotten before the cancel: the waits that resume inside it find no timer held.
  engine::CancellationTokenSource cts = *_cts;
  _cts.reset();
  TimeManager::StopTimer(cts);
}

// Comparing tokens tells an old cast from the new one that replaced its timer.
bool TimedSkill::IsCurrent(const engine::CancellationToken& token) const {
  return _cts && _cts->Token() == token && !token.IsCancellationRequested();
}

void TimedSkill::Dispose() {
  // AoeSkill does not override CancelSkill, so cancelling leaves its area running; the StopTimer
  // here is what ends it on disposal.
  BaseSkill::Dispose();
  StopTimer();
}

void CastingSkill::CancelSkill() {
  BaseSkill::CancelSkill();
  StopTimer();
}

engine::Task<bool> CastingSkill::RunBody(CastContextPtr cast) {
  const auto self = shared_from_this();
  const engine::CancellationToken token = RestartTimer();
  co_await engine::Delay(Util::GetDelay(cast->Duration), token).SuppressCancellationThrow();
  if (!IsCurrent(token)) co_return false;
  // The timer is let go before the action step, so a cancel arriving during that step no longer
  // changes the result.
  StopTimer();
  co_await ExecuteAction(cast);
  co_return true;
}

void ChannelingSkill::CancelSkill() {
  BaseSkill::CancelSkill();
  StopTimer();
}

engine::Task<bool> ChannelingSkill::RunBody(CastContextPtr cast) {
  const auto self = shared_from_this();
  const engine::CancellationToken token = RestartTimer();
  co_await ChannelingAsync(cast, token);
  // The timer is still held after a full run, so this is true unless a cancel or a newer cast cut
  // the channel short.
  co_return IsCurrent(token);
}

engine::Task<> ChannelingSkill::ChannelingAsync(CastContextPtr cast, engine::CancellationToken token) {
  _timer = 0.0f;
  const int delay = Util::GetDelay(cast->Interval);
  // With duration 3 and interval 1 the steps fire at timer 1, 2 and 3, and then 3 < 3 ends the
  // loop.
  while (!token.IsCancellationRequested() && _timer < cast->Duration) {
    co_await engine::Delay(delay, token).SuppressCancellationThrow();
    _timer += cast->Interval;
    if (token.IsCancellationRequested()) break;
    co_await ExecuteAction(cast);
  }
}

engine::Task<bool> AoeSkill::RunBody(CastContextPtr cast) {
  const auto self = shared_from_this();
  // Cleared before the first wait, so the skill can be cast again while the area still ticks.
  SetPlaying(false);
  const engine::CancellationToken token = RestartTimer();
  co_await AoeAsync(cast, token);
  co_return true;
}

engine::Task<> AoeSkill::AoeAsync(CastContextPtr cast, engine::CancellationToken token) {
  _timer = 0.0f;
  _duration = cast->Duration;
  const int delay = Util::GetDelay(cast->Interval);
  while (IsCurrent(token) && _timer <= cast->Duration) {
    co_await engine::Delay(delay, token).SuppressCancellationThrow();
    if (!IsCurrent(token)) break;
    // Not awaited, so a slow action step does not delay the next tick and ticks may overlap.
    ExecuteAction(cast).Forget();
    _timer += cast->Interval;
  }
}

void AoeSkill::StartEffect(const CastContext& cast) {
  if (StartEffectData()) {
    EffectFactory::CreateEffect(*StartEffectData(), engine::Vector3{cast.Origin.x, cast.Origin.y, 0.0f});
  }
}

void AoeSkill::ExecuteEffect(const CastContext& /*cast*/, engine::Vector2 pos) {
  if (ExecuteEffectData())
    EffectFactory::CreateEffect(*ExecuteEffectData(), engine::Vector3{pos.x, pos.y, 0.0f});
}

void AoeSkill::AutoDispose() {
  AutoDisposeAsync().Forget();
}

engine::Task<> AoeSkill::AutoDisposeAsync() {
  // Keeps the skill alive until the area has run its time or lost its timer; with no timer held,
  // disposal follows at once.
  const auto self = shared_from_this();
  while (HoldsTimer() && _timer < _duration) co_await engine::NextFrame();
  Dispose();
}
