/*
 * Takes an effect from the pool as a child of the actor's root, then sizes, mirrors and places it
 * before starting it, so that it starts in its final pose.
 */
#include "actors/BodyEffect.h"

#include "app/Pool.h"
#include "app/PoolManager.h"
#include "combat/EffectSkillData.h"
#include "combat/effects/BaseEffect.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tables/TableEffectData.h"

BaseEffect* StartBodyEffect(const EffectSkillData& effectSkillData, const EffectBody& body) {
  const auto* row = effectSkillData.EffectData;
  if (row == nullptr || body.owner == nullptr) return nullptr;
  // Stays zero, the root's own position, for other body types or when the wanted part is missing.
  engine::Vector3 offset;
  if (row->bodyType() == BodyType::Foot) {
    if (body.feet) offset = body.feet->transform().localPosition();
  } else if (row->bodyType() == BodyType::Head) {
    if (body.head) offset = body.head->localPosition();
  }
  Pool* pool = PoolManager::EffectPool();
  BaseEffect* effect =
      pool ? pool->Get<BaseEffect>(row->prefab(), body.owner, body.owner->position()) : nullptr;
  if (!effect) return nullptr;
  engine::Transform& effectTransform = effect->transform();
  const int paramBit = row->paramBit();
  // Without the Scale bit the effect keeps its own size on an actor of any scale.
  if ((paramBit & static_cast<int>(EffectParameter::Scale)) == 0 && body.ownerScale != 0.0f) {
    // Cancels the parent's scale: an owner at 2 gives 0.5, which shows as 1.
    const float inverse = 1.0f / body.ownerScale;
    effectTransform.SetLocalScale({inverse, inverse, inverse});
  }
  if ((paramBit & static_cast<int>(EffectParameter::Direction)) != 0 && body.facesLeft) {
    // Read back after the step above, so both changes combine: 0.5 becomes -0.5 on x.
    engine::Vector3 scale = effectTransform.localScale();
    scale.x = -scale.x;
    effectTransform.SetLocalScale(scale);
  }
  effectTransform.SetLocalPosition(offset);
  effect->StartEffect(effectSkillData);
  return effect;
}
