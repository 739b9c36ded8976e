#pragma once
#include <string>

#include "combat/CombatTypes.h"
#include "combat/EffectSkillData.h"
#include "engine/core/Vector3.h"
#include "engine/task/Task.h"
#include "engine/tween/Ease.h"

// Shows effects from their requests, at a point or on an actor.
class EffectFactory {
 public:
  // At a world position; a missing row or template shows nothing.
  static void CreateEffect(const EffectSkillData& effectSkillData, engine::Vector3 pos);
  // On an actor, by the row's position and parent kinds.
  static void CreateEffect(const EffectSkillData& effectSkillData, const ActorViewModelPtr& owner);
  // Moves a pooled effect from origin to end over duration seconds, then returns it to the pool.
  static engine::Task<> ShootEffect(const std::string& effectKey, engine::Vector3 origin, engine::Vector3 end,
                                    float duration, engine::Ease ease);
};
