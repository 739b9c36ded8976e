#include "combat/projectiles/BaseProjectile.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "actors/IActorViewModel.h"
#include "actors/IUnitView.h"
#include "actors/UnitManager.h"
#include "app/PoolManager.h"
#include "app/Util.h"
#include "combat/ISkill.h"
#include "combat/IWeapon.h"
#include "combat/effects/EffectFactory.h"
#include "combat/effects/HitPool.h"
#include "combat/skills/SkillFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/task/Tasks.h"
#include "framework/Util.h"
#include "tables/TableProjectileData.h"
#include "tables/TableSkillActionData.h"
#include "tables/TableTargetData.h"
#include "tables/generated/TableAccess_TableEffect.h"
#include "tables/generated/TableAccess_TableProjectile.h"

using namespace Tamborel::Table;

namespace {

bool HasBit(::ProjType bits, ::ProjType bit) {
  return (static_cast<int>(bits) & static_cast<int>(bit)) != 0;
}

bool Contains(const std::vector<ActorViewModelPtr>& list, const ActorViewModelPtr& actor) {
  return std::find(list.begin(), list.end(), actor) != list.end();
}

// A task that has already ended, for a shot that does not fly (it can be awaited like any other).
engine::Task<> Finished() {
  co_return;
}

}  // namespace

void BaseProjectile::SetParts(engine::Collider2D* collider, std::vector<engine::TrailRenderer*> trails) {
  _collider = collider;
  _trailRenderer.clear();
  for (engine::TrailRenderer* trail : trails) _trailRenderer.emplace_back(trail);
}

float BaseProjectile::Modified(ProjectileStatType type, float value) const {
  const StatDataPtr* stat = _projectileStatDic.TryGet(type);
  return stat != nullptr && *stat ? (*stat)->Execute(value) : value;
}

float BaseProjectile::ColValue(size_t index) const {
  if (_projectileData == nullptr) return 0.0f;
  const std::vector<float>& values = _projectileData->colValues();
  return index < values.size() ? values[index] : 0.0f;
}

float BaseProjectile::ShootValue(size_t index) const {
  if (_projectileData == nullptr) return 0.0f;
  const std::vector<float>& values = _projectileData->shootValues();
  return index < values.size() ? values[index] : 0.0f;
}

void BaseProjectile::Initialize(const std::string& key, ActorViewModelPtr owner, WeaponPtr weapon,
                                const SkillStatBits& skillStatDic,
                                const StatDataMap<ProjectileStatType>& statDic, float value) {
  if (_cts) {
    engine::CancellationTokenSource previous = *_cts;
    _cts.reset();
    previous.Cancel();
    previous.Dispose();
  }
  _owner = std::move(owner);
  _weapon = std::move(weapon);
  _target.reset();
  _projectileData = TableAccess::GetTableProjectileData(key);
  ReleaseSkill();
  if (_projectileData != nullptr && skillStatDic.empty()) {
    // Without modifiers of its own the projectile carries its owner's shared skill of the row, when
    // that skill allows it; with them it makes its own as before.
    _skill = SkillFactory::ShareOrCreateSkill(_projectileData->skill(), _owner, _weapon, _skillShared);
  } else if (_projectileData != nullptr) {
    _skill = SkillFactory::CreateSkill(_projectileData->skill(), _owner, _weapon);
    if (_skill) {
      for (const auto& [skillStat, bits] : skillStatDic) _skill->AddStat(skillStat, bits);
    }
  }
  _projectileStatDic = statDic;
  _dist = _projectileData != nullptr ? Modified(ProjectileStatType::Dist, _projectileData->dist()) : 0.0f;
  _endEffect.reset();
  if (_projectileData != nullptr && !_projectileData->endEffect().empty()) {
    _endEffect = EffectSkillData(TableAccess::GetTableEffectData(_projectileData->endEffect()), 0.0f, 0.0f,
                                 0.0f, std::nullopt);
  }
  _value = value;
  EnableCollider(false);
  _colCnt = 0;
  _ignoreTarget.clear();
  _endDepth = 0;
  _live = true;
}

engine::Task<> BaseProjectile::Shoot(ActorViewModelPtr target) {
  const engine::Vector2 pos = target ? target->Position() : Position2D();
  return Shoot(pos, std::move(target));
}

// Not a coroutine: a shot hands back its flight's own task, which ends when the flight does, rather
// than a frame of its own that only waits for it (thousands of shots a second).
engine::Task<> BaseProjectile::Shoot(engine::Vector2 pos, ActorViewModelPtr target) {
  if (!_live || _projectileData == nullptr) {
    // Nothing to fly with (no row): straight back to the pool.
    Dispose();
    return Finished();
  }
  ClearTrails();
  if (_cts) {
    engine::CancellationTokenSource previous = *_cts;
    _cts.reset();
    previous.Cancel();
    previous.Dispose();
  }
  _cts.emplace();
  // A torn-down projectile's token is born cancelled: the hook then cancels this flight at once, and
  // stays unregistered, so a later shot does the same.
  if (!_teardownHook.Registered()) _teardownHook.Register(destroyCancellationToken());
  const engine::CancellationToken token = _cts->Token();
  _origin = Position2D();
  _target = std::move(target);
  _targetPos = pos;
  _dir = pos - _origin;
  SetRecoil();
  return ShootAsync(token);
}

