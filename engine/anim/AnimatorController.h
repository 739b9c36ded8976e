#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

// Layers of named states, each state playing one clip; read from JSON (docs/engine/anim.md).
class AnimatorController {
 public:
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
  };
  struct Layer {
    std::string name;
    std::vector<State> states;
    std::string defaultState;  // empty: the first state
  };

  std::vector<Layer>& layers() { return layers_; }
  const std::vector<Layer>& layers() const { return layers_; }

  // Reads a controller; its clips are loaded through Resources by path. Null and `error` on bad data.
  static std::shared_ptr<AnimatorController> Parse(std::string_view text, const std::string& source,
                                                   std::string& error);

 private:
  std::vector<Layer> layers_;
};

// Makes Resources::Load<AnimationClip>(path) and Resources::Load<AnimatorController>(path) read
// "<path>.json"; idempotent. The animator calls it itself; call it before loading directly.
void RegisterAnimationLoaders();

}  // namespace engine
