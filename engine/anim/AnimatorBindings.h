#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

class GameObject;

// Which property of an object a clip curve drives. Built in: "position" (local, 3 values), "scale"
// (local, 3), "rotation" (local Euler angles in degrees, 3), "active" (1: active when >= 0.5). Other
// modules register their own ("alpha", "color" for graphics and canvas groups) at start-up.
class AnimatorBindings {
 public:
  // Receives a curve's values (`count` of them) each time the animator samples it.
  using Setter = std::function<void(const float* values, int count)>;
  // Makes the setter for `object`, or an empty one when the object lacks what the property needs.
  // The setter must not keep raw pointers: hold Refs and test them.
  using Binder = std::function<Setter(GameObject& object)>;

  // The typed form, for properties that many animators drive every frame: a resolver picks the
  // object that holds the property (null: the object lacks it) and a plain function writes the values
  // into it. A writer only stores values: it sends no message and runs no callback, so an animator
  // need not check after it that it still plays.
  using Resolver = Object* (*)(GameObject& object);
  using Writer = void (*)(Object& target, const float* values, int count);

  // A curve's resolved target: what an animator writes each time it samples the curve.
  class Target {
   public:
    Target() = default;
    explicit operator bool() const { return writer_ != nullptr || static_cast<bool>(setter_); }
    // Nothing happens once the target object is gone.
    void Write(const float* values, int count) const {
      if (writer_ != nullptr) {
        if (Object* object = object_.get()) writer_(*object, values, count);
      } else {
        setter_(values, count);
      }
    }
    // Asks the cache for the written object (as much of it as a write touches) ahead of a pass over
    // many animators. Reads neither the object nor its liveness.
    void Prefetch() const {
      __builtin_prefetch(object_.LifeBlockPtr());
      const char* const first = reinterpret_cast<const char*>(object_.RawUnchecked());
      if (first == nullptr) return;
      for (uint32_t at = 0; at < touchedBytes_; at += 64) __builtin_prefetch(first + at);
      __builtin_prefetch(first + touchedBytes_ - 1);
    }
    // True when a write may run other code (a setter, an activation), which may stop the animator.
    bool mayCallBack() const { return callsBack_; }

   private:
    friend class AnimatorBindings;
    Ref<Object> object_;
    Writer writer_ = nullptr;
    Setter setter_;
    // How many of the object's first bytes a write reads or changes (a transform's flags and values lie
    // past its first lines).
    uint32_t touchedBytes_ = 1;
    bool callsBack_ = true;
  };

  // Adds a binder for `property`; several may share a name (tried in registration order, the first
  // that gives a target wins), so that an alpha curve finds a canvas group or a graphic.
  static void Register(std::string property, Binder binder);
  static void RegisterWriter(std::string property, Resolver resolve, Writer write);
  static Target Bind(std::string_view property, GameObject& object);
};

}  // namespace engine