void BaseProjectile::TeardownHook::OnCancellationRequested() {
  if (!_projectile._cts) return;
  // A copy: the flight's end may reset the optional while its callbacks run.
  engine::CancellationTokenSource flight = *_projectile._cts;
  flight.Cancel();
}

engine::Task<> BaseProjectile::ShootAsync(engine::CancellationToken token) {
  StartContinuous(token);
  co_return;
}

void BaseProjectile::StartContinuous(engine::CancellationToken token) {
  // Most rows cast only on a hit or where the flight ends: they start no routine.
  if (_projectileData == nullptr || !HasBit(_projectileData->ProjType, ::ProjType::Continuous)) return;
  SkillContinuous(std::move(token)).Forget();
}

engine::Task<> BaseProjectile::SkillContinuous(engine::CancellationToken token) {
  if (_projectileData == nullptr || !HasBit(_projectileData->ProjType, ::ProjType::Continuous)) co_return;
  // A row without its interval is reported when the table loads and casts nothing here.
  if (_projectileData->projValues().empty()) co_return;
  const int interval = Util::GetDelay(_projectileData->projValues()[0]);
  while (!token.IsCancellationRequested()) {
    if (_skill) _skill->ExecuteSkill(Position2D(), _value, ConditionType::None).Forget();
    if (!co_await engine::Delay(interval, token).SuppressCancellationThrow()) co_return;
  }
}

engine::Task<> BaseProjectile::EndShoot(engine::CancellationToken token) {
  if (token.IsCancellationRequested() || !_live) co_return;
  if (HasBit(_projectileData->ProjType, ::ProjType::End)) {
    if (_skill) _skill->ExecuteSkill(Position2D(), _value, ConditionType::None).Forget();
    if (_projectileData->colType() == ColType::Chain) {
      // A chained flight that ends again before its first frame (no range left) would chain for ever
      // inside this frame: only the outermost end chains. A chain with nowhere to go ends the
      // projectile instead of leaving it outside its pool with its Continuous casts running.
      bool chained = false;
      if (_endDepth == 0) {
        ++_endDepth;
        chained = Chain();
        --_endDepth;
      }
      if (!chained) Dispose();
      co_return;
    }
  }
  Dispose();
}

bool BaseProjectile::Chain() {
  _origin = Position2D();
  if (_projectileData->angle() == 0.0f) {
    ActorViewModelPtr next = GetChainTarget();
    if (!next) return false;
    Shoot(std::move(next)).Forget();
    return true;
  }
  const engine::Vector2 p = GetChainPos();
  if (p.x == 0.0f && p.y == 0.0f) return false;
  Shoot(p, nullptr).Forget();
  return true;
}

ActorViewModelPtr BaseProjectile::GetChainTarget() {
  const float radius = Modified(ProjectileStatType::ColDist, ColValue(3));
  auto buffers = HitPool::Get();
  buffers.second->SetLayerMask(engine::LayerMask(static_cast<uint32_t>(UnitManager::AllUnitLayer)));
  const int found = engine::Physics2D::OverlapCircle(
      Position2D(), radius, *buffers.second, std::span<engine::Ref<engine::Collider2D>>(*buffers.first));
  std::vector<ActorViewModelPtr> candidates;
  const TableSkillActionData* firstAction = _skill ? _skill->FirstActionData() : nullptr;
  const TableTargetData* targetRow = firstAction != nullptr ? firstAction->TargetData : nullptr;
  for (int i = 0; i < found && targetRow != nullptr; ++i) {
    engine::Collider2D* collider = (*buffers.first)[static_cast<size_t>(i)].get();
    if (collider == nullptr) continue;
    // Buildings are never chain targets.
    IUnitView* view = collider->gameObject().GetComponent<IUnitView>();
    ActorViewModelPtr actor = view != nullptr ? view->ActorViewModel() : nullptr;
    if (!actor || actor->Team() == Team::None || actor->State() == ActorState::Dead) continue;
    if (Contains(_ignoreTarget, actor) || Contains(candidates, actor)) continue;
    if (!SkillFactory::CheckSide(SkillFactory::GetTargetType(_owner, actor), targetRow->tgtSelect(),
                                 static_cast<int>(targetRow->TargetBit))) {
      continue;
    }
    candidates.push_back(std::move(actor));
  }
  HitPool::Release(std::move(buffers));
  if (candidates.empty()) return nullptr;
  const bool random = Tamborel::Util::ToIntRound(ColValue(4)) != 0;
  SkillFactory::SortTargets(random ? TargetSortType::Random : TargetSortType::Dist, CompareType::Lower, 100,
                            _owner, candidates);
  return candidates.empty() ? nullptr : candidates.front();
}

