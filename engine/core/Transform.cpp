#include "engine/core/Transform.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

using Owned = std::unique_ptr<GameObject>;

std::vector<Owned>& SiblingList(GameObject& go) {
  if (GameObject* p = go.parentObject()) return const_cast<std::vector<Owned>&>(p->childObjects());
  return go.scene()->roots;
}

size_t IndexIn(const std::vector<Owned>& list, const GameObject* go) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == go) return i;
  }
  return list.size();
}

}  // namespace

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject& go = gameObject();
  if (newParent == parent()) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
  if (go.tearingDown_) {
    Debug::LogError("Cannot move " + go.name() + ": it is being destroyed");
    return;
  }
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();

  auto& from = SiblingList(go);
  const size_t index = IndexIn(from, &go);
  if (index == from.size()) return;
  Owned owned;
  if (GameObject* oldParent = go.parentObject()) {
    owned = oldParent->TakeChildAt(index);
  } else {
    owned = std::move(from[index]);
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(index));
  }

  MarkStale(kStaleAll, kStaleAll);
  if (newParent) {
    GameObject& p = newParent->gameObject();
    go.parent_ = &p;
    parent_ = newParent;
    go.SetSceneRecursive(p.scene_);
    p.AddChild(std::move(owned));
  } else {
    go.parent_ = nullptr;
    parent_ = nullptr;
    SceneData* scene = go.scene_ ? go.scene_ : &Engine::Current().Scenes().ActiveSceneData();
    go.SetSceneRecursive(scene);
    scene->roots.push_back(std::move(owned));
  }

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
    const auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
  }
  // Moved into a tree being torn down, it goes with that tree; moved out of one before its own
  // teardown began, it lives on as an ordinary object.
  const bool intoDying = newParent && newParent->gameObject().dying_;
  if (go.dying_ != intoDying) go.SetDyingTree(intoDying);
  go.RefreshActive(go.ParentActive());
}

Transform& Transform::root() {
  Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return *t;
}

int Transform::childCount() const {
  return static_cast<int>(children_.size());
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= children_.size()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  GameObject& go = gameObject();
  return static_cast<int>(IndexIn(SiblingList(go), &go));
}

void Transform::SetSiblingIndex(int index) {
  GameObject& go = gameObject();
  auto& list = SiblingList(go);
  const size_t from = IndexIn(list, &go);
  if (from == list.size()) return;
  const size_t to = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1));
  if (from == to) return;
  if (GameObject* parent = go.parentObject()) {
    parent->MoveChild(from, to);
    return;
  }
  Owned owned = std::move(list[from]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), std::move(owned));
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(static_cast<int>(SiblingList(gameObject()).size()) - 1);
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent()) {
    if (t == &other) return true;
  }
  return false;
}

