/*
 * Plays a pooled capsule's landing and its later fade as two coroutines that advance frame by
 * frame. StartCapsuleAsync goes through fall, impact and settling, while FadeOutAsync lowers the
 * alpha and releases the capsule. Each takes a token from BeginRoutine and remembers the pool
 * generation; WaitFrame checks both after every frame, and a failed wait leads to Abandon. The two
 * share one token source, so the fade should start only once the landing has returned.
 */
#include "planet/SupportCapsule.h"

#include "actors/IUnitViewModel.h"
#include "actors/UnitManager.h"
#include "app/Pool.h"
#include "app/PoolManager.h"
#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "app/Util.h"
#include "combat/ISkill.h"
#include "combat/effects/EffectFactory.h"
#include "combat/skills/SkillFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Haptics.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/task/Tasks.h"
#include "tables/TableCapsuleData.h"
#include "tables/TableEffectData.h"
#include "tables/generated/TableAccess_TableEffect.h"

void SupportCapsule::SetParts(engine::SkeletonAnimation* capsuleSkeleton, engine::ParticleSystem* fxDrop) {
  _capsuleSkeleton = capsuleSkeleton;
  _fxDrop = fxDrop;
}

const char* SupportCapsule::GradeEffectKey(GradeType gradeType) {
  switch (gradeType) {
    case GradeType::Normal:
      return "Effect99008";
    case GradeType::Rare:
      return "Effect99007";
    case GradeType::Unique:
      return "Effect99006";
    case GradeType::Legend:
      return "Effect99005";
    default:
      return nullptr;
  }
}

// The thud falls at 40 percent of the duration that Util reports: 0.5 s gives 0.2 s.
float SupportCapsule::ImpactTime() const {
  const engine::SkeletonAnimation* skeleton = _capsuleSkeleton.get();
  return Util::GetDuration(skeleton ? skeleton->skeletonData().get() : nullptr, "landing", "attack") * 0.4f;
}

// Stops the routine that is still running before replacing its source. A landing stopped this way
// still finds its own generation and gives the capsule back to the pool.
engine::CancellationToken SupportCapsule::BeginRoutine(engine::CancellationToken planetToken) {
  if (_cts) TimeManager::StopTimer(_cts);
  _cts.emplace(
      engine::CancellationTokenSource::CreateLinkedTokenSource({destroyCancellationToken(), planetToken}));
  return _cts->Token();
}

engine::Task<bool> SupportCapsule::WaitFrame(engine::CancellationToken token, uint32_t generation) {
  // Held in the coroutine's own frame, because the capsule may be destroyed during the wait. It is
  // tested before the generation is read, which needs a living object; a changed generation means
  // that the capsule was given back meanwhile, even if it is in use again.
  const engine::Ref<SupportCapsule> self(this);
  const bool waited = co_await engine::NextFrame(token).SuppressCancellationThrow();
  co_return waited&& self&& Pool::Generation(*self) == generation;
}

void SupportCapsule::Abandon(uint32_t generation) {
  DisposeSkill();
  // With another generation the capsule has already been released and may belong to a new user, so
  // releasing it here would take it away from them. One that is being destroyed must not return to
  // the pool either.
  if (Pool::Generation(*this) != generation || IsDestroyRequested()) return;
  if (Pool* pool = PoolManager::ObjPool()) pool->Release(this);
}

void SupportCapsule::DisposeSkill() {
  if (_skill) _skill->Dispose();
  _skill.reset();
}

void SupportCapsule::SetSkeletonAlpha(float alpha) {
  engine::SkeletonAnimation* skeleton = _capsuleSkeleton.get();
  if (skeleton && skeleton->skeleton()) skeleton->skeleton()->color = {1.0f, 1.0f, 1.0f, alpha};
}

