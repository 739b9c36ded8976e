/*
 * Moves a group's children one by one to randomly drawn sibling places.
 */
#include "ui/widgets/RandomSiblingOrder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

void RandomSiblingOrder::RandomizeSiblingOrder() {
  // The fallback is stored, so later calls also use this object.
  if (!parent) parent = &transform();
  // Taken first: each move reorders the list being walked.
  std::vector<engine::Ref<engine::Transform>> children;
  for (const auto& child : parent->gameObject().childObjects()) children.emplace_back(&child->transform());
  for (const auto& child : children) {
    if (child) child->SetSiblingIndex(engine::Random::Range(0, 1000));
  }
}
