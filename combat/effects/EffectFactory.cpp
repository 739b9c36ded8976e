/*
 * Takes effects from the effect pool and starts them at a place chosen by the effect's table row.
 * The owner overload turns the row's position and parent types into a point, which it passes to
 * the position overload, or hands the request to the anchor actor's own effect command.
 * ShootEffect instead moves a pooled effect to an end point and disposes of it on arrival. Without
 * a pool nothing is shown.
 */
#include "combat/effects/EffectFactory.h"

#include <exception>

#include "actors/IActorViewModel.h"
#include "app/Pool.h"
#include "app/PoolManager.h"
#include "app/Util.h"
#include "combat/effects/BaseEffect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "tables/TableEffectData.h"

void EffectFactory::CreateEffect(const EffectSkillData& request, engine::Vector3 pos) {
  // A missing row or template shows nothing; the caller goes on. Anything else that fails is
  // reported rather than swallowed.
  try {
    if (request.EffectData == nullptr) return;
    Pool* pool = PoolManager::EffectPool();
    if (pool == nullptr) return;
    // The request carries its template lookup from one call to the next, though it is passed as
    // const. A changed row must drop that lookup, or the effect of the former row would be used.
    if (request.TemplateRow != request.EffectData) {
      request.TemplateRow = request.EffectData;
      request.Template = {};
    }
    BaseEffect* effect = pool->GetById<BaseEffect>(
        Pool::TemplateId{request.Template.IndexIn(*pool, request.EffectData->prefab())}, pos);
    if (effect == nullptr) return;
    effect->StartEffect(request);
    // The colour comes after StartEffect, which puts a ColorEffect's template colours back and
    // would overwrite it.
    if (request.Color) {
      if (auto* colorEffect = dynamic_cast<ColorEffect*>(effect)) colorEffect->SetColor(*request.Color);
    }
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Effect could not be shown: ") + e.what());
  }
}

void EffectFactory::CreateEffect(const EffectSkillData& request, const ActorViewModelPtr& owner) {
  if (!owner || request.EffectData == nullptr) return;
  const auto& row = *request.EffectData;
  ActorViewModelPtr anchor;
  switch (row.posType()) {
    case PosType::Mine:
      anchor = owner;
      break;
    case PosType::Target:
      anchor = owner->Target();
      if (!anchor) return;
      break;
    // Contact ignores the parent type and always places the effect in the world. Without a target
    // the owner's own position serves as the aim.
    case PosType::Contact: {
      const ActorViewModelPtr target = owner->Target();
      const engine::Vector2 aim = target ? target->Position() : owner->Position();
      const engine::Vector2 point = Util::GetTangentPos(owner->Position(), aim, owner->Radius());
      CreateEffect(request, engine::Vector3{point.x, point.y, 0.0f});
      return;
    }
    default:
      return;
  }
  switch (row.parentType()) {
    case ParentType::Object:
      anchor->OnEffect().Execute(request);
      break;
    case ParentType::World: {
      const engine::Vector2 p = anchor->Position();
      CreateEffect(request, engine::Vector3{p.x, p.y, 0.0f});
      break;
    }
    default:
      break;
  }
}

engine::Task<> EffectFactory::ShootEffect(const std::string& effectKey, engine::Vector3 origin,
                                          engine::Vector3 end, float duration, engine::Ease ease) {
  Pool* pool = PoolManager::EffectPool();
  if (pool == nullptr) co_return;
  BaseEffect* taken = pool->Get<BaseEffect>(effectKey, origin);
  if (taken == nullptr) co_return;
  // The effect can be destroyed during the flight, so it is looked up again through this reference
  // after the wait.
  const engine::Ref<BaseEffect> effect(taken);
  engine::Tween tween = engine::TweenMove(taken->transform(), end, duration);
  tween.SetEase(ease);
  // Destruction cancels the wait; suppressing the throw lets control reach the check below.
  // StartEffect is not called here, so the tween's end, not a lifetime, returns the effect.
  co_await tween.AwaitCompletion(taken->destroyCancellationToken()).SuppressCancellationThrow();
  if (BaseEffect* alive = effect.get()) alive->Dispose();
}
