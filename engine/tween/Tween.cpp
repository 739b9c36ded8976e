/*
 * Implements the tween handles and the bulk operations on tweens. A handle holds only a slot and a
 * serial; its methods look the TweenCore up through Core() on each call and quietly do nothing, or
 * return a neutral value, once the tween is gone. Setters return the handle so that calls can be
 * chained. Sequence methods place child tweens and callbacks on a parent's timeline, using its
 * duration as the end and lastStart as the point where Join attaches. The Tweens functions create
 * cores through the service or visit those that match an id or target.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/TweenService.h"
#include "engine/tween/Tweens.h"

namespace engine {

TweenCore* Tween::Core() const {
  // Serial 0 marks a handle that refers to no tween. The engine is checked first, so handles can
  // still be used when there is no current engine.
  if (serial_ == 0 || !Engine::HasCurrent()) return nullptr;
  TweenService* service = Engine::Current().FindService<TweenService>();
  return service ? service->Find(slot_, serial_) : nullptr;
}

bool Tween::IsActive() const {
  return Core() != nullptr;
}

bool Tween::IsPlaying() const {
  const TweenCore* c = Core();
  if (!c) return false;
  // A child is held by a pause anywhere above it, so its own flag alone does not answer the
  // question.
  for (const TweenCore* p = c; p; p = p->parent) {
    if (p->paused) return false;
  }
  return true;
}

float Tween::Duration(bool includeLoops) const {
  const TweenCore* c = Core();
  if (!c) return 0.0f;
  if (!includeLoops) return c->duration;
  // Endless loops report -1, so callers must test for it before doing arithmetic; 2 s with 3 loops
  // reports 6.
  return c->loops < 0 ? -1.0f : c->duration * static_cast<float>(c->loops);
}

float Tween::Elapsed() const {
  const TweenCore* c = Core();
  if (!c) return 0.0f;
  // Inside a sequence the time comes from lastLocal, with negative values reported as 0. Otherwise
  // finished loops are added: 2 loops of 1.5 s and a position of 0.5 give 3.5.
  if (c->parent) return std::max(c->lastLocal, 0.0f);
  return static_cast<float>(c->loopCounter) * c->duration + c->position;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenCore* c = Core()) c->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenCore* c = Core(); c && !c->started) {
    // Zero counts as one loop. Endless looping is refused inside a sequence and becomes 1, since
    // the parent's length is computed from the child's.
    c->loops = loops < 0 ? (c->parent ? 1 : -1) : std::max(loops, 1);
    c->loopType = type;
    if (c->parent) {
      // The sequence's timeline was laid out with the old length; keep it covering the tween.
      for (const TweenCore::Item& item : c->parent->items) {
        // A child starting at 1 s that lasts 2 s and loops 3 times needs 7 s. The max only ever
        // lengthens the parent; lowering the loop count later does not shorten it.
        if (item.child == c)
          c->parent->duration = std::max(c->parent->duration, item.start + c->duration * c->loops);
      }
    }
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Ignored inside a sequence, where the start time is set by the timeline, and once the delay has
  // run out. The comparison also turns NaN into 0.
  if (TweenCore* c = Core(); c && !c->parent && !c->delayDone) c->delay = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Tween& Tween::SetUpdate(bool independentUpdate) {
  if (TweenCore* c = Core()) c->unscaled = independentUpdate;
  return *this;
}

Tween& Tween::SetId(TweenId id) {
  // Goes through the service instead of writing the field, because the lookups by id below ask the
  // service's MayHaveId before they search.
  if (TweenCore* c = Core()) TweenService::Current().SetId(*c, std::move(id));
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  if (TweenCore* c = Core()) {
    c->target = const_cast<Object*>(target);
    // Kept apart from the reference so that a tween that never had a target differs from one whose
    // reference has become null.
    c->hasTarget = target != nullptr;
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  // There is one callback of each kind: setting another replaces the first, and an empty function
  // removes it.
  if (TweenCore* c = Core()) c->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (TweenCore* c = Core()) c->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (TweenCore* c = Core()) c->onKill = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  if (TweenCore* c = Core()) TweenService::Current().Kill(*c, complete);
}

void Tween::Pause() {
  if (TweenCore* c = Core()) c->paused = true;
}

void Tween::Play() {
  // Clears only this tween's own flag; a child of a paused sequence stays held.
  if (TweenCore* c = Core()) c->paused = false;
}

TaskCompletionSource<bool>::Awaiter Tween::AwaitCompletion(CancellationToken token) const {
  TweenCore* c = Core();
  // With no tween left to finish, the caller gets a wait on a source already settled with false.
  if (!c) {
    TaskCompletionSource<bool> gone;
    gone.SetResult(false);
    return gone.Wait(std::move(token));
  }
  // Created on the first await only; later awaiters of the same tween share it.
  if (!c->completion) c->completion.emplace();
  return c->completion->Wait(std::move(token));
}

namespace {
TweenCore* SequenceCore(TweenCore* core) {
  // A handle whose core is not a sequence is treated like a dead one, so the calls below leave it
  // alone.
  return core && core->isSequence ? core : nullptr;
}
}  // namespace

Sequence& Sequence::Append(Tween tween) {
  if (TweenCore* s = SequenceCore(Core())) {
    // The start is taken before the tween is added. On a 2 s sequence the new tween starts at 2,
    // and a Join after it starts at 2 as well.
    const float at = s->duration;
    s->lastStart = at;
    TweenService::Current().AddToSequence(*s, at, TweenService::CoreOf(tween), {});
  }
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (TweenCore* s = SequenceCore(Core())) {
    TweenService::Current().AddToSequence(*s, s->lastStart, TweenService::CoreOf(tween), {});
  }
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
  if (TweenCore* s = SequenceCore(Core())) {
    // Moves the point that Join uses, so a following Join starts with the inserted tween; a
    // negative time counts as 0 for it.
    s->lastStart = atSeconds > 0.0f ? atSeconds : 0.0f;
    TweenService::Current().AddToSequence(*s, atSeconds, TweenService::CoreOf(tween), {});
  }
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // Adds empty time without an item and leaves lastStart alone, so a Join after an interval still
  // lines up with the last placed tween.
  if (TweenCore* s = SequenceCore(Core()); s && !s->started && seconds > 0.0f) s->duration += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (TweenCore* s = SequenceCore(Core())) {
    // A callback does not move lastStart either, so Join still attaches to the tween before it.
    TweenService::Current().AddToSequence(*s, s->duration, nullptr, std::move(callback));
  }
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  if (TweenCore* s = SequenceCore(Core())) {
    TweenService::Current().AddToSequence(*s, atSeconds, nullptr, std::move(callback));
  }
  return *this;
}

// --- Tweens ---

Tween Tweens::Custom(std::unique_ptr<TweenPlugin> plugin, float duration) {
  return TweenService::HandleOf(TweenService::Current().Create(std::move(plugin), duration, false));
}

::engine::Sequence Tweens::Sequence() {
  // Starts with no plugin and zero length; the timeline is filled through the Sequence methods.
  const TweenCore& core = TweenService::Current().Create(nullptr, 0.0f, true);
  ::engine::Sequence s;
  // HandleOf returns a plain Tween, so only the base part of the Sequence is assigned.
  static_cast<Tween&>(s) = TweenService::HandleOf(core);
  return s;
}

namespace {
TweenService* ServiceIfAny() {
  // Only looks for an existing service, so bulk calls without an engine or service return 0 or
  // false.
  return Engine::HasCurrent() ? Engine::Current().FindService<TweenService>() : nullptr;
}
bool HasTarget(const TweenCore& c, const Object* target) {
  return c.hasTarget && c.target.get() == target;
}
}  // namespace

int Tweens::Kill(const TweenId& id, bool complete) {
  TweenService* s = ServiceIfAny();
  // An unset id is refused so that it cannot match tweens that were never given one, and MayHaveId
  // spares the search when the id cannot be present.
  if (!s || !id.IsSet() || !s->MayHaveId(id)) return 0;
  return s->ForEachRoot([&](const TweenCore& c) { return c.id == id; },
                        [&](TweenCore& c) { s->Kill(c, complete); });
}

int Tweens::KillTarget(const Object* target, bool complete) {
  TweenService* s = ServiceIfAny();
  if (!s || !target) return 0;
  return s->ForEachRoot([&](const TweenCore& c) { return HasTarget(c, target); },
                        [&](TweenCore& c) { s->Kill(c, complete); });
}

int Tweens::KillAll(bool complete) {
  TweenService* s = ServiceIfAny();
  if (!s) return 0;
  return s->ForEachRoot([](const TweenCore&) { return true; }, [&](TweenCore& c) { s->Kill(c, complete); });
}

int Tweens::Pause(const TweenId& id) {
  TweenService* s = ServiceIfAny();
  if (!s || !id.IsSet() || !s->MayHaveId(id)) return 0;
  // The filter ignores the paused flag, so tweens that were already paused are counted too.
  return s->ForEachRoot([&](const TweenCore& c) { return c.id == id; },
                        [](TweenCore& c) { c.paused = true; });
}

int Tweens::PauseTarget(const Object* target) {
  TweenService* s = ServiceIfAny();
  if (!s || !target) return 0;
  return s->ForEachRoot([&](const TweenCore& c) { return HasTarget(c, target); },
                        [](TweenCore& c) { c.paused = true; });
}

int Tweens::Play(const TweenId& id) {
  TweenService* s = ServiceIfAny();
  if (!s || !id.IsSet() || !s->MayHaveId(id)) return 0;
  return s->ForEachRoot([&](const TweenCore& c) { return c.id == id; },
                        [](TweenCore& c) { c.paused = false; });
}

int Tweens::PlayTarget(const Object* target) {
  TweenService* s = ServiceIfAny();
  if (!s || !target) return 0;
  return s->ForEachRoot([&](const TweenCore& c) { return HasTarget(c, target); },
                        [](TweenCore& c) { c.paused = false; });
}

bool Tweens::IsTweening(const TweenId& id) {
  TweenService* s = ServiceIfAny();
  if (!s || !id.IsSet() || !s->MayHaveId(id)) return false;
  // The action is empty; only the number of matches matters.
  return s->ForEachRoot([&](const TweenCore& c) { return c.id == id; }, [](TweenCore&) {}) > 0;
}

int Tweens::ActiveCount() {
  TweenService* s = ServiceIfAny();
  if (!s) return 0;
  return s->ForEachRoot([](const TweenCore&) { return true; }, [](TweenCore&) {});
}

}  // namespace engine
