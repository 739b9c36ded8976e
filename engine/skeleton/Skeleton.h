#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

// A bone's pose: local values (relative to its parent, animated and settable) and the world transform
// computed from them by Skeleton::UpdateWorldTransform. "World" is the skeleton's own space; the
// component's transform maps it into the scene.
class Bone {
 public:
  const BoneData& data() const { return *data_; }
  const std::string& name() const { return data_->name; }
  int index() const { return data_->index; }

  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;

  float worldX() const { return worldX_; }
  float worldY() const { return worldY_; }
  Vector2 worldPosition() const { return {worldX_, worldY_}; }
  // Angle of the bone's x axis in skeleton space, degrees.
  float worldRotationX() const;
  float worldScaleX() const;
  float worldScaleY() const;
  // Linear part of the world transform: world = (a*x + b*y + worldX, c*x + d*y + worldY).
  float a() const { return a_; }
  float b() const { return b_; }
  float c() const { return c_; }
  float d() const { return d_; }
  Vector2 LocalToWorld(Vector2 local) const {
    return {a_ * local.x + b_ * local.y + worldX_, c_ * local.x + d_ * local.y + worldY_};
  }
  void SetToSetupPose();

 private:
  friend class Skeleton;
  const BoneData* data_ = nullptr;
  int parent_ = -1;
  float a_ = 1, b_ = 0, c_ = 0, d_ = 1, worldX_ = 0, worldY_ = 0;
  // The rotation whose cosine and sine are kept (most bones turn seldom; the pass is paid per bone).
  // Compared bit for bit, so that -0 and NaN recompute as they would. Starts as those of 0 degrees.
  uint32_t sinCosOf_ = 0;
  float cos_ = 1, sin_ = 0;
};

class Skeleton;

// A slot: which attachment its bone shows now, and its colour.
class Slot {
 public:
  const SlotData& data() const { return *data_; }
  const std::string& name() const { return data_->name; }
  int boneIndex() const { return data_->bone; }

  Color color = Color::white();
  // The shown attachment, or null. Resolved through the skeleton's skin, then the default skin.
  const Attachment* attachment() const { return attachment_; }
  // Name of the shown attachment, "" for none (kept when the current skin has no such attachment).
  const std::string& attachmentName() const { return attachmentName_; }

 private:
  friend class Skeleton;
  const SlotData* data_ = nullptr;
  std::string attachmentName_;
  const Attachment* attachment_ = nullptr;
};

// A posable instance of a SkeletonData: bones, slots in draw order, a skin, a colour and a scale
// (a negative scaleX mirrors the whole rig).
class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }

  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }
  // Slot indices in draw order (back to front).
  const std::vector<int>& drawOrder() const { return drawOrder_; }

  Bone* FindBone(std::string_view name);
  const Bone* FindBone(std::string_view name) const;
  Slot* FindSlot(std::string_view name);

  Color color = Color::white();
  float scaleX = 1, scaleY = 1;

  // Skin by name; false (and nothing changes) when the data has no such skin. Slots keep their
  // attachment names and show the new skin's attachment of that name.
  bool SetSkin(std::string_view skinName);
  const Skin* skin() const { return skin_; }
  // Shows `attachmentName` in the slot ("" hides it); false when no skin has it for that slot.
  bool SetAttachment(int slotIndex, std::string_view attachmentName);
  const Attachment* GetAttachment(int slotIndex, std::string_view attachmentName) const;

  void SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
  }
  void SetBonesToSetupPose();
  // Colours, attachments and draw order of the setup pose.
  void SetSlotsToSetupPose();

  void UpdateWorldTransform();

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  std::vector<int> drawOrder_;
  const Skin* skin_ = nullptr;
};

}  // namespace engine
