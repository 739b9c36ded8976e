/*
 * Keeps one posable instance of a shared rig: local bone values and slot contents are copied from
 * the setup pose, slot names are resolved to attachments through the skin, and one pass turns the
 * local bone values into world matrices. Bones and slots point into the data, which the skeleton's
 * shared pointer keeps alive. After local values or the skeleton's scale change, the world values
 * stay as they were until UpdateWorldTransform runs again.
 */
#include "engine/skeleton/Skeleton.h"

#include <bit>
#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

float Bone::worldRotationX() const {
  return std::atan2(c_, a_) * Mathf::Rad2Deg;
}
// The square root drops the sign, so a mirrored axis still reads as a positive scale.
float Bone::worldScaleX() const {
  return std::sqrt(a_ * a_ + c_ * c_);
}
float Bone::worldScaleY() const {
  return std::sqrt(b_ * b_ + d_ * d_);
}

void Bone::SetToSetupPose() {
  x = data_->x;
  y = data_->y;
  rotation = data_->rotation;
  scaleX = data_->scaleX;
  scaleY = data_->scaleY;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  bones_.resize(data_->bones().size());
  for (size_t i = 0; i < bones_.size(); ++i) {
    // The data pointers must be in place before SetToSetupPose below, which reads through them.
    bones_[i].data_ = &data_->bones()[i];
    bones_[i].parent_ = data_->bones()[i].parent;
  }
  slots_.resize(data_->slots().size());
  for (size_t i = 0; i < slots_.size(); ++i) slots_[i].data_ = &data_->slots()[i];
  SetToSetupPose();
  UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
  for (Bone& b : bones_)
    if (b.name() == name) return &b;
  return nullptr;
}
const Bone* Skeleton::FindBone(std::string_view name) const {
  for (const Bone& b : bones_)
    if (b.name() == name) return &b;
  return nullptr;
}
Slot* Skeleton::FindSlot(std::string_view name) {
  for (Slot& s : slots_)
    if (s.name() == name) return &s;
  return nullptr;
}

const Attachment* Skeleton::GetAttachment(int slotIndex, std::string_view attachmentName) const {
  if (attachmentName.empty()) return nullptr;
  if (skin_) {
    if (const Attachment* a = skin_->Find(slotIndex, attachmentName)) return a;
  }
  const Skin* fallback = data_->defaultSkin();
  return fallback ? fallback->Find(slotIndex, attachmentName) : nullptr;
}

bool Skeleton::SetSkin(std::string_view skinName) {
  const Skin* skin = data_->FindSkin(skinName);
  if (!skin) return false;
  skin_ = skin;
  for (size_t i = 0; i < slots_.size(); ++i)
    slots_[i].attachment_ = GetAttachment(static_cast<int>(i), slots_[i].attachmentName_);
  return true;
}

bool Skeleton::SetAttachment(int slotIndex, std::string_view attachmentName) {
  if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= slots_.size()) return false;
  Slot& slot = slots_[static_cast<size_t>(slotIndex)];
  // A match on the name is enough, even when the current skin lacks the attachment and nothing is
  // drawn.
  if (slot.attachmentName_ == attachmentName) return true;
  const Attachment* attachment = GetAttachment(slotIndex, attachmentName);
  if (!attachment && !attachmentName.empty()) {
    // Keep the name so that a later skin that has it shows it; nothing is drawn meanwhile.
    const bool inSomeSkin = [&] {
      for (const Skin& s : data_->skins())
        if (s.Find(slotIndex, attachmentName)) return true;
      return false;
    }();
    if (!inSomeSkin) return false;
  }
  slot.attachmentName_ = std::string(attachmentName);
  slot.attachment_ = attachment;
  return true;
}

void Skeleton::SetBonesToSetupPose() {
  for (Bone& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
  drawOrder_.resize(slots_.size());
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    drawOrder_[i] = static_cast<int>(i);
    slot.color = slot.data_->color;
    slot.attachmentName_ = slot.data_->attachment;
    // Resolves through the skin set now, which a return to the setup pose leaves in place.
    slot.attachment_ = GetAttachment(static_cast<int>(i), slot.attachmentName_);
  }
}

// Works in one forward pass, so each parent has to stand before its children in bones_; the parser
// ensures that by accepting only parents it has already read.
void Skeleton::UpdateWorldTransform() {
  for (Bone& bone : bones_) {
    const uint32_t rotationBits = std::bit_cast<uint32_t>(bone.rotation);
    if (rotationBits != bone.sinCosOf_) {
      const float radians = bone.rotation * Mathf::Deg2Rad;
      bone.cos_ = std::cos(radians);
      bone.sin_ = std::sin(radians);
      bone.sinCosOf_ = rotationBits;
    }
    const float cosine = bone.cos_, sine = bone.sin_;
    // The local matrix scales first and rotates after: 90 degrees with scaleX 2 gives la = 0 and
    // lc = 2, an x axis of length 2 along the parent's y axis.
    const float la = cosine * bone.scaleX, lb = -sine * bone.scaleY;
    const float lc = sine * bone.scaleX, ld = cosine * bone.scaleY;
    if (bone.parent_ < 0) {
      // The skeleton's scale applies at the root, so a negative scaleX mirrors every bone.
      bone.a_ = la * scaleX;
      bone.b_ = lb * scaleX;
      bone.c_ = lc * scaleY;
      bone.d_ = ld * scaleY;
      bone.worldX_ = bone.x * scaleX;
      bone.worldY_ = bone.y * scaleY;
      continue;
    }
    const Bone& p = bones_[static_cast<size_t>(bone.parent_)];
    // With an unscaled parent at (10, 0) turned by 90 degrees, a child at x = 3, y = 0 lands at
    // (10, 3).
    bone.worldX_ = p.a_ * bone.x + p.b_ * bone.y + p.worldX_;
    bone.worldY_ = p.c_ * bone.x + p.d_ * bone.y + p.worldY_;
    bone.a_ = p.a_ * la + p.b_ * lc;
    bone.b_ = p.a_ * lb + p.b_ * ld;
    bone.c_ = p.c_ * la + p.d_ * lc;
    bone.d_ = p.c_ * lb + p.d_ * ld;
  }
}

}  // namespace engine
