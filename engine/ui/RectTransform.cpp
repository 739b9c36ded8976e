/*
 * Turns anchors, pivot, size delta and anchored position into the x and y of the Transform, and
 * turns moves made on the Transform back into an anchored position. Sizes are worked out on demand
 * by walking up the parents, while positions are pushed through Write, which records what it
 * wrote. Sync compares that record with the Transform to tell an outside move from a shifted
 * reference point. Setters that keep the anchored position therefore sync before they change a
 * field, then write.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::Awake() {
  // Adopt whatever the Transform already says, so adding the component never jumps the object.
  const Vector3 p = transform().localPosition();
  // Write adds the reference point back: local x 30 with the point at 50 stores -20, and 50 - 20
  // is 30 again.
  anchoredPosition_ = Vector2{p.x, p.y} - ReferencePoint();
  Write();
}

RectTransform* RectTransform::Of(GameObject& o) {
  return o.GetComponent<RectTransform>();
}

// Looks one level up only, so a plain Transform in between makes this element count as having no
// parent rect.
RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
  Vector2 parentSize;
  if (const RectTransform* p = parentRect()) parentSize = p->rect().size();
  // With a parent 800 wide, anchors 0 and 1 and a size delta of -20 give 780; equal anchors leave
  // just the size delta.
  const Vector2 size{parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                     parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::ReferencePoint() const {
  const RectTransform* p = parentRect();
  if (!p) return {};
  const Rect pr = p->rect();
  return ReferencePointIn(&pr);
}

Vector2 RectTransform::ReferencePointIn(const Rect* parent) const {
  if (!parent) return {};
  // Anchors 0 and 1 with pivot 0.25 give 0.25; in a parent with x -400 and width 800 that is -200.
  const Vector2 anchor{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                       anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
  return {parent->x + parent->width * anchor.x, parent->y + parent->height * anchor.y};
}

void RectTransform::Write() {
  WriteAt(ReferencePoint());
}

void RectTransform::WriteAt(Vector2 referencePoint) {
  const Vector2 p = referencePoint + anchoredPosition_;
  Transform& t = transform();
  t.SetLocalPosition({p.x, p.y, t.localPosition().z});
  // Sync compares exactly, so this must hold the same values the Transform was given.
  written_ = p;
  hasWritten_ = true;
}

void RectTransform::Sync() {
  const Vector3 local = transform().localPosition();
  const Vector2 now{local.x, local.y};
  if (hasWritten_ && (now.x != written_.x || now.y != written_.y)) {
    // Moved through the Transform: the move is the truth.
    anchoredPosition_ = now - ReferencePoint();
    // Without this the next Sync would see the same move again, and a parent resize would be
    // absorbed into the anchored position instead of moving the element.
    written_ = now;
    return;
  }
  const Vector2 want = ReferencePoint() + anchoredPosition_;
  if (!hasWritten_ || want.x != now.x || want.y != now.y) Write();
}

void RectTransform::Changed() {
  ++version_;
}

Vector2 RectTransform::anchoredPosition() {
  Sync();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  // No Sync is needed, since the new value replaces whatever a pending move would have been read
  // into.
  anchoredPosition_ = v;
  Write();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  // A pending move must be measured against the old reference point, before the new anchor shifts
  // it.
  Sync();
  anchorMin_ = v;
  Write();
  Changed();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  Sync();
  anchorMax_ = v;
  Write();
  Changed();
}

void RectTransform::SetPivot(Vector2 v) {
  Sync();
  pivot_ = v;
  Write();
  Changed();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  Sync();
  // Setting an equal size leaves the version alone, but the Sync above has still taken in a
  // pending move.
  if (v.x == sizeDelta_.x && v.y == sizeDelta_.y) return;
  sizeDelta_ = v;
  Write();
  Changed();
}

Vector2 RectTransform::offsetMin() {
  Sync();
  return anchoredPosition_ - Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() {
  Sync();
  return anchoredPosition_ + Vector2{sizeDelta_.x * (1 - pivot_.x), sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
  // Moves the lower-left corner and holds the other: with size 100, pivot 0.5 and position 0,
  // going from -50 to -30 gives size 80 and position 10, so offsetMax stays 50.
  const Vector2 offset = v - offsetMin();
  sizeDelta_ -= offset;
  anchoredPosition_ += Vector2{offset.x * (1 - pivot_.x), offset.y * (1 - pivot_.y)};
  Write();
  Changed();
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 offset = v - offsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += Vector2{offset.x * pivot_.x, offset.y * pivot_.y};
  Write();
  Changed();
}

void RectTransform::SetPlacement(Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta,
                                 Vector2 anchoredPosition) {
  const RectTransform* p = parentRect();
  const Rect parent = p ? p->rect() : Rect{};
  PlaceWithin(p ? &parent : nullptr, anchorMin, anchorMax, sizeDelta, anchoredPosition);
}

void RectTransform::PlaceWithin(const Rect* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta,
                                Vector2 anchoredPosition) {
  // No Sync first: every field it could change (the anchored position, the written position, the
  // Transform's x and y) is overwritten below, so a Transform move in between is replaced either way.
  const bool resized =
      !(anchorMin.x == anchorMin_.x && anchorMin.y == anchorMin_.y && anchorMax.x == anchorMax_.x &&
        anchorMax.y == anchorMax_.y && sizeDelta.x == sizeDelta_.x && sizeDelta.y == sizeDelta_.y);
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  sizeDelta_ = sizeDelta;
  anchoredPosition_ = anchoredPosition;
  WriteAt(ReferencePointIn(parent));
  // A new anchored position alone is a move, not a resize, and does not raise the version.
  if (resized) Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  Vector2 parentSize;
  if (const RectTransform* p = parentRect()) parentSize = p->rect().size();
  Vector2 delta = sizeDelta_;
  // Solves rect() for the size delta: size 500 in a parent of 800 with anchors 0.25 and 0.75 needs
  // 500 - 400 = 100.
  delta[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
          Vector3{r.xMax(), r.yMin(), 0}};
}

// The walk runs from the nearest parent upward; the order among ancestors does not matter, because
// rect() reads no Transform position.
std::array<Vector3, 4> RectTransform::GetWorldCorners() {
  // Ancestors first, so a resized parent has placed this element before its corners are read.
  for (RectTransform* p = parentRect(); p; p = p->parentRect()) p->Sync();
  Sync();
  auto corners = GetLocalCorners();
  const Transform& t = transform();
  for (auto& c : corners) c = t.TransformPoint(c);
  return corners;
}

// The output point is written only on success.
bool ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screenPoint, Vector2& localPoint) {
  const Canvas* canvas = rect.GetComponentInParent<Canvas>();
  Vector3 world;
  if (canvas == nullptr || !canvas->ScreenToWorld(screenPoint, world)) return false;
  const Vector3 local = rect.transform().InverseTransformPoint(world);
  localPoint = {local.x, local.y};
  return true;
}

RectTransform* RectTransform::CreateChild(Transform& parent, const char* name, Vector2 anchorMin,
                                          Vector2 anchorMax, Vector2 sizeDelta, Vector2 anchoredPosition) {
  GameObject* object = GameObject::Create(name, &parent);
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetPlacement(anchorMin, anchorMax, sizeDelta, anchoredPosition);
  return rect;
}

}  // namespace engine
