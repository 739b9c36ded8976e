/*
 * Caches a bone's index with the generation of the skeleton it was found in, and copies that
 * bone's position onto this object's transform. The follower is registered with SkeletonSystem
 * while enabled. FollowNow repeats the lookup through Initialize when the generation has changed,
 * so an old index is not used on a rebuilt skeleton.
 */
#include "engine/skeleton/BoneFollower.h"

#include <cmath>

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonSystem.h"

namespace engine {

BoneFollower::~BoneFollower() {
  // Destruction may come when no engine is current, so this is tested before Current().
  if (!Engine::HasCurrent()) return;
  if (SkeletonSystem* system = Engine::Current().FindService<SkeletonSystem>()) system->Remove(this);
}

void BoneFollower::OnEnable() {
  Engine::Current().GetService<SkeletonSystem>().Add(this);
}

void BoneFollower::OnDisable() {
  if (SkeletonSystem* system = Engine::Current().FindService<SkeletonSystem>()) system->Remove(this);
}

bool BoneFollower::SetBone(std::string_view name) {
  boneName_ = std::string(name);
  return Initialize();
}

bool BoneFollower::Initialize() {
  boneIndex_ = -1;
  SkeletonComponent* component = skeleton_.get();
  if (!component || !component->skeleton()) return false;
  // Recorded even if the bone is then not found, so FollowNow does not repeat the name search
  // until the generation changes again.
  generation_ = component->generation();
  if (const Bone* bone = component->skeleton()->FindBone(boneName_)) boneIndex_ = bone->index();
  return boneIndex_ >= 0;
}

bool BoneFollower::valid() const {
  const SkeletonComponent* component = skeleton_.get();
  return component && component->skeleton() && boneIndex_ >= 0 && generation_ == component->generation();
}

void BoneFollower::FollowNow() {
  SkeletonComponent* component = skeleton_.get();
  if (!component || !component->skeleton()) return;
  if (generation_ != component->generation() && !Initialize()) return;
  if (boneIndex_ < 0) return;
  const Skeleton& skeleton = *component->skeleton();
  const Bone& bone = skeleton.bones()[static_cast<size_t>(boneIndex_)];
  const Transform& skeletonTransform = component->transform();
  Transform& own = transform();
  const Vector3 world = component->BoneWorldPoint(bone);
  // z stays the follower's own.
  own.SetPosition({world.x, world.y, own.position().z});
  if (followBoneRotation) {
    const float parentAngle = skeletonTransform.eulerAngles().z;
    own.SetRotation(Quaternion::Euler(0, 0, parentAngle + bone.worldRotationX()));
  }
  if (followSkeletonFlip) {
    // A mirrored skeleton turns the bone's angle by 180 degrees; flipping y keeps the follower upright.
    Vector3 scale = own.localScale();
    const bool flipped = skeleton.scaleX * skeleton.scaleY < 0;
    // fabs drops the sign left by an earlier call: with scaleX -1 and scaleY 1, a y of 2 or -2
    // gives -2; with both -1 it gives 2.
    scale.y = std::fabs(scale.y) * (flipped ? -1.0f : 1.0f);
    own.SetLocalScale(scale);
  }
}

}  // namespace engine