void BaseProjectile::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!_skill || !_live) return;
  IActorView* view = other.gameObject().GetComponent<IActorView>();
  if (view == nullptr) {
    // Anything that is not an actor (a wall, the field's edge) stops the projectile.
    Dispose();
    return;
  }
  // Most deliveries end in one of the checks below (an ally in the path, an actor already hit): they
  // read the view's model where it is held, without taking a share of it (two atomic counts each).
  const ActorViewModelPtr& seen = view->ActorViewModel();
  if (!seen || seen->Team() == Team::None || seen->State() == ActorState::Dead) return;
  if (Contains(_ignoreTarget, seen)) return;
  const ::ProjType bits = _projectileData->ProjType;
  if (!HasBit(bits, ::ProjType::Collision)) {
    if (!HasBit(bits, ::ProjType::Target)) return;
    if (_target && _target != seen) return;
  }
  const int side = static_cast<int>(SkillFactory::GetTargetType(_owner, seen));
  if ((side & static_cast<int>(_projectileData->ColBit)) == 0) return;

  // A hit: the cast may change what the view holds, so the actor is kept from here on.
  const ActorViewModelPtr actor = seen;
  _skill->ExecuteSkill(actor, _value, ConditionType::None).Forget();
  _ignoreTarget.push_back(actor);
  if (!_live) return;
  const ColType colType = _projectileData->colType();
  if (colType == ColType::None) {
    Dispose();
    return;
  }
  const float rate = Modified(ProjectileStatType::ColRate, ColValue(0));
  const float factor = Modified(ProjectileStatType::ColAtk, ColValue(1));
  const float rowLimit = static_cast<float>(Tamborel::Util::ToIntRound(ColValue(2)));
  const int limit = Tamborel::Util::ToIntRound(Modified(ProjectileStatType::ColCnt, rowLimit));
  ++_colCnt;
  _value *= factor;
  // With a limit of n the hit that takes the count past n is still cast: n + 1 hits in all.
  if (engine::Random::value() > rate || (limit >= 1 && _colCnt > limit)) {
    Dispose();
    return;
  }
  if (colType == ColType::Chain) Chain();
}

void BaseProjectile::ReleaseSkill() {
  // A skill of its own goes once its casts end; a shared one stays with the owner's other projectiles.
  if (_skill && !_skillShared) _skill->AutoDispose();
  _skill.reset();
  _skillShared = false;
}

void BaseProjectile::SetRecoil() {
  if (!_weapon) return;
  const float recoil = _weapon->Recoil();
  if (!(recoil > 0.0f)) return;
  _targetPos.x += engine::Random::Range(-recoil, recoil);
  _targetPos.y += engine::Random::Range(-recoil, recoil);
}

void BaseProjectile::ClearTrails() {
  for (const engine::Ref<engine::TrailRenderer>& trail : _trailRenderer) {
    if (!trail) continue;
    trail->Clear();
    // A trail on an object of its own is switched back on; one on the projectile goes with it.
    if (&trail->gameObject() != &gameObject()) trail->gameObject().SetActive(true);
  }
}

void BaseProjectile::EndEffect() {
  if (!_endEffect) return;
  const engine::Vector2 p = Position2D();
  EffectFactory::CreateEffect(*_endEffect, engine::Vector3(p.x, p.y, 0.0f));
}

void BaseProjectile::Dispose() {
  if (!_live) return;
  _live = false;
  if (_cts) {
    engine::CancellationTokenSource flight = *_cts;
    _cts.reset();
    flight.Cancel();
    flight.Dispose();
  }
  ReleaseSkill();
  EnableCollider(false);
  ClearTrails();
  EndEffect();
  _owner.reset();
  _target.reset();
  _weapon.reset();
  _ignoreTarget.clear();
  if (Pool* pool = PoolManager::ProjectilePool()) pool->Release(this);
}

void BaseProjectile::Face(engine::Vector2 d) {
  const float angle = d.magnitude() < 0.00001f ? -90.0f : std::atan2(d.y, d.x) * 57.29578f - 90.0f;
  transform().SetEulerAngles(engine::Vector3(0.0f, 0.0f, angle));
}

engine::Vector2 BaseProjectile::Position2D() const {
  const engine::Vector3 p = transform().position();
  return {p.x, p.y};
}

void BaseProjectile::PlaceAt(engine::Vector2 p) {
  transform().SetPosition(engine::Vector3(p.x, p.y, 0.0f));
}

void BaseProjectile::EnableCollider(bool enabled) {
  if (_collider) _collider->SetEnabled(enabled);
}
