#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/PlayerLoop.h"

namespace engine {

class SkeletonComponent;
class BoneFollower;

// Per-engine list of the enabled skeleton components and bone followers. In LoopPhase::Animation it
// updates every skeleton (order kSkeletonOrder; those the main camera does not show leave their pose
// for later), then moves every follower (order kFollowerOrder).
class SkeletonSystem : public EngineService {
 public:
  static constexpr int kSkeletonOrder = 100;
  static constexpr int kFollowerOrder = 200;

  SkeletonSystem();
  ~SkeletonSystem() override;

  void Add(SkeletonComponent* component);
  void Remove(SkeletonComponent* component);
  void Add(BoneFollower* follower);
  void Remove(BoneFollower* follower);
  // Enabled skeletons in the order they were enabled (what a render pass walks).
  std::vector<SkeletonComponent*> Skeletons() const;

 private:
  void UpdateSkeletons();
  void UpdateFollowers();
  template <class T>
  static void Compact(std::vector<T*>& list);

  std::vector<SkeletonComponent*> skeletons_;  // null where one left during a pass
  std::vector<BoneFollower*> followers_;
  LoopSystemId skeletonSystem_ = 0;
  LoopSystemId followerSystem_ = 0;
};

}  // namespace engine
