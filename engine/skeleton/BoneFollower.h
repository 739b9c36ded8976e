#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/skeleton/SkeletonComponent.h"

namespace engine {

// Pins this object to a bone of a skeleton component (world or UI) every frame, after the skeletons
// have updated: position, and optionally the bone's rotation and the skeleton's mirroring.
class BoneFollower : public Behaviour {
 public:
  ~BoneFollower() override;

  void SetSkeleton(SkeletonComponent* skeleton) { skeleton_ = skeleton; }
  SkeletonComponent* skeletonComponent() const { return skeleton_.get(); }
  const std::string& boneName() const { return boneName_; }
  // Looks the bone up again; false when the skeleton has no such bone (the follower then stays put).
  bool SetBone(std::string_view name);
  // Looks the bone up again (after the skeleton was rebuilt or its data swapped).
  bool Initialize();
  bool valid() const;

  bool followBoneRotation = true;
  bool followSkeletonFlip = true;

  // Moves the transform to the bone now.
  void FollowNow();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<SkeletonComponent> skeleton_;
  std::string boneName_;
  int boneIndex_ = -1;
  uint64_t generation_ = 0;
};

}  // namespace engine
