#include "engine/tween/TweenService.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

uint64_t g_nextSerial = 0;  // serials are unique across engines, so stale handles never alias

// Shorter loops are treated as instant: they would make the per-frame catch-up spin.
constexpr float kMinDuration = 1e-6f;
constexpr float kSnap = 1e-5f;
// Endless loop counters wrap by this (even) amount to keep yoyo parity without overflowing.
constexpr int kLoopWrap = 1 << 30;
// A sequence plays its loops one by one (callbacks fire in each); bound the catch-up per frame.
constexpr int kMaxSequenceLoopsPerStep = 10000;

float TotalOf(const TweenCore& c) {
  return c.duration * static_cast<float>(c.loops < 1 ? 1 : c.loops);
}
bool Backward(const TweenCore& c, int loop) {
  return c.loopType == LoopType::Yoyo && (loop & 1) != 0;
}
bool TargetGone(const TweenCore& c) {
  return c.hasTarget && !c.target;
}

void Call(const std::function<void()>& callback) {
  if (!callback) return;
  // A copy: the callback may replace itself on its tween. One that throws is reported, and the
  // tween (and every other one) goes on.
  const std::function<void()> run = callback;
  try {
    run();
  } catch (...) {
    Debug::LogException("Exception in a tween callback");
  }
}

void StartCore(TweenCore& c) {
  if (c.started) return;
  c.started = true;
  if (c.plugin && !TargetGone(c)) c.plugin->Start();
}

void SeqMove(TweenCore& s, float t, bool fire);

// Shows loop `loop` of `c` at `pos` seconds into that loop.
void ApplyAt(TweenCore& c, int loop, float pos, bool fire) {
  StartCore(c);
  float linear = c.duration > kMinDuration ? std::clamp(pos / c.duration, 0.0f, 1.0f) : 1.0f;
  if (!c.isSequence) {
    c.loop = loop;
    if (TargetGone(c)) return;
    if (Backward(c, loop)) linear = 1.0f - linear;
    c.plugin->Apply(EvaluateEase(c.ease, linear));
    return;
  }
  if (loop != c.loop) {
    // Pass the boundary between the loop last shown and this one.
    if (c.loopType == LoopType::Restart) {
      if (loop > c.loop) {
        SeqMove(c, c.duration, fire);
        SeqMove(c, 0.0f, false);
        c.seqTime = -1.0f;  // callbacks at the very start fire again
      } else {
        SeqMove(c, 0.0f, fire);
        SeqMove(c, c.duration, false);
      }
    } else if (loop > c.loop) {
      SeqMove(c, Backward(c, c.loop) ? 0.0f : c.duration, fire);
    } else {
      SeqMove(c, Backward(c, c.loop) ? c.duration : 0.0f, fire);
    }
    c.loop = loop;
  }
  if (c.killed) return;
  if (Backward(c, loop)) linear = 1.0f - linear;
  SeqMove(c, linear * c.duration, fire);
}

// Shows a nested tween at `local` seconds of its own timeline (all loops).
void GoTo(TweenCore& c, float local, bool fire) {
  if (c.started && local == c.lastLocal) return;
  const float total = TotalOf(c);
  const int lastLoop = c.loops < 1 ? 0 : c.loops - 1;
  int loop = lastLoop;
  float pos = c.duration;
  if (c.duration > kMinDuration && local < total) {
    loop = std::min(static_cast<int>(std::floor(local / c.duration)), lastLoop);
    pos = local - static_cast<float>(loop) * c.duration;
  }
  ApplyAt(c, loop, pos, fire);
  c.lastLocal = local;
  if (fire) Call(c.onUpdate);
  if (local >= total) {
    if (!c.completed) {
      c.completed = true;
      if (fire) Call(c.onComplete);
    }
  } else {
    c.completed = false;
  }
}

