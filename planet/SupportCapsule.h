#pragma once
#include <optional>

#include "combat/CombatTypes.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/task/Task.h"
#include "framework/Enums.h"

class UnitManager;

namespace engine {
class ParticleSystem;
class SkeletonAnimation;
}  // namespace engine
namespace Tamborel::Table {
class TableCapsuleData;
}  // namespace Tamborel::Table

// A support capsule taken from the world-object pool: it falls (with its trail of particles when it
// carries a capsule row), lands with a thud (sound, a heavy vibration and its support skill cast at
// the spot), settles, and later fades out and goes back to the pool. The caller places the content
// between the landing and the fade.
//
// Both routines belong to one taking of the capsule: they stop when the capsule is given back to its
// pool (by anyone), destroyed, or when the planet's token ends; a capsule still on the field when the
// planet's token ends goes back to the pool at once.
class SupportCapsule : public engine::Behaviour {
 public:
  static constexpr const char* kContentSkill = "Skill990000";
  static constexpr const char* kDeliverySkill = "Skill990001";
  static constexpr const char* kLandingSound = "CapsuleDrop000";
  static constexpr float kSkeletonTimeScale = 4.8f;
  static constexpr float kFallTime = 0.2f;
  static constexpr float kSettleTime = 0.4f;
  static constexpr float kFadeTime = 1.0f;

  void SetParts(engine::SkeletonAnimation* capsuleSkeleton, engine::ParticleSystem* fxDrop);
  engine::SkeletonAnimation* CapsuleSkeleton() const { return _capsuleSkeleton.get(); }
  engine::ParticleSystem* FxDrop() const { return _fxDrop.get(); }
  // The support skill of the landing in progress; none outside it.
  const SkillPtr& Skill() const { return _skill; }

  // The effect row played at the landing of a capsule row of the grade; null for grades without one.
  static const char* GradeEffectKey(GradeType gradeType);
  // The moment of the thud after the landing animation starts, in seconds of game time.
  float ImpactTime() const;

  // True when the landing sequence ran to its end, false when it was stopped.
  engine::Task<bool> StartCapsuleAsync(UnitManager* unitManager,
                                       const Tamborel::Table::TableCapsuleData* capsuleData,
                                       engine::CancellationToken planetToken = {});
  // Fades the capsule out and gives it back to the pool.
  engine::Task<> FadeOutAsync(engine::CancellationToken planetToken = {});

 private:
  // The routine's token for this taking: the capsule's destroy token and the planet's.
  engine::CancellationToken BeginRoutine(engine::CancellationToken planetToken);
  // Waits a frame; false when the taking has ended meanwhile (the routine must stop).
  engine::Task<bool> WaitFrame(engine::CancellationToken token, uint32_t generation);
  // A stopped routine: the skill goes, and a capsule still on the field goes back to the pool.
  void Abandon(uint32_t generation);
  void DisposeSkill();
  void SetSkeletonAlpha(float alpha);

  engine::Ref<engine::SkeletonAnimation> _capsuleSkeleton;
  engine::Ref<engine::ParticleSystem> _fxDrop;
  SkillPtr _skill;
  std::optional<engine::CancellationTokenSource> _cts;
};
