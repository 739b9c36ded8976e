/*
 * Plays animations on numbered tracks and poses a skeleton from them. Update moves times, fades
 * and queues along and gathers notifications, which Drain gives to the handlers; Apply, or
 * DeferApply followed by ApplyDeferred, turns the times into bone and slot values, with higher
 * tracks written over lower ones. An entry links to the one it fades from through mixingFrom_ and
 * to its successor through next_. When an entry is released, the properties it keyed wait in
 * pendingReset_ until the next apply decides whether they return to the setup pose.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ScopedFlag.h"

namespace engine {

namespace {
// A frame that spans more loops than this (a tiny animation, a huge step) reports only the latest
// ones, so one bad delta cannot flood the handlers.
constexpr int64_t kMaxLoopsPerStep = 64;
// Marks a slot whose attachment no track wrote in this apply.
const std::string kUntouched;
}  // namespace

// ---------------------------------------------------------------------------------------------------
// TrackEntry

bool TrackEntry::IsEmptyAnimation() const {
  // Compared by address, so an animation from the data that merely has no timelines does not count
  // as the empty one.
  return animation_ == &SkeletonData::EmptyAnimation();
}

void TrackEntry::SetTrackTime(float seconds) {
  trackTime_ = seconds < 0 ? 0 : seconds;
  // Counts as shown from now on: SetCurrent may fade from this entry, and the next Advance does
  // not report a key lying exactly at the time set here.
  advanced_ = true;
}

// The track time runs on without wrapping; this maps it into the animation. With a duration of 2,
// a track time of 5 gives 1 when looping and 2 when not. The test for a zero duration also keeps
// std::fmod from getting a zero divisor.
float TrackEntry::animationTime() const {
  const float duration = animation_->duration;
  if (duration <= 0) return 0;
  // Within the first loop the remainder is the time itself: the division is spared, the bits are
  // the same.
  if (loop_) return trackTime_ >= 0 && trackTime_ < duration ? trackTime_ : std::fmod(trackTime_, duration);
  return std::min(trackTime_, duration);
}

// The track time at which the current loop, or the single play, ends. With a duration of 2 and a
// track time of 5, a looping entry gives 2 * (1 + 2) = 6; one that does not loop is already past
// its end and gives 5, which means now.
float TrackEntry::TrackComplete() const {
  const float duration = animation_->duration;
  if (duration > 0) {
    if (loop_) return duration * (1 + std::floor(trackTime_ / duration));
    if (trackTime_ < duration) return duration;
  }
  return trackTime_;
}

void TrackEntry::ClearCallbacks() {
  start_.Clear();
  complete_.Clear();
  end_.Clear();
  event_.Clear();
}

// ---------------------------------------------------------------------------------------------------
// AnimationState: entries and notifications

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)), boneCount_(static_cast<int>(data_->bones().size())) {
  // One mark for each property. They are all zero except while Apply gathers the properties of a
  // fade.
  unionMark_.assign(static_cast<size_t>(data_->PropertyCount()), 0);
}

AnimationState::~AnimationState() {
  Dispose();
}

bool AnimationState::CheckTrack(int track) const {
  if (track >= 0 && track < kTrackCount) return true;
  Debug::LogError("skeleton " + data_->name() + ": track " + std::to_string(track) + " is out of range");
  return false;
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const Animation& animation, bool loop,
                                                     float mix) {
  auto entry = std::make_shared<TrackEntry>();
  // A bare pointer, so the animation must outlive the entry. Its property numbers index tables
  // sized from data_, so it must also fit this state's data.
  entry->animation_ = &animation;
  entry->trackIndex_ = track;
  entry->loop_ = loop;
  // Without an end, a finished animation that does not loop stays on its track and holds its last
  // pose until it is replaced or cleared.
  entry->trackEnd_ = std::numeric_limits<float>::infinity();
  entry->mixDuration_ = mix < 0 ? 0 : mix;
  return entry;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  const Animation* animation = data_->FindAnimation(name);
  if (!animation) {
    Debug::LogError("skeleton " + data_->name() + ": no animation \"" + std::string(name) + "\"");
    return nullptr;
  }
  return SetAnimation(track, *animation, loop);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const Animation& animation, bool loop) {
  return SetInternal(track, animation, loop, defaultMix_);
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view name, bool loop,
                                                         float delay) {
  const Animation* animation = data_->FindAnimation(name);
  if (!animation) {
    Debug::LogError("skeleton " + data_->name() + ": no animation \"" + std::string(name) + "\"");
    return nullptr;
  }
  return AddAnimation(track, *animation, loop, delay);
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const Animation& animation, bool loop,
                                                         float delay) {
  return AddInternal(track, animation, loop, delay, defaultMix_, false);
}

std::shared_ptr<TrackEntry> AnimationState::SetEmptyAnimation(int track, float mixDuration) {
  auto entry = SetInternal(track, SkeletonData::EmptyAnimation(), false, mixDuration);
  // Ending with the fade lets Update vacate the track by itself: with a mix of 0.2 the entry goes
  // once its track time has reached 0.2 and nothing is left to fade from.
  if (entry) entry->trackEnd_ = entry->mixDuration_;
  return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
  return AddInternal(track, SkeletonData::EmptyAnimation(), false, delay, mixDuration, true);
}

std::shared_ptr<TrackEntry> AnimationState::SetInternal(int track, const Animation& animation, bool loop,
                                                        float mix) {
  if (!CheckTrack(track)) return nullptr;
  // Only what waits behind the current entry is dropped here; the current entry itself may still
  // be faded out by SetCurrent.
  if (tracks_[static_cast<size_t>(track)]) ClearQueued(tracks_[static_cast<size_t>(track)]);
  auto entry = NewEntry(track, animation, loop, mix);
  SetCurrent(track, entry);
  return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddInternal(int track, const Animation& animation, bool loop,
                                                        float delay, float mix, bool empty) {
  if (!CheckTrack(track)) return nullptr;
  std::shared_ptr<TrackEntry> last = tracks_[static_cast<size_t>(track)];
  while (last && last->next_) last = last->next_;
  auto entry = NewEntry(track, animation, loop, mix);
  if (empty) entry->trackEnd_ = entry->mixDuration_;
  if (!last) {
    SetCurrent(track, entry);
    // There is nothing to wait for on a free track, so a delay of zero or less means none. The
    // entry is current and its Start is queued at once; until the delay has run out, Update does
    // not move it and the apply functions skip it.
    entry->delay_ = delay > 0 ? delay : 0;
    return entry;
  }
  // The mix overlaps the end of the previous entry so that the new one is fully in when it completes.
  if (delay <= 0) delay = std::max(0.0f, last->TrackComplete() - entry->mixDuration_ + delay);
  // Measured in the previous entry's track time. If that entry completes at 2, the mix lasts 0.2
  // and a delay of 0 was asked for, the handover comes at 1.8. A positive delay is used as given.
  entry->delay_ = delay;
  last->next_ = entry;
  return entry;
}

// Makes `entry` current and settles what becomes of its predecessor. Example: A plays, B is set,
// and C is set before the next Update. B was never shown, so it is released and C fades from A.
// Had B been advanced, C would fade from B, which goes on fading from A, and the chain would grow
// by one.
void AnimationState::SetCurrent(int track, std::shared_ptr<TrackEntry> entry) {
  std::shared_ptr<TrackEntry> from = tracks_[static_cast<size_t>(track)];
  tracks_[static_cast<size_t>(track)] = entry;
  // An entry that was never shown is not mixed from: the one it was mixing from is.
  while (from && !from->advanced_ && from->mixingFrom_) {
    std::shared_ptr<TrackEntry> older = std::move(from->mixingFrom_);
    Release(track, from, true);
    from = std::move(older);
  }
  if (from) {
    // Without a fade, or when the predecessor was never shown, it leaves at once together with
    // everything it was fading from.
    if (entry->mixDuration_ <= 0 || !from->advanced_) {
      ReleaseChain(track, from);
    } else {
      entry->mixingFrom_ = from;
      entry->mixTime_ = 0;
    }
  }
  // Queued last, so the End of entries dropped above is delivered before the Start of the new one.
  Queue(NoteKind::Start, entry);
}

void AnimationState::Release(int track, const std::shared_ptr<TrackEntry>& entry, bool notify) {
  // An entry can be released once only, so it gets a single End and its properties are listed for
  // reset a single time.
  if (!entry || entry->released_) return;
  entry->released_ = true;
  ClearQueued(entry);
  std::vector<int>& reset = pendingReset_[static_cast<size_t>(track)];
  reset.insert(reset.end(), entry->animation_->keyedProperties.begin(),
               entry->animation_->keyedProperties.end());
  if (notify) Queue(NoteKind::End, entry);
}

void AnimationState::ReleaseChain(int track, std::shared_ptr<TrackEntry> entry) {
  while (entry) {
    // The link is taken out first, so the loop can go on to the older entry after this one has
    // been let go.
    std::shared_ptr<TrackEntry> older = std::move(entry->mixingFrom_);
    Release(track, entry, true);
    entry = std::move(older);
  }
}

void AnimationState::ClearQueued(const std::shared_ptr<TrackEntry>& entry) {
  // Queued entries never started, so they get no End either.
  std::shared_ptr<TrackEntry> next = std::move(entry->next_);
  while (next) {
    next->released_ = true;
    next = std::move(next->next_);
  }
}

// Stops the track at once, without a fade. The End notifications wait for the next Drain, and the
// pose changes in the next apply.
void AnimationState::ClearTrack(int track) {
  if (!CheckTrack(track)) return;
  std::shared_ptr<TrackEntry> current = std::move(tracks_[static_cast<size_t>(track)]);
  if (!current) return;
  ClearQueued(current);
  ReleaseChain(track, current);
}

void AnimationState::ClearTracks() {
  for (int t = 0; t < kTrackCount; ++t) ClearTrack(t);
}

// Silent, unlike ClearTracks: handlers, waiting notifications and pending resets are thrown away,
// so no End is delivered and the skeleton keeps the pose it has. Entries that callers still hold
// live on, marked as released and without handlers.
void AnimationState::Dispose() {
  for (auto& track : tracks_) {
    std::shared_ptr<TrackEntry> entry = std::move(track);
    while (entry) {
      for (auto next = entry->next_; next; next = next->next_) {
        next->released_ = true;
        next->ClearCallbacks();
      }
      entry->next_ = nullptr;
      entry->released_ = true;
      entry->ClearCallbacks();
      entry = std::move(entry->mixingFrom_);
    }
  }
  for (auto& reset : pendingReset_) reset.clear();
  notes_.clear();
  hasDeferred_ = false;
}

void AnimationState::Reset(std::shared_ptr<const SkeletonData> data) {
  // Must come before data_ is replaced, because the entries point into the animations of the old
  // data.
  Dispose();
  data_ = std::move(data);
  boneCount_ = static_cast<int>(data_->bones().size());
  unionMark_.assign(static_cast<size_t>(data_->PropertyCount()), 0);
  timeScale_ = 1;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
  if (track < 0 || track >= kTrackCount) return nullptr;
  return tracks_[static_cast<size_t>(track)];
}

// The note shares ownership of the entry, so a released entry lives until its End has been
// delivered. The event is a bare pointer into the animation.
void AnimationState::Queue(NoteKind kind, const std::shared_ptr<TrackEntry>& entry, const Event* event) {
  notes_.push_back({kind, entry, event});
}

void AnimationState::Drain() {
  if (draining_) return;  // the outer drain delivers what handlers queue
  const ScopedFlag draining(draining_);
  while (!notes_.empty()) {
    // Taken off the list before the handler runs: the handler may queue more notes or call
    // Dispose, which empties the list, and this copy keeps the entry alive meanwhile.
    Note note = std::move(notes_.front());
    notes_.pop_front();
    TrackEntry& entry = *note.entry;
    switch (note.kind) {
      case NoteKind::Start:
        entry.start_.Invoke(entry);
        break;
      case NoteKind::Complete:
        entry.complete_.Invoke(entry);
        break;
      case NoteKind::End:
        entry.end_.Invoke(entry);
        break;
      case NoteKind::Event:
        entry.event_.Invoke(entry, *note.event);
        break;
    }
  }
}

// ---------------------------------------------------------------------------------------------------
// AnimationState: time

void AnimationState::Advance(const std::shared_ptr<TrackEntry>& entry, float delta, bool fireEvents) {
  const double from = entry->trackTime_;
  // The crossing tests use the time as it is stored (a float): testing the unrounded sum would leave
  // a gap when the stored time rounds up onto a key, and that key (an event, a completion) would
  // never fire.
  const double to = static_cast<float>(from + delta);
  const bool inclusive = !entry->advanced_;  // the very first move also reports keys at its start time
  entry->advanced_ = true;
  entry->trackTime_ = static_cast<float>(to);
  if (entry->released_) return;
  const Animation& animation = *entry->animation_;
  // A step covers the times after `from` up to and including `to`. A key at 1.0 is reported by the
  // step from 0.9 to 1.0 and not again by the one that starts at 1.0.
  auto crossed = [&](double t) { return (inclusive ? t >= from : t > from) && t <= to; };
  const double duration = animation.duration;
  if (duration <= 0) {
    // A pose without length completes once, when it starts; the empty animation is no pose.
    if (!inclusive || entry->IsEmptyAnimation()) return;
    if (fireEvents)
      for (const Event& e : animation.events) Queue(NoteKind::Event, entry, &e);
    Queue(NoteKind::Complete, entry);
    return;
  }
  if (!entry->loop_) {
    if (fireEvents)
      for (const Event& e : animation.events)
        if (crossed(e.time)) Queue(NoteKind::Event, entry, &e);
    // The time runs on past the duration, so the end is crossed once and Complete is not repeated.
    if (crossed(duration)) Queue(NoteKind::Complete, entry);
    return;
  }
  // Looks at each loop the step touches. With a duration of 2, a step from 1.5 to 4.5 visits loops
  // 0 to 2 and completes at 2 and at 4; loop 2 would complete at 6, which is not reached. Within a
  // loop, events are queued before its Complete.
  int64_t firstLoop = static_cast<int64_t>(std::floor(from / duration));
  const int64_t lastLoop = static_cast<int64_t>(std::floor(to / duration));
  if (lastLoop - firstLoop > kMaxLoopsPerStep) firstLoop = lastLoop - kMaxLoopsPerStep;
  for (int64_t loop = firstLoop; loop <= lastLoop; ++loop) {
    const double start = static_cast<double>(loop) * duration;
    if (fireEvents)
      for (const Event& e : animation.events)
        if (crossed(start + e.time)) Queue(NoteKind::Event, entry, &e);
    if (crossed(start + duration)) Queue(NoteKind::Complete, entry);
  }
}

void AnimationState::Update(float deltaSeconds) {
  // Most updates have nothing to report: the drain (a no-op then) is not even called.
  if (!notes_.empty()) Drain();
  // A negative, infinite or NaN step counts as zero. Even a zero step matters to a new entry: it
  // marks it as shown and reports the keys at its start.
  const float delta = (deltaSeconds > 0 && std::isfinite(deltaSeconds) ? deltaSeconds : 0) * timeScale_;
  for (int i = 0; i < kTrackCount; ++i) {
    // The track's own slot, not a copy (no reference count to move each frame): nothing below
    // replaces it before the last use of `current`, and the track's end moves the entry out first.
    const std::shared_ptr<TrackEntry>& current = tracks_[static_cast<size_t>(i)];
    if (!current) continue;
    float currentDelta = delta * current->timeScale_;
    if (current->delay_ > 0) {
      current->delay_ -= currentDelta;
      if (current->delay_ > 0) continue;
      // What is left of the step after the delay goes into the animation: with a delay of 0.1 and
      // a step of 0.25, the entry moves by 0.15.
      currentDelta = -current->delay_;
      current->delay_ = 0;
    }
    Advance(current, currentDelta, true);

    // Entries mixing out keep playing (their completions are reported, their events are not) until the
    // entry that replaced them is fully in.
    for (TrackEntry* to = current.get(); to->mixingFrom_; to = to->mixingFrom_.get()) {
      Advance(to->mixingFrom_, delta * to->mixingFrom_->timeScale_, false);
    }
    for (TrackEntry* to = current.get(); to && to->mixingFrom_;) {
      // Fades run on the state's time, not on the entry's own time scale, so a slowed animation
      // still fades in within its mix duration.
      to->mixTime_ += delta;
      if (to->mixTime_ >= to->mixDuration_) {
        // A fully faded-in entry hides everything older, so the whole rest of the chain goes, not
        // just the next link.
        ReleaseChain(i, std::move(to->mixingFrom_));
        break;
      }
      to = to->mixingFrom_.get();
    }

    // The queued entry is taken out of its slot only when it takes over: most frames of a track with
    // a queued entry merely test it, and holding a copy would count a reference up and down.
    if (const TrackEntry* queued = current->next_.get()) {
      // How far the current entry has played past the handover point; negative while the queued
      // one still has to wait.
      const float nextTime = current->trackTime_ - queued->delay_;
      if (nextTime >= 0) {
        // Converts the surplus from the old entry's time into the state's time. An entry at time
        // scale 2 that is 0.1 too far is 0.05 seconds late, and the new entry gets those 0.05
        // seconds, scaled by its own factor.
        const float overflow = current->timeScale_ > 0 ? nextTime / current->timeScale_ : 0;
        // Must leave next_ before SetCurrent: releasing the old entry also clears its queue, which
        // would mark this one as released.
        const std::shared_ptr<TrackEntry> next = std::move(current->next_);
        next->delay_ = 0;
        SetCurrent(i, next);
        Advance(next, overflow * next->timeScale_, true);
        // The fade began at the handover point, not at the end of the step, so it gets the surplus
        // as well.
        next->mixTime_ += overflow;
      }
    } else if (current->trackTime_ >= current->trackEnd_ && !current->mixingFrom_) {
      // Reached only when nothing is queued and no fade is under way, so this entry is the last
      // one on the track and a plain Release is enough.
      const std::shared_ptr<TrackEntry> ended = std::move(tracks_[static_cast<size_t>(i)]);
      Release(i, ended, true);
    }
  }
  // Handlers run after the loop over the tracks, so they may replace or clear tracks without
  // upsetting the references used in it.
  if (!notes_.empty()) Drain();
}

// ---------------------------------------------------------------------------------------------------
// AnimationState: posing

bool AnimationState::ChainKeys(const TrackEntry* entry, int property) const {
  for (; entry; entry = entry->mixingFrom_.get())
    if (entry->animation_->Keys(property)) return true;
  return false;
}

// Tells whether a track below writes this property, in which case its value must stay. Tracks
// still waiting out a delay write nothing and do not count.
bool AnimationState::LowerTracksKey(int track, int property) const {
  for (int j = 0; j < track; ++j) {
    const TrackEntry* entry = tracks_[static_cast<size_t>(j)].get();
    if (entry && entry->delay_ <= 0 && ChainKeys(entry, property)) return true;
  }
  return false;
}

void AnimationState::Capture(const Skeleton& skeleton, Pose& pose) const {
  const auto& bones = skeleton.bones();
  pose.bones.resize(bones.size());
  for (size_t i = 0; i < bones.size(); ++i) {
    const Bone& b = bones[i];
    pose.bones[i] = {b.rotation, b.x, b.y, b.scaleX, b.scaleY};
  }
  const auto& slots = skeleton.slots();
  pose.slots.resize(slots.size());
  for (size_t i = 0; i < slots.size(); ++i) {
    const Slot& s = slots[i];
    // Points at the slot's own name instead of copying it; nullptr stands for no attachment. Store
    // recognises an untouched slot by this very address.
    pose.slots[i] = {s.color, s.attachmentName().empty() ? nullptr : &s.attachmentName()};
  }
}

void AnimationState::Store(const Pose& pose, Skeleton& skeleton) const {
  auto& bones = skeleton.bones();
  for (size_t i = 0; i < bones.size(); ++i) {
    Bone& b = bones[i];
    const BonePose& p = pose.bones[i];
    b.rotation = p.rotation;
    b.x = p.x;
    b.y = p.y;
    b.scaleX = p.scaleX;
    b.scaleY = p.scaleY;
  }
  auto& slots = skeleton.slots();
  for (size_t i = 0; i < slots.size(); ++i) {
    Slot& s = slots[i];
    const SlotPose& p = pose.slots[i];
    s.color = p.color;
    const std::string& shown = s.attachmentName();
    if (p.attachment == &shown) continue;
    const std::string_view wanted = p.attachment ? std::string_view(*p.attachment) : std::string_view();
    // Compared by text, since the same name may come from the setup data or from a timeline;
    // SetAttachment is called only for a real change.
    if (wanted != shown) skeleton.SetAttachment(static_cast<int>(i), std::string(wanted));
  }
}

// Offers the template functions the same access as Pose, but writes bones and colours straight
// into the skeleton, which spares the copies of Capture and Store. Attachments are held back until
// Resolve, so a slot written by several tracks changes at most once, to the value written last.
// Resolve must therefore follow the writes.
class AnimationState::DirectPose {
 public:
  DirectPose(Skeleton& skeleton, std::vector<const std::string*>& attachments, std::vector<int>& touched)
      : skeleton_(skeleton), attachments_(attachments), touched_(touched) {
    // Fills only newly added places; the others hold the marker already, because Resolve puts it
    // back.
    attachments_.resize(skeleton.slots().size(), &kUntouched);
  }
  Bone& bone(size_t i) { return skeleton_.bones()[i]; }
  Color& color(size_t i) { return skeleton_.slots()[i].color; }
  void SetAttachment(size_t i, const std::string* name) {
    // The marker is told by its address, as nullptr already means no attachment. Testing it lists
    // each slot once, however many tracks write it.
    if (attachments_[i] == &kUntouched) touched_.push_back(static_cast<int>(i));
    attachments_[i] = name;
  }
  // Shows what the tracks wrote, as Store does, and forgets it for the next apply.
  void Resolve() {
    for (const int i : touched_) {
      const std::string* wanted = attachments_[static_cast<size_t>(i)];
      attachments_[static_cast<size_t>(i)] = &kUntouched;
      const std::string_view name = wanted ? std::string_view(*wanted) : std::string_view();
      if (name != skeleton_.slots()[static_cast<size_t>(i)].attachmentName())
        skeleton_.SetAttachment(i, std::string(name));
    }
    touched_.clear();
  }

 private:
  Skeleton& skeleton_;
  std::vector<const std::string*>& attachments_;
  std::vector<int>& touched_;
};

// Properties are numbered with three for each bone (rotation, position, scale), followed by two
// for each slot (colour, attachment). With 10 bones, property 7 is the position of bone 2, and
// property 33 is the attachment of slot 1, since 33 - 30 = 3.
template <class Target>
void AnimationState::WriteSetup(Target& pose, int property) const {
  const int boneProperties = boneCount_ * 3;
  if (property < boneProperties) {
    const BoneData& setup = data_->bones()[static_cast<size_t>(property / 3)];
    auto& b = pose.bone(static_cast<size_t>(property / 3));
    switch (property % 3) {
      case 0:
        b.rotation = setup.rotation;
        break;
      case 1:
        b.x = setup.x;
        b.y = setup.y;
        break;
      default:
        b.scaleX = setup.scaleX;
        b.scaleY = setup.scaleY;
        break;
    }
    return;
  }
  const int slot = (property - boneProperties) / 2;
  const SlotData& setup = data_->slots()[static_cast<size_t>(slot)];
  if ((property - boneProperties) % 2 == 0) {
    pose.color(static_cast<size_t>(slot)) = setup.color;
  } else {
    pose.SetAttachment(static_cast<size_t>(slot), setup.attachment.empty() ? nullptr : &setup.attachment);
  }
}

// Has to run before the track's own writes. Higher tracks need no check: they write later and
// cover the setup value anyway.
template <class Target>
void AnimationState::ResetReleased(int track, const TrackEntry* entry, Target& pose) {
  // Properties whose animation went away return to the setup pose, unless something still keys them.
  std::vector<int>& reset = pendingReset_[static_cast<size_t>(track)];
  for (const int property : reset) {
    const bool stillKeyed = entry && entry->delay_ <= 0 && ChainKeys(entry, property);
    if (!stillKeyed && !LowerTracksKey(track, property)) WriteSetup(pose, property);
  }
  reset.clear();
}

// Writes the animation's pose at `time`. Rotation and translation are added to the setup pose and
// scale multiplies it, while colour and attachment replace it. Between two keys the values run
// linearly.
template <class Target>
void AnimationState::ApplyAnimation(const Animation& animation, float time, Target& pose) const {
  for (const Timeline& t : animation.timelines) {
    const auto& times = t.times;
    const size_t count = times.size();
    // Key at or before `time` (the first key before the animation's first key time).
    size_t key = 0;
    float percent = 0;
    // Reads the first key unchecked, so a timeline must have at least one.
    if (time >= times[0]) {
      // Finds the first key after `time` and steps back by one. With keys at 0, 0.5 and 1, a time
      // of 0.75 gives key 1 and a percent of 0.5. A stepped key keeps percent at 0 and so holds
      // its value until the next key; the last key holds for good.
      key = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
      if (key + 1 < count && !t.stepped[key]) percent = (time - times[key]) / (times[key + 1] - times[key]);
    }
    const size_t nextKey = key + 1 < count ? key + 1 : key;
    auto value = [&](size_t width, size_t channel) {
      // The values of one key lie side by side: `width` numbers for each key, `channel` picking
      // one of them.
      const float v0 = t.values[key * width + channel];
      const float v1 = t.values[nextKey * width + channel];
      return v0 + (v1 - v0) * percent;
    };
    switch (t.kind) {
      case TimelineKind::Rotate: {
        const BoneData& setup = data_->bones()[static_cast<size_t>(t.target)];
        pose.bone(static_cast<size_t>(t.target)).rotation = setup.rotation + value(1, 0);
        break;
      }
      case TimelineKind::Translate: {
        const BoneData& setup = data_->bones()[static_cast<size_t>(t.target)];
        auto& b = pose.bone(static_cast<size_t>(t.target));
        b.x = setup.x + value(2, 0);
        b.y = setup.y + value(2, 1);
        break;
      }
      case TimelineKind::Scale: {
        const BoneData& setup = data_->bones()[static_cast<size_t>(t.target)];
        auto& b = pose.bone(static_cast<size_t>(t.target));
        b.scaleX = setup.scaleX * value(2, 0);
        b.scaleY = setup.scaleY * value(2, 1);
        break;
      }
      case TimelineKind::Color:
        pose.color(static_cast<size_t>(t.target)) = {value(4, 0), value(4, 1), value(4, 2), value(4, 3)};
        break;
      case TimelineKind::Attachment:
        // Names are not blended; the key in force decides. The pointer leads into the animation,
        // which must exist until the pose has been stored or resolved.
        pose.SetAttachment(static_cast<size_t>(t.target), t.hasName[key] ? &t.names[key] : nullptr);
        break;
    }
  }
}

// Works from the oldest entry to the newest: the recursion first leaves the blend of everything
// older in `out`, then this entry is posed on its own from `base` and mixed over it. Only
// properties in union_ are blended.
void AnimationState::EvaluateChain(const TrackEntry& entry, const Pose& base, Pose& out, size_t depth) {
  if (!entry.mixingFrom_) {
    out = base;
    ApplyAnimation(*entry.animation_, entry.animationTime(), out);
    return;
  }
  EvaluateChain(*entry.mixingFrom_, base, out, depth + 1);
  // Must follow the recursion: deeper calls can enlarge the vector, which would invalidate a
  // reference taken earlier.
  if (chainScratch_.size() <= depth) chainScratch_.resize(depth + 1);
  Pose& to = chainScratch_[depth];
  to = base;
  ApplyAnimation(*entry.animation_, entry.animationTime(), to);
  // The share of the newer entry: 0.05 seconds into a mix of 0.2 gives 0.25. A mix without length
  // counts as finished.
  const float alpha = entry.mixDuration_ > 0 ? std::min(1.0f, entry.mixTime_ / entry.mixDuration_) : 1.0f;
  const int boneProperties = boneCount_ * 3;
  for (const int property : union_) {
    if (property < boneProperties) {
      BonePose& o = out.bones[static_cast<size_t>(property / 3)];
      const BonePose& t = to.bones[static_cast<size_t>(property / 3)];
      switch (property % 3) {
        case 0:
          // Turns the short way round, since std::remainder yields a difference between -180 and
          // 180. From 350 to 10 it is 20, so at half the mix the angle is 360 and not 180.
          o.rotation += std::remainder(t.rotation - o.rotation, 360.0f) * alpha;
          break;
        case 1:
          o.x += (t.x - o.x) * alpha;
          o.y += (t.y - o.y) * alpha;
          break;
        default:
          o.scaleX += (t.scaleX - o.scaleX) * alpha;
          o.scaleY += (t.scaleY - o.scaleY) * alpha;
          break;
      }
      continue;
    }
    const size_t slot = static_cast<size_t>((property - boneProperties) / 2);
    if ((property - boneProperties) % 2 == 0) {
      out.slots[slot].color = Color::Lerp(out.slots[slot].color, to.slots[slot].color, alpha);
    } else if (alpha > 0) {
      // Names cannot be mixed, so the newer entry's attachment takes over as soon as its fade has
      // begun.
      out.slots[slot].attachment = to.slots[slot].attachment;
    }
  }
}

void AnimationState::Apply(Skeleton& skeleton) {
  // Bones, slots and property numbers are looked up by index, which holds only for a skeleton
  // built from the same data.
  if (skeleton.dataPtr() != data_) {
    Debug::LogError("skeleton " + data_->name() + ": animation state applied to a skeleton of other data");
    return;
  }
  // A full apply replaces a pose that was put off, so a later ApplyDeferred must not write the
  // older one over it.
  hasDeferred_ = false;
  // Only a fade needs whole poses to blend; without one the tracks can write straight into the
  // skeleton.
  if (!AnyTrackMixes()) {
    ApplyDirect(skeleton);
    return;
  }
  Capture(skeleton, current_);
  for (int i = 0; i < kTrackCount; ++i) {
    const TrackEntry* entry = tracks_[static_cast<size_t>(i)].get();
    ResetReleased(i, entry, current_);
    if (!entry || entry->delay_ > 0) continue;
    if (!entry->mixingFrom_) {
      ApplyAnimation(*entry->animation_, entry->animationTime(), current_);
      continue;
    }
    // Cross-fade: every property keyed anywhere in the chain blends; a side that does not key it
    // contributes the setup value (or the lower tracks' value where they key it).
    union_.clear();
    for (const TrackEntry* e = entry; e; e = e->mixingFrom_.get()) {
      for (const int property : e->animation_->keyedProperties) {
        // The marks keep a property keyed by several entries from being listed, and so blended,
        // twice.
        if (!unionMark_[static_cast<size_t>(property)]) {
          unionMark_[static_cast<size_t>(property)] = 1;
          union_.push_back(property);
        }
      }
    }
    // Clears just the marks that were set, so the table is all zero again for the next fade
    // without a pass over its full length.
    for (const int property : union_) unionMark_[static_cast<size_t>(property)] = 0;
    // current_ still holds last frame's result for properties this track keys. Where no lower
    // track has written them anew, the setup value must replace it, or the fade would feed on its
    // own output.
    base_ = current_;
    for (const int property : union_)
      if (!LowerTracksKey(i, property)) WriteSetup(base_, property);
    EvaluateChain(*entry, base_, current_, 0);
  }
  Store(current_, skeleton);
}

bool AnimationState::AnyTrackMixes() const {
  for (const auto& entry : tracks_)
    if (entry && entry->delay_ <= 0 && entry->mixingFrom_) return true;
  return false;
}

void AnimationState::ApplyDirect(Skeleton& skeleton) {
  DirectPose pose(skeleton, directAttachment_, directTouched_);
  for (int i = 0; i < kTrackCount; ++i) {
    const TrackEntry* entry = tracks_[static_cast<size_t>(i)].get();
    // The resets go first, so the values this track writes next are not overwritten by setup
    // values.
    if (!pendingReset_[static_cast<size_t>(i)].empty()) ResetReleased(i, entry, pose);
    if (entry && entry->delay_ <= 0) ApplyAnimation(*entry->animation_, entry->animationTime(), pose);
  }
  pose.Resolve();
}

// First half of an apply split in two: it settles the animation and time of each track, and
// ApplyDeferred does the writing later. It returns false and changes nothing when the skeleton has
// other data or a fade is running, which only Apply can pose.
bool AnimationState::DeferApply(Skeleton& skeleton) {
  if (skeleton.dataPtr() != data_ || AnyTrackMixes()) return false;
  // The resets depend on which tracks key what now, so they happen now (seldom: when an animation
  // went away); what the tracks write is fixed by their animations and times, kept here.
  if (std::any_of(pendingReset_.begin(), pendingReset_.end(), [](const auto& r) { return !r.empty(); })) {
    DirectPose pose(skeleton, directAttachment_, directTouched_);
    for (int i = 0; i < kTrackCount; ++i) ResetReleased(i, tracks_[static_cast<size_t>(i)].get(), pose);
    pose.Resolve();
  }
  for (int i = 0; i < kTrackCount; ++i) {
    const TrackEntry* entry = tracks_[static_cast<size_t>(i)].get();
    const bool plays = entry && entry->delay_ <= 0;
    // The time is copied, so moving the entries afterwards does not alter the pose put off here.
    // The animation is a bare pointer; Dispose, and with it Reset, withdraws the deferred pose by
    // clearing hasDeferred_.
    deferred_[static_cast<size_t>(i)] =
        plays ? DeferredTrack{entry->animation_, entry->animationTime()} : DeferredTrack{};
  }
  hasDeferred_ = true;
  return true;
}

void AnimationState::ApplyDeferred(Skeleton& skeleton) {
  if (!hasDeferred_ || skeleton.dataPtr() != data_) return;
  // A deferred pose is used once; further calls do nothing until DeferApply succeeds again.
  hasDeferred_ = false;
  DirectPose pose(skeleton, directAttachment_, directTouched_);
  // Reads only the saved animations and times, in track order, so higher tracks again write over
  // lower ones.
  for (const DeferredTrack& track : deferred_)
    if (track.animation) ApplyAnimation(*track.animation, track.time, pose);
  pose.Resolve();
}

}  // namespace engine