// Moves a sequence's timeline to `t`: forward plays items in time order, backward in reverse order,
// so that tweens of one property leave the value of the right one.
void SeqMove(TweenCore& s, float t, bool fire) {
  const float old = s.seqTime;
  if (t == old) return;
  if (t > old) {
    for (size_t i = 0; i < s.items.size() && !s.killed; ++i) {
      TweenCore::Item& item = s.items[i];
      if (item.start > t) break;
      if (!item.child) {
        if (fire && item.start > old) Call(item.callback);
        continue;
      }
      TweenCore& child = *item.child;
      GoTo(child, std::min(t - item.start, TotalOf(child)), fire);
    }
  } else {
    for (size_t i = s.items.size(); i-- > 0 && !s.killed;) {
      TweenCore::Item& item = s.items[i];
      if (item.start > old) continue;  // never reached
      if (!item.child) {
        if (fire && item.start >= t && item.start < old) Call(item.callback);
        continue;
      }
      TweenCore& child = *item.child;
      if (!child.started) continue;
      GoTo(child, std::clamp(t - item.start, 0.0f, TotalOf(child)), fire);
    }
  }
  s.seqTime = t;
}

}  // namespace

TweenService::TweenService() : engine_(Engine::Current()) {
  system_ = engine_.Loop().AddSystem(LoopPhase::Animation, 0,
                                     [this] { Step(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

TweenService::~TweenService() {
  engine_.Loop().RemoveSystem(system_);
}

TweenService& TweenService::Current() {
  return Engine::Current().GetService<TweenService>();
}

TweenCore& TweenService::Create(std::unique_ptr<TweenPlugin> plugin, float duration, bool isSequence) {
  uint32_t slot = 0;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  auto core = std::make_unique<TweenCore>();
  core->serial = ++g_nextSerial;
  core->slot = slot;
  core->plugin = std::move(plugin);
  core->isSequence = isSequence;
  core->duration = duration > 0.0f ? duration : 0.0f;  // also NaN
  TweenCore& ref = *core;
  slots_[slot] = std::move(core);
  roots_.push_back(&ref);
  return ref;
}

TweenCore* TweenService::Find(uint32_t slot, uint64_t serial) const {
  if (slot >= slots_.size() || !slots_[slot]) return nullptr;
  TweenCore* core = slots_[slot].get();
  return core->serial == serial && !core->killed ? core : nullptr;
}

void TweenService::MarkKilled(TweenCore& c, bool quiet) {
  if (c.killed) return;
  c.killed = true;
  toFree_.push_back(c.slot);
  for (TweenCore::Item& item : c.items) {
    if (item.child) MarkKilled(*item.child, true);
  }
  if (!quiet) Call(c.onKill);
  if (c.completion) c.completion->SetResult(c.completed);
}

void TweenService::Finish(TweenCore& c) {
  c.completed = true;
  Call(c.onComplete);
  MarkKilled(c, false);
}

void TweenService::Kill(TweenCore& c, bool complete) {
  if (c.killed) return;
  if (c.parent) {
    Debug::LogWarning("Tween: a tween inside a sequence is controlled by its sequence; kill the sequence");
    return;
  }
  if (complete && !c.completed && !TargetGone(c)) {
    // Endless loops end where the current loop ends.
    const int last = c.loops < 0 ? c.loopCounter : c.loops - 1;
    c.delayDone = true;
    ApplyAt(c, last, c.duration, true);
    if (c.killed) return;
    Finish(c);
    return;
  }
  MarkKilled(c, TargetGone(c));
}

void TweenService::SetId(TweenCore& c, TweenId id) {
  if (c.id == id) return;
  ForgetId(c.id);
  if (id.IsSet()) ++idUses_[id];
  c.id = std::move(id);
}

void TweenService::ForgetId(const TweenId& id) {
  if (!id.IsSet()) return;
  const auto at = idUses_.find(id);
  if (at != idUses_.end() && --at->second <= 0) idUses_.erase(at);
}

void TweenService::AddToSequence(TweenCore& seq, float at, TweenCore* child, std::function<void()> callback) {
  if (seq.started || seq.killed) {
    Debug::LogWarning("Tween: a sequence takes no new items once it has started playing");
    return;
  }
  at = at > 0.0f ? at : 0.0f;
  float end = at;
  if (child) {
    if (child == &seq || child->parent || child->started || child->killed) {
      Debug::LogWarning("Tween: only a fresh top-level tween can be added to a sequence");
      return;
    }
    if (child->loops < 0) {
      Debug::LogWarning("Tween: an endless tween plays one loop inside a sequence");
      child->loops = 1;
    }
    child->parent = &seq;
    at += child->delay;
    child->delay = 0.0f;
    child->delayDone = true;
    end = at + TotalOf(*child);
  }
  seq.duration = std::max(seq.duration, end);
  const auto pos = std::upper_bound(seq.items.begin(), seq.items.end(), at,
                                    [](float t, const TweenCore::Item& item) { return t < item.start; });
  seq.items.insert(pos, TweenCore::Item{at, child, std::move(callback)});
}

int TweenService::ForEachRoot(const std::function<bool(const TweenCore&)>& match,
                              const std::function<void(TweenCore&)>& fn) {
  int count = 0;
  const size_t n = roots_.size();
  for (size_t i = 0; i < n; ++i) {
    TweenCore* c = roots_[i];
    if (c->killed || c->parent || !match(*c)) continue;
    ++count;
    fn(*c);
  }
  return count;
}

void TweenService::Advance(TweenCore& c, float dt) {
  if (c.killed || c.paused) return;
  if (TargetGone(c)) {
    MarkKilled(c, true);
    return;
  }
  if (!c.delayDone) {
    c.delayElapsed += dt;
    if (c.delayElapsed < c.delay) return;
    dt = c.delayElapsed - c.delay;
    c.delayDone = true;
  }
  const int loops = c.loops;
  if (c.duration <= kMinDuration) {
    ApplyAt(c, loops < 1 ? 0 : loops - 1, c.duration, true);
    if (c.killed) return;
    Call(c.onUpdate);
    if (!c.killed) Finish(c);
    return;
  }
  c.position += dt;
  // Frame steps summed in float fall just short of round durations (60 steps of 1/60 s make
  // 0.99999994 s); without the snap such a tween would end a frame late.
  if (c.position < c.duration && c.duration - c.position < kSnap) c.position = c.duration;
  if (!c.isSequence && c.position >= c.duration) {
    // A plain tween skips whole loops at once.
    const float skipped = std::floor(c.position / c.duration);
    const bool finite = loops >= 1;
    if (finite && static_cast<float>(c.loopCounter) + skipped >= static_cast<float>(loops)) {
      c.loopCounter = loops - 1;
      c.position = c.duration;
    } else {
      const int whole = static_cast<int>(std::fmod(skipped, static_cast<float>(kLoopWrap)));
      c.loopCounter += whole;
      c.position -= skipped * c.duration;
      if (c.loopCounter >= kLoopWrap) c.loopCounter -= kLoopWrap;
    }
  }
  int guard = 0;
  while (c.position >= c.duration) {
    if (loops >= 1 && c.loopCounter + 1 >= loops) {
      ApplyAt(c, c.loopCounter, c.duration, true);
      if (c.killed) return;
      Call(c.onUpdate);
      if (!c.killed) Finish(c);
      return;
    }
    ApplyAt(c, c.loopCounter, c.duration, true);
    if (c.killed) return;
    c.position -= c.duration;
    ++c.loopCounter;
    if (c.loopCounter >= kLoopWrap) {
      c.loopCounter -= kLoopWrap;
      c.loop -= kLoopWrap;
    }
    if (++guard >= kMaxSequenceLoopsPerStep) {
      c.position = 0.0f;
      break;
    }
  }
  ApplyAt(c, c.loopCounter, c.position, true);
  if (c.killed) return;
  Call(c.onUpdate);
}

void TweenService::Step(float scaledDelta, float unscaledDelta) {
  Compact();
  const size_t n = roots_.size();  // tweens made during the pass start next frame
  for (size_t i = 0; i < n; ++i) {
    TweenCore* c = roots_[i];
    if (c->killed || c->parent) continue;
    Advance(*c, c->unscaled ? unscaledDelta : scaledDelta);
  }
  Compact();
}

void TweenService::Compact() {
  std::erase_if(roots_, [](const TweenCore* c) { return c->killed || c->parent; });
  for (const uint32_t slot : toFree_) {
    ForgetId(slots_[slot]->id);
    slots_[slot].reset();
    freeSlots_.push_back(slot);
  }
  toFree_.clear();
}

Tween TweenService::HandleOf(const TweenCore& core) {
  Tween t;
  t.slot_ = core.slot;
  t.serial_ = core.serial;
  return t;
}

}  // namespace engine