engine::Task<bool> SupportCapsule::StartCapsuleAsync(UnitManager* unitManager,
                                                     const Tamborel::Table::TableCapsuleData* capsuleData,
                                                     engine::CancellationToken planetToken) {
  const engine::CancellationToken token = BeginRoutine(planetToken);
  const uint32_t generation = Pool::Generation(*this);
  const engine::Ref<SupportCapsule> self(this);
  // Reaches the capsule through the reference, since a wait also fails when the object is gone;
  // the result is then just false.
  const auto stop = [self, generation]() {
    if (SupportCapsule* capsule = self.get()) capsule->Abandon(generation);
    return false;
  };

  // The global unit owns and casts the skill. Without a unit manager or that unit, the capsule
  // still lands but casts nothing.
  if (!_skill && unitManager && unitManager->GlobalUnitViewModel) {
    const std::shared_ptr<IUnitViewModel>& owner = unitManager->GlobalUnitViewModel;
    _skill = SkillFactory::CreateSkill(capsuleData ? kContentSkill : kDeliverySkill, owner, owner->Weapon());
  }
  engine::SkeletonAnimation* skeleton = _capsuleSkeleton.get();
  SetSkeletonAlpha(1.0f);
  Util::PlayAnimation(skeleton, "idle", true, 0);
  if (skeleton) {
    skeleton->SetTimeScale(kSkeletonTimeScale);
    // The body stays hidden during the fall and appears with the landing animation.
    skeleton->gameObject().SetActive(false);
  }
  float timer = 0.0f;

  // The fall: a content capsule streaks down with its particles; a delivery drops in a frame.
  engine::ParticleSystem* fx = _fxDrop.get();
  if (capsuleData && fx) {
    fx->simulationSpeed = 1.2f;
    fx->gameObject().SetActive(true);
    fx->Play();
    while (timer < kFallTime) {
      if (!co_await WaitFrame(token, generation)) co_return stop();
      timer += engine::Time::deltaTime();
      // The ramp is measured over 0.4 s but the fall lasts 0.2 s, so it gets only about halfway:
      // 1.525 at 0.1 s and about 1.85 at the end, not 2.5.
      fx->simulationSpeed = 1.2f + 1.3f * engine::Mathf::Clamp01(timer / 0.4f);
    }
  } else {
    if (fx) fx->gameObject().SetActive(false);
    if (!co_await WaitFrame(token, generation)) co_return stop();
  }

  if (skeleton) skeleton->gameObject().SetActive(true);
  Util::PlayAnimation(skeleton, "landing", false, 0);
  const float impactTime = ImpactTime();
  // Read once, so that the sound, the skill and the effect share one spot.
  const engine::Vector3 position = transform().position();
  SoundManager::OnPlay(kLandingSound, {position.x, position.y});
  timer = 0.0f;
  while (timer < impactTime) {
    if (!co_await WaitFrame(token, generation)) co_return stop();
    timer += engine::Time::deltaTime();
  }

  // The thud.
  HapticManager::Haptic(static_cast<int>(engine::HapticPreset::HeavyImpact));
  // The cast is not awaited; it runs alongside the settling below, and the skill is disposed only
  // after that.
  if (_skill)
    _skill->ExecuteSkill(engine::Vector2{position.x, position.y}, 1.0f, ConditionType::None).Forget();
  if (skeleton) skeleton->SetTimeScale(kSkeletonTimeScale);
  if (capsuleData) {
    if (fx) {
      fx->Stop();
      fx->gameObject().SetActive(false);
    }
    // A grade without a key lands without this effect.
    if (const char* key = GradeEffectKey(capsuleData->GetGradeType())) {
      EffectFactory::CreateEffect(EffectSkillData(Tamborel::Table::TableAccess::GetTableEffectData(key), 0.0f,
                                                  0.0f, 0.0f, std::nullopt),
                                  position);
    }
  }

  timer = 0.0f;
  while (timer < kSettleTime) {
    if (!co_await WaitFrame(token, generation)) co_return stop();
    timer += engine::Time::deltaTime();
  }
  Util::PlayAnimation(skeleton, "idle", true, 0);
  if (!co_await WaitFrame(token, generation)) co_return stop();
  DisposeSkill();
  co_return true;
}

engine::Task<> SupportCapsule::FadeOutAsync(engine::CancellationToken planetToken) {
  const engine::CancellationToken token = BeginRoutine(planetToken);
  const uint32_t generation = Pool::Generation(*this);
  // Undoes any earlier fade, as a pooled capsule keeps its last alpha.
  SetSkeletonAlpha(1.0f);
  float timer = 0.0f;
  do {
    if (!co_await WaitFrame(token, generation)) {
      Abandon(generation);
      co_return;
    }
    timer += engine::Time::deltaTime();
    // Timer and alpha match because kFadeTime is 1 s: at 0.25 s the alpha is 0.75. Another fade
    // time would need the timer divided by it.
    SetSkeletonAlpha(1.0f - timer);
  } while (timer < kFadeTime);
  if (Pool* pool = PoolManager::ObjPool()) pool->Release(this);
}
