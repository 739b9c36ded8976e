#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

using SkeletonCallbackId = uint64_t;

// Handlers of one kind of notification. Handlers may add or remove handlers (themselves included)
// while being called: a removed handler is not called again, an added one runs from the next
// notification on.
template <class... Args>
class CallbackList {
 public:
  using Fn = std::function<void(Args...)>;
  SkeletonCallbackId Add(Fn fn) {
    const SkeletonCallbackId id = ++nextId_;
    handlers_.push_back({id, std::make_shared<Fn>(std::move(fn))});
    return id;
  }
  // False when the id is not (or no longer) registered.
  bool Remove(SkeletonCallbackId id) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
      if (it->id == id) {
        handlers_.erase(it);
        return true;
      }
    }
    return false;
  }
  void Clear() { handlers_.clear(); }
  bool empty() const { return handlers_.empty(); }
  size_t size() const { return handlers_.size(); }

  void Invoke(Args... args) {
    if (handlers_.empty()) return;
    // Ids in order at the start of the call; each is looked up again so that removals take effect.
    std::vector<SkeletonCallbackId> ids;
    ids.reserve(handlers_.size());
    for (const auto& h : handlers_) ids.push_back(h.id);
    for (const SkeletonCallbackId id : ids) {
      std::shared_ptr<Fn> fn;
      for (const auto& h : handlers_) {
        if (h.id == id) {
          fn = h.fn;  // keeps the function alive even if it removes itself
          break;
        }
      }
      if (fn) (*fn)(args...);
    }
  }

 private:
  struct Handler {
    SkeletonCallbackId id;
    std::shared_ptr<Fn> fn;
  };
  std::vector<Handler> handlers_;
  SkeletonCallbackId nextId_ = 0;
};

class AnimationState;

// One animation played on a track: its times, loop flag, mixing and the handlers registered on it.
// The state keeps an entry while it is current, queued or mixing out; callers may keep a shared_ptr
// past that (it then receives nothing more).
class TrackEntry : public std::enable_shared_from_this<TrackEntry> {
 public:
  const Animation& animation() const { return *animation_; }
  const std::string& animationName() const { return animation_->name; }
  bool IsEmptyAnimation() const;
  int trackIndex() const { return trackIndex_; }

  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // Seconds (of track time) before this entry starts: counts down while it waits as the first entry
  // of a track, or is the previous entry's track time at which a queued entry starts.
  float delay() const { return delay_; }
  // Seconds this entry has played, scaled by its time scale (and the state's).
  float trackTime() const { return trackTime_; }
  // Moves the play head without firing the events or completions in between.
  void SetTrackTime(float seconds);
  // Track time after which the track is cleared (the empty animation's mix); infinity otherwise.
  float trackEnd() const { return trackEnd_; }
  // Time inside the animation: wrapped for a loop, held at the end otherwise.
  float animationTime() const;
  // Track time at which the current loop (or the single play) completes.
  float TrackComplete() const;
  bool IsComplete() const { return trackTime_ >= animation_->duration; }

  // Negative values count as 0.
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  // Seconds to cross-fade from the previous entry of the track (set before the entry starts).
  float mixDuration() const { return mixDuration_; }
  void SetMixDuration(float seconds) { mixDuration_ = seconds < 0 ? 0 : seconds; }
  float mixTime() const { return mixTime_; }

  std::shared_ptr<TrackEntry> next() const { return next_; }
  std::shared_ptr<TrackEntry> mixingFrom() const { return mixingFrom_; }

  // Notifications: Start when the entry becomes current, Complete each time a loop (or the single
  // play) reaches the end, End when the state lets go of it, Event for each key it passes.
  CallbackList<TrackEntry&>& Start() { return start_; }
  CallbackList<TrackEntry&>& Complete() { return complete_; }
  CallbackList<TrackEntry&>& End() { return end_; }
  CallbackList<TrackEntry&, const Event&>& EventFired() { return event_; }
  void ClearCallbacks();

