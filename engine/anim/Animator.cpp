#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// A looping clip passes at most this many loops per update (events fire in each).
constexpr int kMaxLoopsPerUpdate = 1000;
constexpr float kSnap = 1e-5f;

}  // namespace

// The enabled animators of one engine, advanced in LoopPhase::Animation after the tweens.
class AnimatorService final : public EngineService {
 public:
  AnimatorService() : engine_(Engine::Current()) {
    system_ = engine_.Loop().AddSystem(LoopPhase::Animation, 10, [this] { Step(); });
  }
  ~AnimatorService() override { engine_.Loop().RemoveSystem(system_); }

  void Add(Animator* animator) {
    readFields_ = animator->ReadFields();
    animator->serviceIndex_ = static_cast<int32_t>(animators_.size());
    animators_.emplace_back(animator);
  }
  void Remove(Animator* animator) {
    const int32_t i = animator->serviceIndex_;
    if (i < 0 || static_cast<size_t>(i) >= animators_.size() ||
        animators_[static_cast<size_t>(i)].get() != animator)
      return;
    animators_[static_cast<size_t>(i)] = nullptr;
    animator->serviceIndex_ = -1;
    ++holes_;
  }

 private:
  void Step() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    const size_t n = animators_.size();  // animators enabled during the pass start next frame
    // The animators, their layers and the objects they write are scattered over the heap and each is
    // read once a pass: they are fetched ahead in four steps (the animator's own fields, its layers,
    // their binding lists and clips, then the curves and written objects), each step reading only
    // what an earlier one fetched, so the pass does not wait on each in turn.
    constexpr size_t kAhead = 4;
    for (size_t i = 0; i < n; ++i) {
      if (i + 4 * kAhead < n) Animator::PrefetchHandle(animators_[i + 4 * kAhead], readFields_);
      if (i + 3 * kAhead < n)
        if (const Animator* ahead = animators_[i + 3 * kAhead].get()) ahead->PrefetchLayers();
      if (i + 2 * kAhead < n)
        if (const Animator* ahead = animators_[i + 2 * kAhead].get()) ahead->PrefetchBindingLists();
      if (i + kAhead < n)
        if (const Animator* ahead = animators_[i + kAhead].get()) ahead->PrefetchBindings();
      // The list holds exactly the animators that are active and enabled: OnDisable takes one out at
      // once (its slot goes null), so the pass reads no game object to ask.
      Animator* a = animators_[i].get();
      if (!a) continue;
      a->Advance(a->updateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
    }
    // Pooled animators (damage numbers) come and go every frame: the list closes up once a quarter of
    // it is holes rather than after every pass, which keeps a pass linear in the animators playing.
    if (holes_ > 0 && holes_ * 4 >= animators_.size()) {
      // Destroyed animators leave holes too (their references went null): the list closes up and
      // every animator learns its new place.
      std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
      for (size_t i = 0; i < animators_.size(); ++i)
        animators_[i].get()->serviceIndex_ = static_cast<int32_t>(i);
      holes_ = 0;
    }
  }

  Engine& engine_;
  LoopSystemId system_ = 0;
  std::vector<Ref<Animator>> animators_;
  Animator::FieldSpan readFields_;  // the same for every animator, taken from a live one
  size_t holes_ = 0;                // left by Remove since the list last closed up
};

Animator::FieldSpan Animator::ReadFields() const {
  const char* const start = reinterpret_cast<const char*>(this);
  const char* const first = reinterpret_cast<const char*>(&layers_);
  const char* const last = reinterpret_cast<const char*>(&serviceIndex_ + 1);
  return {static_cast<size_t>(first - start), static_cast<size_t>(last - first)};
}

