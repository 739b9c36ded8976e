#pragma once
#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

// Position, rotation and scale of a game object, relative to its parent, and the hierarchy itself
// (children in sibling order). World position, rotation and lossy scale are cached: a change of the
// local values or of the parent marks this transform and its descendants stale, and the next read
// recomputes them from the chain of parents, with the same arithmetic as a walk of that chain.
class Transform : public Component {
 public:
  Transform() { kind_ = Kind::Transform; }
  Transform* parent() const { return parent_; }
  // Moves this object under `parent` (null: to the root of its scene). With `worldPositionStays` the
  // world pose is kept, otherwise the local values are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& other) const;  // true for itself too
  void DetachChildren();
  // Child by path of names separated by '/', relative to this transform.
  Transform* Find(std::string_view path) const;
  // Depth-first search of every descendant by name.
  Transform* FindDeepChild(std::string_view name) const;

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    if (SameBits(localPosition_, p)) return;
    localPosition_ = p;
    const bool atOrigin = SameBits(p, Vector3{});
    SetIdentityPart(kAtOrigin, atOrigin);
    // A fresh position under a chain of identities (a bullet under its pool, moved every frame) is
    // written here as the refresh would compute it, so it stays fresh; see MovedWhileFresh for below.
    if (!(stale_ & kStalePosition) && parentChainIdentity_ && !atOrigin) {
      worldPosition_ = parent_ ? Vector3{p.x + 0.0f, p.y + 0.0f, p.z + 0.0f} : p;
      MovedWhileFresh();
      return;
    }
    MarkStale(kStalePosition, kStalePosition);
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    if (SameBits(localRotation_, q)) return;
    localRotation_ = q;
    // Rotating a point by it returns the point as it is (see Quaternion), whatever w holds.
    SetIdentityPart(kUnrotated, q.x == 0.0f && q.y == 0.0f && q.z == 0.0f);
    SetOriginPart(kFiniteRotation, FiniteRotation(q));
    MarkStale(kStaleRotation, kStalePosition | kStaleRotation);
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    if (SameBits(localScale_, s)) return;
    localScale_ = s;
    SetIdentityPart(kUnscaled, SameBits(s, Vector3::one()));
    SetOriginPart(kPositiveScale, PositiveScale(s));
    MarkStale(kStaleScale, kStalePosition | kStaleScale);
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const {
    if (stale_ & kStalePosition) RefreshPosition();
    return worldPosition_;
  }
  void SetPosition(Vector3 world);
  Quaternion rotation() const {
    if (stale_ & kStaleRotation) RefreshRotation();
    return worldRotation_;
  }
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  // Product of the scales up the chain (exact without rotated non-uniform parents).
  Vector3 lossyScale() const {
    if (stale_ & kStaleScale) RefreshScale();
    return worldScale_;
  }
  void SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
  }

  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
  Vector3 TransformVector(Vector3 local) const;

  void Translate(Vector3 delta) { SetPosition(position() + delta); }
  // Rotates by Euler angles in degrees, in local space.
  void Rotate(Vector3 euler) { SetLocalRotation(localRotation_ * Quaternion::Euler(euler)); }

 private:
  friend class GameObject;
  friend class ObjectRegistry;

  // Each world value has its own stale bit, so a read recomputes only what it returns. The rule that
  // keeps marking cheap: a value is fresh only where it is fresh on every ancestor too (for each bit,
  // the stale transforms form whole subtrees). So a transform already stale in the bits being marked
  // has a subtree that is stale in them as well, and marking stops there.
  enum : uint8_t { kStalePosition = 1, kStaleRotation = 2, kStaleScale = 4, kStaleAll = 7 };
  // Marks `own` on this transform and `below` on every descendant; every change of the local values
  // or of the parent calls it. A local position changes the world position here and below; a local
  // rotation (scale) changes the world rotation (scale) here and below, and the positions below.
  void MarkStale(uint8_t own, uint8_t below) {
    if ((stale_ & (own | below)) != (own | below)) MarkStaleBelow(own, below);
  }
  void MarkStaleBelow(uint8_t own, uint8_t below);
  // After this transform's fresh world position was written: a fresh child at its origin (a trail)
  // takes it as its refresh would, and so on down; every other child is marked stale.
  void MovedWhileFresh();
  // Many objects are put where they already are every frame (an agent that stands still): writing the
  // same bits changes no world value, so nothing is marked. Bits, not ==, as -0 and 0 may round apart.
  static bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
  static bool SameBits(Vector3 a, Vector3 b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
  }
  static bool SameBits(Quaternion a, Quaternion b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
  }
  // Holders of many objects (pools, layers of a scene) sit at the origin, unrotated and unscaled. Such
  // a transform maps a point p to p + (+0) and back to p itself, to the bit: the scale multiplies by
  // 1, the rotation returns the point untouched, and adding +0 changes only a -0 (to +0). Where the
  // whole chain up to the root is such, a child's world position is its local position plus +0 and a
  // world position given to it is its local one, so those skip the walk up the chain.
  enum : uint8_t { kAtOrigin = 1, kUnrotated = 2, kUnscaled = 4, kIdentity = 7 };
  void SetIdentityPart(uint8_t part, bool holds) {
    identityParts_ = holds ? (identityParts_ | part) : (identityParts_ & ~part);
  }
  bool IdentityChain() const {
    for (const Transform* t = this; t; t = t->parent_) {
      if (t->identityParts_ != kIdentity) return false;
    }
    return true;
  }
  // Whether the parent's chain is one of identities, as of the last refresh of the position. Every
  // change that could alter it (a local value of an ancestor, a new parent) marks this position stale,
  // so while the position is fresh the answer stands and the chain need not be walked again.
  bool ParentChainIsIdentity() const {
    if (!(stale_ & kStalePosition)) return parentChainIdentity_;
    return parent_ && parent_->IdentityChain();
  }
  // What a child at +0 needs of this rotation and scale to be where this transform is (see
  // KeepsOriginBits), found when they are set: a projectile moves every frame but seldom turns.
  enum : uint8_t { kFiniteRotation = 1, kPositiveScale = 2, kOriginParts = 3 };
  void SetOriginPart(uint8_t part, bool holds) {
    originParts_ = holds ? (originParts_ | part) : (originParts_ & ~part);
  }
  static constexpr uint32_t kExponentBits = 0x7f800000;
  // Finite: shifted past the sign, the bits are below the shifted exponent.
  static bool FiniteRotation(Quaternion q) {
    const auto finite = [](float v) { return (std::bit_cast<uint32_t>(v) << 1) < (kExponentBits << 1); };
    return finite(q.x) && finite(q.y) && finite(q.z) && finite(q.w);
  }
  // No sign bit and finite: the bits are below the exponent's.
  static bool PositiveScale(Vector3 s) {
    const auto positive = [](float v) { return std::bit_cast<uint32_t>(v) < kExponentBits; };
    return positive(s.x) && positive(s.y) && positive(s.z);
  }
  // Each refreshes the parent's value first, so this one can be kept; it stays stale while the
  // parent's does (under an unlinked ancestor), which keeps the rule above.
  void RefreshPosition() const;
  bool KeepsOriginBits() const;
  void RefreshRotation() const;
  void RefreshScale() const;
  // Called when a destroy takes this object out of its parent's child list while it still names that
  // parent: the parent can no longer reach it to mark it stale, so its world values (and those of its
  // descendants) are recomputed on every read until it is freed.
  void UnlinkFromParent();

  // Each local value sits next to its cached world value, and the stale bits next to the positions,
  // so that moving an object or reading its position touches as little memory as possible.
  mutable uint8_t stale_ = kStaleAll;
  uint8_t identityParts_ = kIdentity;  // which of the local values are the identity's
  uint8_t originParts_ = kOriginParts;
  bool unlinked_ = false;
  mutable bool parentChainIdentity_ = false;  // see ParentChainIsIdentity
  // The parent object's transform, kept beside the object's own link to its parent so that a refresh
  // climbs from transform to transform without touching the objects in between.
  Transform* parent_ = nullptr;
  // The child objects' transforms, in their sibling order, kept by the object with its own child list:
  // marking a subtree stale walks transforms only.
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  mutable Vector3 worldPosition_;
  Quaternion localRotation_;
  mutable Quaternion worldRotation_;
  Vector3 localScale_{1, 1, 1};
  mutable Vector3 worldScale_{1, 1, 1};
};

}  // namespace engine
