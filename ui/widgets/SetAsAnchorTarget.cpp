/*
 * Redirects the first anchor of an override to another rect.
 */
#include "ui/widgets/SetAsAnchorTarget.h"

void SetAsAnchorTarget::SetTarget(engine::RectTransform* target) {
  engine::AnchorOverride* affected = affectedObject.get();
  // A missing override is treated like a missing set.
  engine::AnchorOverride::AnchorSet* set = affected ? affected->CurrentAnchorSet() : nullptr;
  if (set != nullptr && !set->empty()) set->front().reference = target;
}