void Animator::PrefetchHandle(const Ref<Animator>& handle, FieldSpan fields) {
  // The handle's liveness and the fields an update reads; the object's first lines hold only what
  // every component has, which the pass does not read. The animator may be gone: its address is
  // only offset, never used to reach a member.
  __builtin_prefetch(handle.LifeBlockPtr());
  if (const Animator* animator = handle.RawUnchecked()) {
    if (fields.bytes == 0) return;
    const char* const first = reinterpret_cast<const char*>(animator) + fields.offset;
    __builtin_prefetch(first);
    __builtin_prefetch(first + fields.bytes - 1);
  }
}

void Animator::PrefetchLayers() const {
  PrefetchBytes(layers_.data(), layers_.size() * sizeof(Layer));
}

void Animator::PrefetchBindingLists() const {
  for (const Layer& layer : layers_) {
    __builtin_prefetch(layer.clip);
    PrefetchBytes(layer.bindings.data(), layer.bindings.size() * sizeof(Binding));
  }
}

void Animator::PrefetchBindings() const {
  for (const Layer& layer : layers_) {
    for (const Binding& b : layer.bindings) {
      __builtin_prefetch(b.curve);
      b.target.Prefetch();
    }
  }
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  ++layout_;
  layers_.clear();
  if (!controller) return;
  for (size_t l = 0; l < controller->layers().size(); ++l) {
    const AnimatorController::Layer& source = controller->layers()[l];
    for (const AnimatorController::State& state : source.states) {
      AddState(state.name, state.clip, static_cast<int>(l), state.speed);
    }
    Layer& layer = layers_[l];
    for (size_t s = 0; s < layer.states.size(); ++s) {
      if (layer.states[s].name == source.defaultState) layer.defaultState = static_cast<int>(s);
    }
    layer.current = layer.defaultState;
  }
}

Animator::Layer& Animator::LayerAt(int layer) {
  if (static_cast<size_t>(layer) >= layers_.size()) layers_.resize(static_cast<size_t>(layer) + 1);
  return layers_[static_cast<size_t>(layer)];
}

void Animator::AddState(std::string_view state, std::shared_ptr<const AnimationClip> clip, int layer,
                        float speed) {
  if (layer < 0 || !clip) return;
  ++layout_;
  Layer& l = LayerAt(layer);
  l.states.push_back(State{std::string(state), std::move(clip), speed > 0.0f ? speed : 0.0f});
  if (l.current < 0) {
    l.current = l.defaultState;
    l.time = 0.0f;
    l.fresh = true;
    l.bound = false;
  }
}

bool Animator::HasState(int layer, std::string_view state) const {
  if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return false;
  const auto& states = layers_[static_cast<size_t>(layer)].states;
  return std::any_of(states.begin(), states.end(), [&](const State& s) { return s.name == state; });
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  for (size_t l = 0; l < layers_.size(); ++l) {
    if (layer >= 0 && static_cast<size_t>(layer) != l) continue;
    Layer& target = layers_[l];
    for (size_t s = 0; s < target.states.size(); ++s) {
      if (target.states[s].name != state) continue;
      const int index = static_cast<int>(s);
      if (normalizedTime == kKeepTime && target.current == index) return;
      const float length = target.states[s].clip->length();
      const float from =
          (normalizedTime == kKeepTime || !std::isfinite(normalizedTime)) ? 0.0f : normalizedTime;
      target.current = index;
      target.time = std::max(from, 0.0f) * length;
      target.fresh = true;
      target.bound = false;
      ++target.playSerial;
      return;
    }
  }
  Debug::LogWarning("Animator on \"" + gameObject().name() + "\": no state \"" + std::string(state) + "\"" +
                    (layer >= 0 ? " on layer " + std::to_string(layer) : ""));
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return info;
  const Layer& l = layers_[static_cast<size_t>(layer)];
  if (l.current < 0 || static_cast<size_t>(l.current) >= l.states.size()) return info;
  const State& s = l.states[static_cast<size_t>(l.current)];
  info.name = s.name;
  info.length = s.clip->length();
  info.loop = s.clip->loop();
  info.normalizedTime = info.length > 0.0f ? l.time / info.length : 1.0f;
  return info;
}

