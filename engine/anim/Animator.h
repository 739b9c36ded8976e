#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorBindings.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
  std::string name;             // empty when the layer plays nothing
  float normalizedTime = 0.0f;  // time / length; past 1 once the clip ended (its integer part counts loops)
  float length = 0.0f;
  bool loop = false;
  bool IsName(std::string_view state) const { return !name.empty() && name == state; }
};

// Plays clips of named states on layers, in LoopPhase::Animation. Layers apply in order, so a later
// layer's curves win. Clip events send their function name as a message to this object's components
// (GameObject::SendMessage), each exactly once per pass over its time, even when a frame steps over it.
// Disabling the animator (or its object) returns every layer to its default state at time 0.
class Animator : public Behaviour {
 public:
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  void SetController(std::shared_ptr<const AnimatorController> controller);
  // Adds a state to `layer` (layers are created as needed); the first state of a layer is its default.
  void AddState(std::string_view state, std::shared_ptr<const AnimationClip> clip, int layer = 0,
                float speed = 1.0f);

  // Plays `state` on `layer` (-1: the first layer that has it) from `normalizedTime`; with kKeepTime
  // a state that is already playing goes on and another starts from 0. The state changes at once; its
  // pose and events follow in the next animator update. An unknown state logs a warning.
  void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
  bool HasState(int layer, std::string_view state) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed > 0.0f ? speed : 0.0f; }
  AnimatorUpdateMode updateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

  // Advances every layer by `deltaSeconds` (times the speeds), applies the pose and fires events.
  // The animator system calls it each frame with scaled or unscaled time per the update mode.
  void Advance(float deltaSeconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
  };
  struct Binding {
    const AnimationClip::CurveData* curve;
    AnimatorBindings::Target target;
    size_t segment = 0;  // where the curve was sampled last
  };
  struct Layer {
    std::vector<State> states;
    int defaultState = 0;
    int current = -1;
    float time = 0.0f;
    bool fresh = false;  // events at exactly `time` are still due
    bool bound = false;
    // Set on binding, for the update: the current state's clip and speed (so that an update reads no
    // state list), whether a write may run other code, and the clip's first event time (a clip that
    // does not loop has nothing due before it).
    bool callsBack = false;
    const AnimationClip* clip = nullptr;
    float stateSpeed = 1.0f;
    float firstEvent = 0.0f;
    uint64_t playSerial = 0;
    std::vector<Binding> bindings;
  };
  // Ask the cache ahead of a pass over many animators for what Advance reads, each step once the one
  // before is in: the animator's fields (through its handle, reading neither), the layers, their
  // clips and binding lists, then the curves and written objects.
  struct FieldSpan {
    size_t offset = 0;  // from the animator's start
    size_t bytes = 0;
  };
  // Where the fields an update reads lie in an animator (the same in every one).
  FieldSpan ReadFields() const;
  static void PrefetchHandle(const Ref<Animator>& handle, FieldSpan fields);
  void PrefetchLayers() const;
  void PrefetchBindingLists() const;
  void PrefetchBindings() const;
  Layer& LayerAt(int layer);
  void Bind(Layer& layer);
  // Writes the layer's pose at its time; false when a write's callback stopped the animator or took
  // its layers away.
  bool Sample(Layer& layer);
  // The same for a layer whose writes may run other code, at clip time `t`.
  bool SampleCallingBack(Layer& layer, float t);
  // Fires the events of the layer's clip between two times; false when a handler changed the layer's
  // state or took the animator away.
  bool FireEvents(Layer& layer, float from, float to);
  void ResetToDefaults();

  std::vector<Layer> layers_;
  // Counts changes that may move or drop layers (new controller, new state), so that an update can
  // tell when an event handler did so under it.
  uint64_t layout_ = 0;
  float speed_ = 1.0f;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  // Where the per-engine service lists this animator while it is enabled (-1: not listed), so that
  // leaving the list costs the same however many animators there are.
  int32_t serviceIndex_ = -1;
  friend class AnimatorService;
};

}  // namespace engine
