#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// The rectangle of an interface element, placed relative to its parent's rectangle. It lives on the same
// object as the Transform and drives the Transform's local position: the pivot sits at the anchor
// reference point (anchors min/max interpolated by the pivot inside the parent's rect) plus the anchored
// position. A move made through the Transform (a tween of the local position) is read back into the
// anchored position; a resize of the parent moves the element on the next read or frame.
class RectTransform : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  Vector2 anchoredPosition();
  void SetAnchoredPosition(Vector2 v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);
  // Edges relative to the anchors: offsetMin is the lower-left corner's, offsetMax the upper-right's.
  Vector2 offsetMin();
  void SetOffsetMin(Vector2 v);
  Vector2 offsetMax();
  void SetOffsetMax(Vector2 v);

  // The rectangle in local space (the pivot at the origin).
  Rect rect() const;
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetWorldCorners();
  std::array<Vector3, 4> GetLocalCorners() const;
  // Makes the size along `axis` equal `size` with the current anchors (the size delta absorbs it).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Sets anchors, size delta and anchored position with one write (what layout groups use).
  void SetPlacement(Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta, Vector2 anchoredPosition);
  // A new object `name` under `parent` with a rect transform placed as SetPlacement places it: the
  // building block of the interface templates.
  static RectTransform* CreateChild(Transform& parent, const char* name, Vector2 anchorMin, Vector2 anchorMax,
                                    Vector2 sizeDelta = {0, 0}, Vector2 anchoredPosition = {0, 0});
  // Pulls the Transform's local position in line with the anchored position, or the other way when the
  // Transform was moved directly since the last sync.
  void Sync();
  // The parent's rect transform, or null.
  RectTransform* parentRect() const;
  // Bumped whenever the size may have changed (layout groups use it to skip work).
  uint32_t version() const { return version_; }

  static RectTransform* Of(GameObject& o);

 protected:
  void Awake() override;

 private:
  // Layout groups place many children of one parent in a pass and hand the parent's rect in once.
  friend class LayoutGroup;

  Vector2 ReferencePoint() const;
  // The same point inside a known parent rect (null: no parent rect transform, the origin).
  Vector2 ReferencePointIn(const Rect* parent) const;
  // SetPlacement's work with the parent's rect already known (null when there is none).
  void PlaceWithin(const Rect* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta,
                   Vector2 anchoredPosition);
  void Write();
  void WriteAt(Vector2 referencePoint);
  void Changed();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100.0f, 100.0f};
  Vector2 written_;  // the local position last written to the Transform
  bool hasWritten_ = false;
  uint32_t version_ = 0;
};

// The point in `rect`'s local space (canvas units from its pivot) that lies under a screen point (pixels,
// origin bottom-left), through the canvas the rect is on; false when it is on no canvas, or on a
// world-space canvas with no camera to see it.
bool ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screenPoint, Vector2& localPoint);

}  // namespace engine
