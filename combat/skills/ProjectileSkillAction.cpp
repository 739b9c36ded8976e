/*
 * Turns one execution of a skill action into a volley of pooled projectiles. The constructor and
 * Detail stat rows load the projectile row and its muzzle effect. Modifier rows collect in two
 * maps: one is handed on for the projectiles' own skill, the other is handed on too but also
 * applied here to angle, bullet count and distance. Execute works out the fan from these, picks
 * each aim point, and calls Fire and ShootEffect for each projectile. It has no suspension point,
 * so the volley leaves without waiting a frame between shots.
 */
#include "combat/skills/ProjectileSkillAction.h"

#include <cmath>

#include "actors/IActorViewModel.h"
#include "app/PoolManager.h"
#include "combat/effects/EffectFactory.h"
#include "combat/projectiles/BaseProjectile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/Util.h"
#include "tables/TableProjectileData.h"
#include "tables/TableProjectileStatData.h"
#include "tables/TableSkillActionData.h"
#include "tables/TableSkillStatData.h"
#include "tables/generated/TableAccess_TableEffect.h"
#include "tables/generated/TableAccess_TableProjectile.h"
#include "tables/generated/TableAccess_TableProjectileStat.h"

using namespace Tamborel::Table;

namespace {

// v turned counter-clockwise by the angle in degrees about the z axis.
engine::Vector2 Rotate(engine::Vector2 v, float degrees) {
  const float radians = degrees * 0.017453292f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

ProjectileSkillAction::ProjectileSkillAction(const std::string& key, ActorViewModelWeak owner,
                                             std::weak_ptr<IWeapon> weapon)
    : BaseSkillAction(key, std::move(owner), std::move(weapon)) {
  if (SkillActionData() != nullptr) SetProjectileData(SubKey());
}

// Everything derived from the previous row is dropped first: the muzzle effect, the cached
// template and the once-only error flag. Without that, a new key could fire the old prefab, and
// its own missing prefab would go unreported.
void ProjectileSkillAction::SetProjectileData(const std::string& key) {
  _projectileData = TableAccess::GetTableProjectileData(key);
  _shootEffect.reset();
  _reportedMissingTemplate = false;
  _templatePool = nullptr;
  _template = {};
  const std::string actionKey = SkillActionData() != nullptr ? SkillActionData()->Key() : std::string();
  if (_projectileData == nullptr) {
    engine::Debug::LogError("SkillAction \"" + actionKey + "\": no Projectile row \"" + key + "\"");
    return;
  }
  if (!_projectileData->shootEffect().empty()) {
    _shootEffect = EffectSkillData(TableAccess::GetTableEffectData(_projectileData->shootEffect()), 0.0f,
                                   0.0f, 0.0f, std::nullopt);
  }
}

void ProjectileSkillAction::AddStat(const TableSkillStatData* skillStatData) {
  BaseSkillAction::AddStat(skillStatData);
  // Read again only after the base has taken the row, so that a sub key changed there is the one
  // looked up.
  if (skillStatData != nullptr && skillStatData->skillStatType() == SkillStatType::Detail)
    SetProjectileData(SubKey());
}

void ProjectileSkillAction::AddProjectileStat(const TableSkillStatData* skillStatData, int targetBit) {
  if (skillStatData == nullptr) return;
  if (skillStatData->skillStatType() != SkillStatType::ProjectileValue) {
    if (!_projectTileSkillStatDic.contains(skillStatData)) {
      _projectTileSkillStatDic.insert_or_assign(skillStatData, targetBit);
    }
    return;
  }
  const TableProjectileStatData* stat = TableAccess::GetTableProjectileStatData(skillStatData->addValue());
  if (stat == nullptr) {
    engine::Debug::LogError("SkillStat \"" + skillStatData->Key() + "\": no ProjectileStat row \"" +
                            skillStatData->addValue() + "\"");
    return;
  }
  // Unlike the other stat routes, the first row of a kind stays: later ones change nothing.
  if (!_projectileStatDic.contains(stat->projectileStatType())) {
    _projectileStatDic.insert_or_assign(stat->projectileStatType(),
                                        std::make_shared<StatData>(skillStatData->addType(), stat->value()));
  }
}

float ProjectileSkillAction::ModifiedProjectileStat(ProjectileStatType type, float value) const {
  const StatDataPtr* stat = _projectileStatDic.TryGet(type);
  return stat != nullptr && *stat ? (*stat)->Execute(value) : value;
}

void ProjectileSkillAction::ShootEffect(engine::Vector2 shootPoint, engine::Vector2 dir) {
  if (!_shootEffect) return;
  // The stored effect is reused for each shot, so its angle has to be set before the create call
  // reads it.
  _shootEffect->Angle = EffectAngle(dir);
  EffectFactory::CreateEffect(*_shootEffect, engine::Vector3(shootPoint.x, shootPoint.y, 0.0f));
}

// Takes a projectile from the pool, initializes it and sets it flying. With atPoint it heads for
// aim, and the actor may be null; without it, aim is unused and the projectile is shot at the
// actor.
void ProjectileSkillAction::Fire(const ActionContext& context, engine::Vector2 at, engine::Vector2 aim,
                                 const ActorViewModelPtr& actor, bool atPoint, float value) {
  Pool* pool = PoolManager::ProjectilePool();
  // The template id belongs to one pool, so it is looked up again when the pool changes and kept
  // between shots otherwise.
  if (pool != _templatePool.get()) {
    _templatePool = pool;
    _template = pool != nullptr ? pool->FindTemplate(_projectileData->prefab()) : Pool::TemplateId{};
  }
  BaseProjectile* projectile =
      pool != nullptr ? pool->GetById<BaseProjectile>(_template, engine::Vector3(at.x, at.y, 0.0f)) : nullptr;
  if (projectile == nullptr) {
    // The templates are checked when they are registered; this names the row once more where it fires.
    if (!_reportedMissingTemplate) {
      // One error per loaded row, however many shots fail: a fan of 5 with a missing prefab logs
      // once.
      _reportedMissingTemplate = true;
      engine::Debug::LogError("Projectile \"" + _projectileData->Key() + "\": the projectile pool has no \"" +
                              _projectileData->prefab() + "\"");
    }
    return;
  }
  projectile->Initialize(_projectileData->Key(), context.Owner, Weapon(), _projectTileSkillStatDic,
                         _projectileStatDic, value);
  // The flight runs on its own, bound to the projectile; the action does not wait for it.
  if (atPoint) {
    projectile->Shoot(aim, actor).Forget();
  } else {
    projectile->Shoot(actor).Forget();
  }
}

engine::Task<> ProjectileSkillAction::Execute(ActorViewModelPtr target, engine::Vector2 origin, float value) {
  const ActionContextPtr context = BeginExecute(target, origin, value);
  if (!context || _projectileData == nullptr) co_return;
  const ActorViewModelPtr& owner = context->Owner;
  const TableProjectileData& row = *_projectileData;

  const engine::Vector2 shootPoint = context->Target ? owner->ShootPoint() : context->ActionPos;
  // The sign of the angle is dropped: the fan is centred on the aim, and a positive spread is what
  // selects the fan below.
  float spread = std::fabs(ModifiedProjectileStat(ProjectileStatType::Angle, row.angle()));
  int count = row.cnt();
  if (const StatDataPtr* bullets = _projectileStatDic.TryGet(ProjectileStatType::BulletCnt);
      bullets != nullptr && *bullets) {
    // Rounded to a whole number; a result of 0 or less fires nothing, as the loops below then do
    // not run.
    count = Tamborel::Util::ToIntRound((*bullets)->Execute(static_cast<float>(row.cnt())));
  }
  const float reach = ModifiedProjectileStat(ProjectileStatType::Dist, row.dist());
  float step = 0.0f;
  // There is one gap fewer than projectiles: 3 over 30 degrees give a step of 15 and turns of -15,
  // 0 and 15. A single projectile has no gap to divide by, and clearing its spread sends it
  // straight instead of to the fan's edge.
  if (count >= 2) {
    step = spread / static_cast<float>(count - 1);
  } else {
    spread = 0.0f;
  }

  if (context->Target || !context->Targets.empty()) {
    // A fan at each selected actor; with a target but an empty selection nothing leaves.
    for (const ActorViewModelPtr& actor : context->Targets) {
      for (int i = 0; i < count; ++i) {
        engine::Vector2 d = NormalizedOrZero(actor->Position() - shootPoint);
        // With a spread the shot goes to a point at reach from the shoot point; without one it is
        // shot at the actor itself, and reach plays no part.
        if (spread > 0.0f) {
          const engine::Vector2 aim =
              shootPoint + Rotate(d, step * static_cast<float>(i) - spread / 2.0f) * reach;
          d = NormalizedOrZero(aim - shootPoint);
          Fire(*context, shootPoint, aim, actor, true, value);
        } else {
          Fire(*context, shootPoint, {}, actor, false, value);
        }
        ShootEffect(shootPoint, d);
      }
    }
    co_return;
  }

  // Nobody selected: along the owner's aim, or a random direction when the point is the owner's own.
  engine::Vector2 base = NormalizedOrZero(shootPoint - owner->Position());
  // A zero vector stays zero however it is turned, so the whole fan would collapse onto the shoot
  // point. One random direction is drawn for the volley and shared by its projectiles.
  if (base.x == 0.0f && base.y == 0.0f) {
    const float x = engine::Random::Range(-1.0f, 1.0f);
    const float y = engine::Random::Range(-1.0f, 1.0f);
    base = NormalizedOrZero({x, y});
  }
  for (int i = 0; i < count; ++i) {
    engine::Vector2 d = base;
    engine::Vector2 aim = shootPoint + base;
    if (spread > 0.0f) {
      aim = shootPoint + Rotate(base, step * static_cast<float>(i) - spread / 2.0f) * reach;
      d = NormalizedOrZero(aim - shootPoint);
    }
    Fire(*context, owner->Position(), aim, nullptr, true, value);
    ShootEffect(shootPoint, d);
  }
}