void Animator::Bind(Layer& layer) {
  layer.bindings.clear();
  layer.bound = true;
  const State& state = layer.states[static_cast<size_t>(layer.current)];
  const AnimationClip& clip = *state.clip;
  layer.clip = &clip;
  layer.stateSpeed = state.speed;
  layer.firstEvent =
      clip.events().empty() ? std::numeric_limits<float>::infinity() : clip.events().front().time;
  layer.callsBack = false;
  for (const AnimationClip::CurveData& curve : clip.curves()) {
    Transform* node = curve.path.empty() ? &transform() : transform().Find(curve.path);
    AnimatorBindings::Target target =
        node ? AnimatorBindings::Bind(curve.property, node->gameObject()) : AnimatorBindings::Target();
    if (!target) {
      Debug::LogWarning("Animator on \"" + gameObject().name() + "\": clip \"" + clip.name() +
                        "\" animates \"" + curve.property + "\" of \"" + curve.path +
                        "\", which is missing there");
      continue;
    }
    layer.callsBack = layer.callsBack || target.mayCallBack();
    layer.bindings.push_back(Binding{&curve, std::move(target)});
  }
}

// Inlined into the update: most layers' writes only store values, and for those the sample is a
// short loop that should not pay a call and a frame of its own per layer.
[[gnu::always_inline]] inline bool Animator::Sample(Layer& layer) {
  const AnimationClip& clip = *layer.clip;
  const float length = clip.length();
  float t = layer.time;
  if (clip.loop() && length > 0.0f) {
    t = std::fmod(t, length);
  } else {
    t = std::min(t, length);
  }
  if (layer.callsBack) return SampleCallingBack(layer, t);
  float values[AnimationClip::kLanes];
  for (Binding& b : layer.bindings) {
    b.curve->SampleFrom(t, values, b.segment);
    b.target.Write(values, b.curve->components);
  }
  return true;
}

bool Animator::SampleCallingBack(Layer& layer, float t) {
  // A write may run other code: it may deactivate the object (the pose is still written whole), or
  // destroy the animator or drop its layers (then `layer` is gone and nothing more is read of it).
  float values[AnimationClip::kLanes];
  const Ref<Animator> self(this);
  const uint64_t layout = layout_;
  for (size_t i = 0; i < layer.bindings.size(); ++i) {
    Binding& b = layer.bindings[i];
    b.curve->SampleFrom(t, values, b.segment);
    b.target.Write(values, b.curve->components);
    if (!self || layout_ != layout) return false;
  }
  return isActiveAndEnabled();
}