 private:
  friend class AnimationState;
  const Animation* animation_ = nullptr;
  int trackIndex_ = 0;
  bool loop_ = false;
  float delay_ = 0;
  float trackTime_ = 0;
  float trackEnd_ = 0;
  float timeScale_ = 1;
  float mixDuration_ = 0;
  float mixTime_ = 0;
  bool advanced_ = false;  // the play head moved at least once (events at time 0 fire on that move)
  bool released_ = false;  // the state let go of it: it receives nothing more
  std::shared_ptr<TrackEntry> next_;
  std::shared_ptr<TrackEntry> mixingFrom_;
  CallbackList<TrackEntry&> start_, complete_, end_;
  CallbackList<TrackEntry&, const Event&> event_;
};

// Plays animations on tracks (0 and 1 are what the game uses; up to kTrackCount). Higher tracks are
// applied over lower ones and override what they key. Update(delta) advances time and fires the
// notifications; Apply(skeleton) poses the skeleton. Notifications of a call to Set/Add are delivered
// at the next Update (so handlers added right after the call still see Start), or at once when the call
// comes from inside a handler.
class AnimationState {
 public:
  // Ask the cache ahead of a pass over many states for what an update and apply read: the state's
  // own first lines, then (once those are in) the tracks' entries and the direct pose's scratch.
  void PrefetchForUpdate() const {
    const char* const first = reinterpret_cast<const char*>(this);
    const char* const end = reinterpret_cast<const char*>(&notes_ + 1);
    for (const char* at = first; at < end; at += 64) __builtin_prefetch(at);
    __builtin_prefetch(end - 1);
  }
  void PrefetchPartsForUpdate() const {
    // An entry's times, flags and links may straddle two lines.
    for (const auto& track : tracks_) {
      if (!track) continue;
      __builtin_prefetch(&track->animation_);
      __builtin_prefetch(&track->mixingFrom_);
    }
    __builtin_prefetch(directAttachment_.data());
  }

  static constexpr int kTrackCount = 4;

  explicit AnimationState(std::shared_ptr<const SkeletonData> data);
  ~AnimationState();
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  const SkeletonData& data() const { return *data_; }

