/*
 * Leaves that act on the actor's view model and tell the enclosing selector or sequence, through
 * their result, whether to go on.
 */
#include "combat/ai/BehaviourActions.h"

#include "actors/IUnitViewModel.h"
#include "combat/ISkill.h"
#include "combat/skills/Passive.h"
#include "engine/core/Random.h"

bool PassiveAction::Execute() {
  IUnitViewModel* unit = _unitViewModel();
  // Success without a unit lets a sequence continue.
  if (unit == nullptr) return true;
  unit->SetTargetCnt(0);
  if (const std::shared_ptr<Passive>& passive = unit->Passive()) {
    if (passive->IsAvailable()) {
      passive->Active();
    } else {
      passive->Inactive();
    }
  }
  return true;
}

bool ActorSkillAction::Execute() {
  const SkillPtr skill = _actorViewModel->Skill();
  if (!skill) return false;
  // Tested before availability, so a running cast reports success and is not started again.
  if (skill->IsPlaying() || _actorViewModel->State() == ActorState::Skill) return true;
  if (!skill->IsAvailable(ConditionType::None)) return false;
  _actorViewModel->SkillAttack();
  return true;
}

CitizenIdleAction::CitizenIdleAction(IActorViewModel* actorViewModel)
    : UnitNode(actorViewModel), _waitTime(engine::Random::Range(4.0f, 7.0f)) {}

bool CitizenIdleAction::Execute() {
  IUnitViewModel* unit = _unitViewModel();
  if (unit == nullptr) return true;
  // Counts 0.1 per call, not elapsed time, so the waits are in seconds only at ten calls a second.
  _waitTimer += 0.1f;
  unit->Idle();
  if (_waitTimer > _waitTime) {
    unit->Revive();
    _waitTimer = 0.0f;
    _waitTime = engine::Random::Range(15.0f, 20.0f);
  }
  return true;
}