bool Animator::FireEvents(Layer& layer, float from, float to) {
  const State& state = layer.states[static_cast<size_t>(layer.current)];
  const std::vector<AnimationClip::Event>& events = state.clip->events();
  if (events.empty()) return true;
  const float length = state.clip->length();
  // Most updates of a clip that does not loop fire nothing (the events sit at its end, say): they are
  // told apart before anything is held for the handlers.
  if (!state.clip->loop() || length <= 0.0f) {
    if (from > length || (from == length && !layer.fresh)) return true;
    if (events.front().time > std::min(to, length) || events.back().time < from) return true;
  }
  const std::shared_ptr<const AnimationClip> clip = state.clip;  // kept while handlers run
  const uint64_t serial = layer.playSerial;
  const uint64_t layout = layout_;
  const Ref<Animator> self(this);
  // Fires the events whose clip time lies in (lo, hi], or [lo, hi] when `inclusive`.
  const auto fireRange = [&](float lo, float hi, bool inclusive) {
    for (const AnimationClip::Event& e : clip->events()) {
      if (e.time > hi) break;
      if (e.time < lo || (!inclusive && e.time == lo)) continue;
      gameObject().SendMessage(e.function, e.argument);
      // `layer` is not touched again once a handler may have moved it.
      if (!self || !isActiveAndEnabled() || layout_ != layout || layer.playSerial != serial) return false;
    }
    return true;
  };
  if (!clip->loop() || length <= 0.0f) return fireRange(from, std::min(to, length), layer.fresh);
  // A looping clip: each pass over the clip fires its events again. A pass is told by the same float
  // products that bound it (a quotient alone may round across a boundary the product does not), so
  // an update that ends a rounding error short of a boundary and the next one that crosses it agree
  // on where the boundary is: its end and start events fire once each, in that order.
  const auto passOf = [length](float time) {
    int pass = static_cast<int>(std::floor(time / length));
    if (static_cast<float>(pass) * length > time) {
      --pass;
    } else if (static_cast<float>(pass + 1) * length <= time) {
      ++pass;
    }
    return pass;
  };
  const int firstPass = passOf(from);
  const int lastPass = passOf(to);
  for (int pass = firstPass, guard = 0; pass <= lastPass && guard < kMaxLoopsPerUpdate; ++pass, ++guard) {
    const float passStart = static_cast<float>(pass) * length;
    // Passes before the last are walked to the clip's end; passes after the first from time 0, which
    // they include (so an update ending exactly on a boundary fires the next pass's time-0 events,
    // and the following update starts just after them).
    const float lo = pass == firstPass ? from - passStart : 0.0f;
    const float hi = pass == lastPass ? to - passStart : length;
    const bool entered = pass != firstPass || layer.fresh;
    if (!fireRange(lo, hi, entered)) return false;
  }
  return true;
}

void Animator::Advance(float deltaSeconds) {
  for (size_t l = 0; l < layers_.size(); ++l) {
    Layer& layer = layers_[l];
    if (layer.current < 0 || static_cast<size_t>(layer.current) >= layer.states.size()) continue;
    if (!layer.bound) Bind(layer);
    const AnimationClip& clip = *layer.clip;
    const float from = layer.time;
    const float delta = std::max(deltaSeconds, 0.0f) * speed_ * layer.stateSpeed;
    float to = from + delta;
    // Frame steps summed in float fall just short of round lengths (96 steps of 1/60 s make less
    // than 1.6 s); the end of a clip and its end event should not wait a frame for that.
    const float length = clip.length();
    if (!clip.loop() && to < length && length - to < kSnap) to = length;
    const uint64_t serial = layer.playSerial;
    const uint64_t layout = layout_;
    layer.time = to;
    if (!Sample(layer)) return;
    // A setter that played another state: as when an event handler does, it starts in the next
    // update, and the old clip's events are not looked for in the new one.
    if (layer.playSerial != serial) continue;
    // Most updates of a clip that does not loop have no event due (a damage number's sits at its
    // end): that is told apart here, before anything is held for the handlers.
    const bool eventsDue = clip.loop() ? !clip.events().empty() : layer.firstEvent <= to;
    if (eventsDue) {
      const Ref<Animator> self(this);
      if (!FireEvents(layer, from, to)) {
        // A handler replaced the layers: the new ones start in the next update.
        if (!self || !isActiveAndEnabled() || layout_ != layout) return;
        continue;  // a handler played another state: it starts in the next update
      }
    }
    if (layer.playSerial == serial) layer.fresh = false;
  }
}

void Animator::ResetToDefaults() {
  for (Layer& layer : layers_) {
    layer.current = layer.states.empty() ? -1 : layer.defaultState;
    layer.time = 0.0f;
    layer.fresh = true;
    layer.bound = false;
    ++layer.playSerial;
  }
}

void Animator::OnEnable() {
  Engine::Current().GetService<AnimatorService>().Add(this);
}

void Animator::OnDisable() {
  if (AnimatorService* service = Engine::Current().FindService<AnimatorService>()) service->Remove(this);
  ResetToDefaults();
}

}  // namespace engine