  // Plays `name` at once (the current entry mixes out over the default mix). Null with an error logged
  // when the animation does not exist or the track is out of range.
  std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
  std::shared_ptr<TrackEntry> SetAnimation(int track, const Animation& animation, bool loop);
  // Queues `name` after the last entry of the track. delay <= 0: it starts when that entry completes
  // (its current loop for a looping one) plus delay; delay > 0: that many seconds after it started.
  std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay);
  std::shared_ptr<TrackEntry> AddAnimation(int track, const Animation& animation, bool loop, float delay);
  // Mixes the track out to the setup pose (track 0) or to the lower tracks over `mixDuration`; the
  // track is empty once the mix is over.
  std::shared_ptr<TrackEntry> SetEmptyAnimation(int track, float mixDuration);
  std::shared_ptr<TrackEntry> AddEmptyAnimation(int track, float mixDuration, float delay);

  std::shared_ptr<TrackEntry> GetCurrent(int track) const;
  // Ends every entry of the track (End fires) without mixing.
  void ClearTrack(int track);
  void ClearTracks();
  // Drops every entry and its handlers without notifying anyone (re-initialisation, data swap).
  void Dispose();
  // Dispose, then play `data` from now on. Safe to call from inside a handler of this state.
  void Reset(std::shared_ptr<const SkeletonData> data);

  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  float defaultMix() const { return defaultMix_; }
  void SetDefaultMix(float seconds) { defaultMix_ = seconds < 0 ? 0 : seconds; }

  void Update(float deltaSeconds);
  void Apply(Skeleton& skeleton);
  // For a skeleton nobody looks at: does the part of Apply that cannot wait (properties whose animation
  // went away return to the setup pose) and remembers what the rest would write now, for
  // ApplyDeferred. False, with nothing done, while a track mixes: Apply must run then.
  bool DeferApply(Skeleton& skeleton);
  // Writes what the last DeferApply left for later (the pose of that moment, however the tracks have
  // moved since); nothing once Apply has run.
  void ApplyDeferred(Skeleton& skeleton);

 private:
  struct BonePose {
    float rotation, x, y, scaleX, scaleY;
  };
  struct SlotPose {
    Color color;
    const std::string* attachment;  // null: none
  };
  struct Pose {
    std::vector<BonePose> bones;
    std::vector<SlotPose> slots;
    BonePose& bone(size_t i) { return bones[i]; }
    Color& color(size_t i) { return slots[i].color; }
    void SetAttachment(size_t i, const std::string* name) { slots[i].attachment = name; }
  };
  // Writes straight into the skeleton when no track mixes: there is nothing to blend, so the pose
  // needs no copy. Attachments wait for Resolve, so that a slot keyed by several tracks changes once,
  // to the last one's, as through a Pose.
  class DirectPose;
  enum class NoteKind : uint8_t { Start, Complete, End, Event };
  struct Note {
    NoteKind kind;
    std::shared_ptr<TrackEntry> entry;
    const Event* event;
  };

  bool CheckTrack(int track) const;
  std::shared_ptr<TrackEntry> NewEntry(int track, const Animation& animation, bool loop, float mix);
  std::shared_ptr<TrackEntry> SetInternal(int track, const Animation& animation, bool loop, float mix);
  std::shared_ptr<TrackEntry> AddInternal(int track, const Animation& animation, bool loop, float delay,
                                          float mix, bool empty);
  void SetCurrent(int track, std::shared_ptr<TrackEntry> entry);
  void Release(int track, const std::shared_ptr<TrackEntry>& entry, bool notify);
  void ReleaseChain(int track, std::shared_ptr<TrackEntry> entry);
  void ClearQueued(const std::shared_ptr<TrackEntry>& entry);
  void Advance(const std::shared_ptr<TrackEntry>& entry, float delta, bool fireEvents);
  void Queue(NoteKind kind, const std::shared_ptr<TrackEntry>& entry, const Event* event = nullptr);
  void Drain();

  bool ChainKeys(const TrackEntry* entry, int property) const;
  bool LowerTracksKey(int track, int property) const;
  void Capture(const Skeleton& skeleton, Pose& pose) const;
  void Store(const Pose& pose, Skeleton& skeleton) const;
  template <class Target>
  void WriteSetup(Target& pose, int property) const;
  template <class Target>
  void ApplyAnimation(const Animation& animation, float time, Target& pose) const;
  template <class Target>
  void ResetReleased(int track, const TrackEntry* entry, Target& pose);
  bool AnyTrackMixes() const;
  void ApplyDirect(Skeleton& skeleton);
  void EvaluateChain(const TrackEntry& entry, const Pose& base, Pose& out, size_t depth);

  // What every update and apply reads comes first, together (the tracks, the time scale, the reset
  // lists and the direct pose's scratch, whose emptiness and size are tested every frame), so that a
  // pass over many states fetches a few neighbouring lines of each; the rest follows.
  std::shared_ptr<const SkeletonData> data_;
  std::array<std::shared_ptr<TrackEntry>, kTrackCount> tracks_;
  float timeScale_ = 1;
  int boneCount_ = 0;
  bool draining_ = false;
  bool hasDeferred_ = false;
  std::vector<const std::string*> directAttachment_;  // per slot; kUntouched where no track wrote
  std::vector<int> directTouched_;
  std::array<std::vector<int>, kTrackCount> pendingReset_;  // properties that lost their animation
  std::deque<Note> notes_;
  float defaultMix_ = 0;

  // Scratch space reused every frame (no allocation once warm).
  Pose current_, base_;
  std::vector<Pose> chainScratch_;
  std::vector<int> union_;
  std::vector<uint8_t> unionMark_;
  struct DeferredTrack {
    const Animation* animation = nullptr;  // null: the track wrote nothing
    float time = 0;
  };
  std::array<DeferredTrack, kTrackCount> deferred_{};
};

}  // namespace engine
