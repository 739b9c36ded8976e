#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Cancellation.h"
#include "engine/core/Object.h"
#include "engine/task/TaskCompletionSource.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

namespace engine {

struct TweenCore;

// A handle to a running tween or sequence. Copies refer to the same tween. Once the tween has
// completed or was killed the handle is inactive: setters do nothing and queries give neutral values.
//
// Defaults: ease OutQuad (sequences play their timeline linearly), one loop, no delay, scaled time.
// Settings are meant to be made right after creation, before the tween first plays.
class Tween {
 public:
  Tween() = default;

  bool IsActive() const;   // neither completed nor killed
  bool IsPlaying() const;  // active and not paused
  // Seconds of one loop (includeLoops: all loops; -1 for endless loops), without the delay.
  float Duration(bool includeLoops = true) const;
  // Seconds played since the delay ended, over all loops.
  float Elapsed() const;

  Tween& SetEase(Ease ease);
  // `loops` -1 plays endlessly; 0 and 1 play once.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetDelay(float seconds);
  // true: advance with unscaled time (keeps playing while the time scale is 0).
  Tween& SetUpdate(bool independentUpdate);
  Tween& SetId(TweenId id);
  // The object the tween animates: Tweens::KillTarget finds it by this, and the tween stops quietly
  // (no callbacks) once the object is destroyed. The transform shortcuts set it themselves.
  Tween& SetTarget(const Object* target);
  Tween& OnComplete(std::function<void()> callback);
  // After every step that changed the value.
  Tween& OnUpdate(std::function<void()> callback);
  // When the tween ends for any reason but the quiet stop of a destroyed target.
  Tween& OnKill(std::function<void()> callback);

  // Ends the tween; with `complete` it first jumps to its end value and runs its completion.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Play();

  // Resumes the awaiting task once the tween ends: true when it completed, false when it was
  // killed (or was already gone). A cancelled token throws OperationCanceled at the wait and leaves the
  // tween running.
  TaskCompletionSource<bool>::Awaiter AwaitCompletion(CancellationToken token = {}) const;

  friend bool operator==(const Tween& a, const Tween& b) { return a.serial_ == b.serial_; }

 protected:
  friend class TweenService;
  TweenCore* Core() const;
  uint32_t slot_ = UINT32_MAX;
  uint64_t serial_ = 0;
};

// A timeline of tweens and callbacks played as one tween. Tweens added to it stop playing on their
// own: the sequence plays them (their delay becomes an offset on the timeline; endless loops are
// reduced to one). Items are added before the sequence first plays.
class Sequence : public Tween {
 public:
  Sequence() = default;

  // At the end of the timeline.
  Sequence& Append(Tween tween);
  // At the start time of the last appended or inserted tween.
  Sequence& Join(Tween tween);
  // At `atSeconds` (the timeline grows when needed).
  Sequence& Insert(float atSeconds, Tween tween);
  // Lengthens the timeline by `seconds` of nothing.
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

 private:
  friend class TweenService;
};

}  // namespace engine
