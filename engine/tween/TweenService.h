#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/task/TaskCompletionSource.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenPlugin.h"

namespace engine {

// The state of one tween or sequence (internal to the tween module).
struct TweenCore {
  struct Item {
    float start = 0.0f;
    TweenCore* child = nullptr;      // a tween played by the sequence, or
    std::function<void()> callback;  // a callback at `start`
  };

  uint64_t serial = 0;
  uint32_t slot = 0;
  std::unique_ptr<TweenPlugin> plugin;  // null for a sequence
  bool isSequence = false;

  // Settings.
  float duration = 0.0f;  // one loop
  float delay = 0.0f;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Unset;
  bool unscaled = false;
  bool paused = false;
  TweenId id;
  Ref<Object> target;
  bool hasTarget = false;
  std::function<void()> onComplete, onUpdate, onKill;
  std::optional<TaskCompletionSource<bool>> completion;

  // Sequence timeline (items ordered by start time, ties in insertion order).
  std::vector<Item> items;
  float lastStart = 0.0f;  // where Join puts the next tween
  float seqTime = -1.0f;   // timeline position last applied; -1 before the start

  // Playback.
  TweenCore* parent = nullptr;  // the sequence that plays it
  bool started = false;
  bool completed = false;
  bool killed = false;
  bool delayDone = false;
  int loop = 0;               // loop index last applied
  int loopCounter = 0;        // top-level tweens: loops finished
  float position = 0.0f;      // top-level tweens: seconds into the current loop
  float delayElapsed = 0.0f;  // top-level tweens: seconds of the delay played
  float lastLocal = -1.0f;    // nested tweens: the time in their sequence last applied
};

// The per-engine book of tweens; advances the top-level ones in LoopPhase::Animation.
class TweenService : public EngineService {
 public:
  TweenService();
  ~TweenService() override;

  static TweenService& Current();

  TweenCore& Create(std::unique_ptr<TweenPlugin> plugin, float duration, bool isSequence);
  TweenCore* Find(uint32_t slot, uint64_t serial) const;
  static Tween HandleOf(const TweenCore& core);
  static TweenCore* CoreOf(const Tween& tween) { return tween.Core(); }

  void Kill(TweenCore& core, bool complete);
  // Tags `core` with `id` (an unset id removes the tag).
  void SetId(TweenCore& core, TweenId id);
  // Whether some tween still held (playing, or ended and not yet freed) is tagged with `id`. The
  // searches by id ask this first: a pooled object clears its tweens by id each time it is reused,
  // usually when it has none, and the walk over every tween would be for nothing.
  bool MayHaveId(const TweenId& id) const { return !id.IsSet() || idUses_.contains(id); }
  void AddToSequence(TweenCore& sequence, float at, TweenCore* child, std::function<void()> callback);
  // Runs `fn` on every active top-level tween that matches; returns how many matched.
  int ForEachRoot(const std::function<bool(const TweenCore&)>& match,
                  const std::function<void(TweenCore&)>& fn);

  // One frame: advances every top-level tween by the frame's scaled or unscaled delta time.
  void Step(float scaledDelta, float unscaledDelta);

 private:
  void Advance(TweenCore& core, float dt);
  void Finish(TweenCore& core);
  void MarkKilled(TweenCore& core, bool quiet);
  void ForgetId(const TweenId& id);
  void Compact();

  std::vector<std::unique_ptr<TweenCore>> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<TweenCore*> roots_;
  std::vector<uint32_t> toFree_;
  // How many held tweens carry each id; an id leaves the book when its count reaches zero.
  std::unordered_map<TweenId, int, TweenId::Hash> idUses_;
  Engine& engine_;
  LoopSystemId system_ = 0;
};

}  // namespace engine
