/*
 * Two small combat helpers: one steps a given distance from a point towards a target, the other
 * works out how two actors stand to each other and filters that.
 */
#include "app/Util.h"
#include "combat/skills/SkillFactory.h"

engine::Vector2 Util::GetTangentPos(engine::Vector2 pos, engine::Vector2 target, float radius) {
  const engine::Vector2 d{target.x - pos.x, target.y - pos.y};
  // Nearly coinciding points have no usable direction, so pos comes back unchanged.
  if (d.magnitude() <= 1e-5f) return pos;
  const engine::Vector2 u = d.normalized();
  // The step is not capped at the target: from (0, 0) towards (3, 4), radius 10 gives (6, 8).
  return {pos.x + u.x * radius, pos.y + u.y * radius};
}

bool Util::CheckTarget(const std::shared_ptr<IActorViewModel>& owner,
                       const std::shared_ptr<IActorViewModel>& target, SelectType selectType, int checkType) {
  return SkillFactory::CheckSide(SkillFactory::GetTargetType(owner, target), selectType, checkType);
}
