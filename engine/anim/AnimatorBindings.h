#pragma once
#include <functional>
#include <string>
#include <string_view>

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

  // Adds a binder for `property`; several may share a name (tried in registration order, the first
  // that gives a setter wins), so that an alpha curve finds a canvas group or a graphic.
  static void Register(std::string property, Binder binder);
  static Setter Bind(std::string_view property, GameObject& object);
};

}  // namespace engine
