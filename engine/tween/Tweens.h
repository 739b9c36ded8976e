#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenPlugin.h"
#include "engine/tween/TweenValue.h"

namespace engine {

// Creating and controlling tweens. Tweens advance in the Animation phase of the player loop, in the
// order they were created; a tween created during that phase first advances in the next frame.
class Tweens {
 public:
  // Tweens any value from what `getter` gives when the tween starts to `end`, through `setter`.
  // Without SetTarget the caller keeps whatever the functions touch alive (or kills the tween).
  template <class T>
  static Tween To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    return Custom(std::make_unique<ValuePlugin<T>>(std::move(getter), std::move(setter), std::move(end)),
                  duration);
  }
  // Runs `plugin` over `duration` seconds: the extension point for other modules' shortcuts.
  static Tween Custom(std::unique_ptr<TweenPlugin> plugin, float duration);
  // An empty sequence.
  static ::engine::Sequence Sequence();

  // Kill every (top-level) tween with the id / the target; returns how many.
  static int Kill(const TweenId& id, bool complete = false);
  static int KillTarget(const Object* target, bool complete = false);
  static int KillAll(bool complete = false);
  static int Pause(const TweenId& id);
  static int PauseTarget(const Object* target);
  static int Play(const TweenId& id);
  static int PlayTarget(const Object* target);
  static bool IsTweening(const TweenId& id);
  // Top-level tweens that are active (sequences count once).
  static int ActiveCount();

 private:
  template <class T>
  class ValuePlugin final : public TweenPlugin {
   public:
    ValuePlugin(std::function<T()> getter, std::function<void(T)> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(std::move(end)) {}
    void Start() override {
      if (getter_) start_ = getter_();
    }
    void Apply(float t) override {
      if (setter_) setter_(TweenValue<T>::Lerp(start_, end_, t));
    }

   private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_;
  };
};

}  // namespace engine
