#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

// Shuffles the drawing order of a group's children.
class RandomSiblingOrder : public engine::Behaviour {
 public:
  // Gives each child of `parent` (this object when empty), in the order they are enumerated, a sibling
  // index drawn from 0 to 999; an index past the last place puts the child last.
  void RandomizeSiblingOrder();

  // Set on the scene object; may be empty.
  engine::Ref<engine::Transform> parent;
};
