#pragma once
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

// Weighted transforms that a framing virtual camera keeps in view. A member's weight pulls the group's
// centre towards it (weight 0: ignored); its radius widens the box around it.
class TargetGroup : public Behaviour {
 public:
  struct Member {
    Ref<Transform> target;
    float weight = 1.0f;
    float radius = 1.0f;
  };

  // Adds `target` unless it is already a member (the member keeps its weight then).
  void AddMember(Transform* target, float weight = 1.0f, float radius = 1.0f);
  void RemoveMember(Transform* target);
  // Index of the member, or -1.
  int FindMember(const Transform* target) const;
  // Sets the weight of a member; nothing when `target` is not a member.
  void SetWeight(const Transform* target, float weight);
  const std::vector<Member>& members() const { return members_; }
  std::vector<Member>& members() { return members_; }

  // No live member with a weight above zero.
  bool IsEmpty() const;
  // Weighted average of the live members' positions (the transform's position when empty).
  Vector3 Center() const;
  // Box around the live weighted members: each member counts at its position pulled towards the centre
  // by (1 - weight) when the weight is below 1, widened by radius times weight.
  Bounds BoundingBox() const;

 private:
  std::vector<Member> members_;
};

}  // namespace engine
