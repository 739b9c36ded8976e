/*
 * Works the position out anew on each call and caches nothing, so a moved reference or a changed
 * set index shows at the next Apply.
 */
#include "engine/ui/AnchorOverride.h"

#include "engine/core/Transform.h"

namespace engine {

AnchorOverride::AnchorSet* AnchorOverride::CurrentAnchorSet() {
  if (current_ < 0 || current_ >= static_cast<int>(anchorSets_.size())) return nullptr;
  return &anchorSets_[static_cast<size_t>(current_)];
}

void AnchorOverride::Apply() {
  const AnchorSet* set = CurrentAnchorSet();
  if (set == nullptr) return;
  for (const Anchor& anchor : *set) {
    RectTransform* reference = anchor.reference.get();
    if (reference == nullptr) continue;
    const Transform& at = reference->transform();
    // The offset turns and scales with the reference: unrotated at scale 2, (10, 0) becomes 20
    // world units.
    const Vector3 offset = at.TransformVector({anchor.offset.x, anchor.offset.y, 0});
    transform().SetPosition(at.position() + offset);
    return;
  }
}

}  // namespace engine
