#include "engine/skeleton/SkeletonSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonComponent.h"

namespace engine {

SkeletonSystem::SkeletonSystem() {
  PlayerLoop& loop = Engine::Current().Loop();
  skeletonSystem_ = loop.AddSystem(LoopPhase::Animation, kSkeletonOrder, [this] { UpdateSkeletons(); });
  followerSystem_ = loop.AddSystem(LoopPhase::Animation, kFollowerOrder, [this] { UpdateFollowers(); });
}

SkeletonSystem::~SkeletonSystem() {
  PlayerLoop& loop = Engine::Current().Loop();
  loop.RemoveSystem(skeletonSystem_);
  loop.RemoveSystem(followerSystem_);
}

void SkeletonSystem::Add(SkeletonComponent* component) {
  if (std::find(skeletons_.begin(), skeletons_.end(), component) == skeletons_.end())
    skeletons_.push_back(component);
}
void SkeletonSystem::Remove(SkeletonComponent* component) {
  std::replace(skeletons_.begin(), skeletons_.end(), component, static_cast<SkeletonComponent*>(nullptr));
}
void SkeletonSystem::Add(BoneFollower* follower) {
  if (std::find(followers_.begin(), followers_.end(), follower) == followers_.end())
    followers_.push_back(follower);
}
void SkeletonSystem::Remove(BoneFollower* follower) {
  std::replace(followers_.begin(), followers_.end(), follower, static_cast<BoneFollower*>(nullptr));
}

std::vector<SkeletonComponent*> SkeletonSystem::Skeletons() const {
  std::vector<SkeletonComponent*> out;
  for (SkeletonComponent* c : skeletons_)
    if (c) out.push_back(c);
  return out;
}

template <class T>
void SkeletonSystem::Compact(std::vector<T*>& list) {
  list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

void SkeletonSystem::UpdateSkeletons() {
  // Handlers run from here may enable, disable or destroy skeletons: walk by index over the ones that
  // were there when the pass began and skip the ones that left.
  // What the main camera does not show is posed when something looks at it (the component sees to it).
  const std::optional<Rect> view = Camera::MainWorldView();
  // The components and what they point to are scattered over the heap and each is read once a pass:
  // they are fetched ahead (a component some places ahead, then its parts, then what those point to),
  // so the pass does not wait on each in turn. A slot ahead may go null during the pass (a handler's
  // removal), never dangling.
  constexpr size_t kAhead = 4;
  const size_t count = skeletons_.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + 3 * kAhead < count && skeletons_[i + 3 * kAhead]) skeletons_[i + 3 * kAhead]->PrefetchForUpdate();
    if (i + 2 * kAhead < count && skeletons_[i + 2 * kAhead])
      skeletons_[i + 2 * kAhead]->PrefetchPartsForUpdate();
    if (i + kAhead < count && skeletons_[i + kAhead]) skeletons_[i + kAhead]->PrefetchPosesForUpdate();
    SkeletonComponent* component = skeletons_[i];
    if (component) component->UpdateAnimation(component->FrameDelta(), view);
  }
  Compact(skeletons_);
}

void SkeletonSystem::UpdateFollowers() {
  const size_t count = followers_.size();
  for (size_t i = 0; i < count; ++i) {
    if (BoneFollower* follower = followers_[i]) follower->FollowNow();
  }
  Compact(followers_);
}

}  // namespace engine