void Transform::DetachChildren() {
  while (childCount() > 0) GetChild(0)->SetParent(nullptr, true);
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const auto& child : current->gameObject().childObjects()) {
      if (child->name() == part) {
        next = &child->transform();
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

Transform* Transform::FindDeepChild(std::string_view name) const {
  for (const auto& child : gameObject().childObjects()) {
    if (child->name() == name) return &child->transform();
    if (Transform* t = child->transform().FindDeepChild(name)) return t;
  }
  return nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
  const Transform* p = parent();
  return p ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Transform* p = parent();
  const Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
  const Vector3 unrotated = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
  const auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  return {div(unrotated.x, localScale_.x), div(unrotated.y, localScale_.y), div(unrotated.z, localScale_.z)};
}

Vector3 Transform::TransformVector(Vector3 local) const {
  return TransformPoint(local) - TransformPoint(Vector3::zero());
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  SetLocalPosition(p && !ParentChainIsIdentity() ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quaternion world) {
  const Transform* p = parent();
  SetLocalRotation(p ? Quaternion::Inverse(p->rotation()) * world : world);
}

void Transform::MarkStaleBelow(uint8_t own, uint8_t below) {
  stale_ |= own;
  for (Transform* child : children_) child->MarkStale(below, below);
}

void Transform::MovedWhileFresh() {
  if (children_.empty()) return;
  const bool keepsOrigin = KeepsOriginBits();
  const bool chainIdentity = identityParts_ == kIdentity && parentChainIdentity_;
  for (Transform* child : children_) {
    if (keepsOrigin && !(child->stale_ & kStalePosition) && SameBits(child->localPosition_, Vector3{})) {
      // What RefreshPosition would find for it, this transform being fresh.
      child->worldPosition_ = worldPosition_;
      child->parentChainIdentity_ = chainIdentity;
      if (!child->children_.empty()) child->MovedWhileFresh();  // most such children are leaves
    } else {
      child->MarkStale(kStalePosition, kStalePosition);
    }
  }
}

// Under an unlinked ancestor the parent's value stays stale after its refresh, and so does this one.
void Transform::RefreshPosition() const {
  const Transform* p = parent();
  if (!p) {
    worldPosition_ = localPosition_;
    parentChainIdentity_ = true;  // no parent: nothing above to walk
    stale_ &= ~kStalePosition;
    return;
  }
  if (p->stale_ & kStalePosition) p->RefreshPosition();
  // The parent's own answer holds while its position is fresh (below an unlinked ancestor it is not).
  parentChainIdentity_ = p->identityParts_ == kIdentity &&
                         (p->stale_ & kStalePosition ? p->ParentChainIsIdentity() : p->parentChainIdentity_);
  // Through the parents' local values one level at a time, as the point transform does, so the
  // position rounds exactly as that walk of the chain. A child at its parent's origin (a trail, a
  // muzzle) skips the walk where it cannot change a bit, and so does a child of a chain of identities.
  if (SameBits(localPosition_, Vector3{}) && p->KeepsOriginBits()) {
    worldPosition_ = p->worldPosition_;
  } else if (parentChainIdentity_) {
    worldPosition_ = {localPosition_.x + 0.0f, localPosition_.y + 0.0f, localPosition_.z + 0.0f};
  } else {
    worldPosition_ = p->TransformPoint(localPosition_);
  }
  if (!unlinked_ && !(p->stale_ & kStalePosition)) stale_ &= ~kStalePosition;
}

// The walk maps this transform's origin to where it maps its own local position when the +0 vector
// stays +0 through the scale and the rotation (a scale with no sign bit, finite values: the rotation's
// sums then start from +0 and stay there) and adding it leaves the local position's bits (finite, no -0 in
// them). So a child at +0 is where this transform is, to the bit.
bool Transform::KeepsOriginBits() const {
  // Finite and not -0: with the sign rotated to the lowest bit and flipped, +0 is 1 and -0 is 0, and
  // the finite values stay below the shifted exponent, so one less is below it less one. Tested on
  // the bits, without branches: this runs for every refresh of a child at the origin.
  const auto zeroSignFlipped = [](float v) { return (std::rotl(std::bit_cast<uint32_t>(v), 1) ^ 1u) - 1u; };
  const uint32_t position = std::max({zeroSignFlipped(localPosition_.x), zeroSignFlipped(localPosition_.y),
                                      zeroSignFlipped(localPosition_.z)});
  return originParts_ == kOriginParts && position < (kExponentBits << 1) - 1u;
}

void Transform::RefreshRotation() const {
  const Transform* p = parent();
  if (!p) {
    worldRotation_ = localRotation_;
    stale_ &= ~kStaleRotation;
    return;
  }
  if (p->stale_ & kStaleRotation) p->RefreshRotation();
  worldRotation_ = p->worldRotation_ * localRotation_;
  if (!unlinked_ && !(p->stale_ & kStaleRotation)) stale_ &= ~kStaleRotation;
}

void Transform::RefreshScale() const {
  const Transform* p = parent();
  if (!p) {
    worldScale_ = localScale_;
    stale_ &= ~kStaleScale;
    return;
  }
  if (p->stale_ & kStaleScale) p->RefreshScale();
  worldScale_ = Vector3::Scale(p->worldScale_, localScale_);
  if (!unlinked_ && !(p->stale_ & kStaleScale)) stale_ &= ~kStaleScale;
}

void Transform::UnlinkFromParent() {
  if (!gameObject().parentObject()) return;  // a root's world values do not depend on anything above
  unlinked_ = true;
  MarkStale(kStaleAll, kStaleAll);
}

}  // namespace engine
