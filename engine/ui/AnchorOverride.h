#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Pins its object to other interface elements, whatever its own parent: each anchor set lists anchors
// (a reference rect and an offset in the reference's canvas units); the current set's first anchor
// whose reference lives places the object, at the reference's world position plus the offset, after
// the updates of each frame. Without a live reference the object stays where it is.
class AnchorOverride : public Behaviour {
 public:
  struct Anchor {
    Ref<RectTransform> reference;
    Vector2 offset;
  };
  using AnchorSet = std::vector<Anchor>;

  std::vector<AnchorSet>& anchorSets() { return anchorSets_; }
  int currentAnchorSetIndex() const { return current_; }
  void SetCurrentAnchorSetIndex(int index) { current_ = index; }
  // The set in use; null when the index names none.
  AnchorSet* CurrentAnchorSet();
  // Places the object now (LateUpdate does it every frame).
  void Apply();

 protected:
  void LateUpdate() override { Apply(); }

 private:
  std::vector<AnchorSet> anchorSets_;
  int current_ = 0;
};

}  // namespace engine
