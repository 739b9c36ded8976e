#pragma once

struct EffectSkillData;
class BaseEffect;

namespace engine {
class SkeletonAnimation;
class Transform;
}  // namespace engine

// Where an effect on an actor's body stands and how it is sized: the parts of the body it may follow.
struct EffectBody {
  engine::Transform* owner = nullptr;               // the actor's root; the effect becomes its child
  const engine::SkeletonAnimation* feet = nullptr;  // the body rig (its local position is the feet)
  const engine::Transform* head = nullptr;          // the head anchor of the bars
  float ownerScale = 1.0f;                          // undone unless the row keeps the Scale bit
  bool facesLeft = false;                           // mirrors the effect when the row has the Direction bit
};

// Takes the row's effect from the effect pool onto the body, places, scales and mirrors it as the row's
// body type and parameter bits say, and starts it. Gives the started effect, or none when the row or
// its pooled template is missing. Units and buildings share this so their effects follow one rule.
BaseEffect* StartBodyEffect(const EffectSkillData& effectSkillData, const EffectBody& body);
