#include "actors/ActorViewModel.h"

#include <atomic>

#include <algorithm>
#include <cassert>
#include <cstring>

#include "app/TimeManager.h"
#include "combat/ISkill.h"
#include "combat/IWeapon.h"
#include "combat/weapons/WeaponFactory.h"
#include "engine/core/Random.h"
#include "framework/Util.h"
#include "tables/TableWeaponData.h"

using Tamborel::Util;

ActorViewModel::ActorViewModel(std::shared_ptr<IActorModel> model, std::weak_ptr<IActorFactory> actorFactory)
    : _actorModel(std::move(model)),
      _position(_actorModel->Position()),
      _target(_actorModel->Target()),
      _power(_actorModel->Power()),
      _curMp(_actorModel->CurMp()),
      _curHp(_actorModel->CurHp()),
      _weapon(_actorModel->Weapon().Value()),
      _skill(_actorModel->Skill().Value()),
      _actorFactory(std::move(actorFactory)),
      _actorCts(TimeManager::GetCancellationTokenSource()) {
  SetSearchPosition(_position.Value());
  _searchFields.state = _actorModel->State().Value();
  _searchFields.team = _actorModel->Team();
}

ActorViewModel::~ActorViewModel() {
  // Routines still bound to the actor end now; they find the actor gone and touch nothing.
  if (_actorCts) TimeManager::StopTimer(*_actorCts);
}

namespace {

std::atomic<uint64_t> searchPositionWrites{0};

}  // namespace

uint64_t IActorViewModel::SearchPositionWrites() {
  return searchPositionWrites.load(std::memory_order_relaxed);
}

void IActorViewModel::SetSearchPosition(engine::Vector2 position) {
  _searchFields.position = position;
  searchPositionWrites.fetch_add(1, std::memory_order_relaxed);
}

namespace {

// The model's properties are written only through the view model (SetPosition, SetStateValue), so
// its search fields hold the same bits; a write that went around it shows up here in checked builds.
template <class T>
bool SameBits(const T& mirror, const T& authoritative) {
  return std::memcmp(&mirror, &authoritative, sizeof(T)) == 0;
}

}  // namespace

ActorState ActorViewModel::State() const {
  assert(SameBits(_searchFields.state, _actorModel->State().Value()));
  return _searchFields.state;
}

engine::Vector2 ActorViewModel::Position() const {
  assert(SameBits(_searchFields.position, _position.Value()));
  return _searchFields.position;
}

// Both setters store what the property will hold (an equal value keeps the old one, as the property
// does) before the property announces it, so observers reading the actor see the new value.
void ActorViewModel::SetPosition(engine::Vector2 position) {
  if (!engine::ValueEquals<engine::Vector2>()(_searchFields.position, position)) SetSearchPosition(position);
  _position.SetValue(position);
}

void ActorViewModel::SetStateValue(ActorState state) {
  _searchFields.state = state;
  _actorModel->State().SetValue(state);
}

// The mirror lets go of the old value first, so the old weapon or skill still ends where it did: when
// the property drops it.
void ActorViewModel::SetWeaponValue(WeaponPtr weapon) {
  _weapon = weapon;
  _actorModel->Weapon().SetValue(std::move(weapon));
}

void ActorViewModel::SetSkillValue(SkillPtr skill) {
  _skill = skill;
  _actorModel->Skill().SetValue(std::move(skill));
}

float ActorViewModel::HpRate() const {
  return static_cast<float>(CurHpValue()) / GetStat(StatType::Hp);
}

bool ActorViewModel::IsWeaponDefault() const {
  const WeaponPtr weapon = Weapon();
  const auto* row = weapon ? weapon->WeaponData() : nullptr;
  return IsDefaultWeapon(row ? row->Key() : std::string());
}

float ActorViewModel::GetStat(StatType statType) const {
  return _actorModel->StatValue(statType);
}

int ActorViewModel::CurHpValue() const {
  return _curHp ? _curHp->Value() : 0;
}

void ActorViewModel::SetCurHpValue(int hp) {
  if (_curHp) _curHp->SetValue(hp);
}

engine::CancellationToken ActorViewModel::ActorToken() const {
  return _actorCts ? _actorCts->Token() : engine::CancellationToken();
}

int ActorViewModel::Damage(int atk) {
  const float armor = GetStat(StatType::Armor);
  if (armor != 0.0f) atk -= Util::ToIntRound(armor * static_cast<float>(atk));
  const float defence = GetStat(StatType::Defence);
  if (defence != 0.0f) atk -= Util::ToIntRound(defence);
  const int damage = std::max(atk, 1);
  _onHit.Execute(damage);

  const int before = CurHpValue();
  int result = damage;
  if (before - damage <= 0) {
    SetCurHpValue(0);
    SetState(ActorState::Dead);
    result = before;
  } else {
    SetCurHpValue(before - damage);
  }
  if (const SkillPtr skill = Skill()) skill->AddCondition(ConditionType::DmgCnt, 1.0f);
  return result;
}

int ActorViewModel::Heal(int heal) {
  const int before = CurHpValue();
  if (heal != -1 && static_cast<float>(before + heal) <= GetStat(StatType::Hp)) {
    SetCurHpValue(before + heal);
    return heal;
  }
  const int full = Util::ToIntRound(GetStat(StatType::Hp));
  SetCurHpValue(full);
  return full - before;
}

void ActorViewModel::ManaRegen(float mp) {
  const float next = CurMp() + mp;
  const float max = GetStat(StatType::Mp);
  if (next > max) {
    SetCurMpValue(max);
  } else if (next < 0.0f && mp < 0.0f) {
    SetCurMpValue(0.0f);
  } else {
    SetCurMpValue(next);
  }
}

void ActorViewModel::ClearMana() {
  SetCurMpValue(0.0f);
}

void ActorViewModel::SkillAttack(engine::Vector2 point) {
  SetShootPointValue(point);
  const SkillPtr skill = Skill();
  // Only a cast that starts costs mana: a refused one (its condition unmet, too little mana) would
  // otherwise drain the actor below what any later cast needs, even below 0.
  if (!skill || !skill->IsAvailable(ConditionType::None)) return;
  skill->ExecuteSkill(Target(), GetStat(StatType::Atk), ConditionType::None).Forget();
  SetCurMpValue(std::max(0.0f, CurMp() - skill->Mp()));
}

void ActorViewModel::Shoot(engine::Vector2 point) {
  const WeaponPtr weapon = Weapon();
  if (!Target() || !weapon) return;
  if (const SkillPtr skill = Skill()) skill->AddCondition(ConditionType::AtkCnt, 1.0f);
  SetShootPointValue(point);
  float multiplier = 1.0f;
  const float critical = GetStat(StatType::Critical);
  if (critical != 0.0f && engine::Random::value() < critical) {
    multiplier = std::max(GetStat(StatType::CriticalAtk), 1.5f);
  }
  weapon->UseSkill(multiplier * GetStat(StatType::Atk));
}

bool ActorViewModel::ChangeWeapon(const std::string& weaponKey) {
  const WeaponPtr current = Weapon();
  if (weaponKey.empty()) {
    SetWeaponValue(nullptr);
    return current != nullptr;
  }
  const bool toDefault = IsDefaultWeapon(weaponKey);
  if (current && !IsWeaponDefault() && !toDefault) return false;

  WeaponPtr next = toDefault ? _actorModel->DefaultWeapon()
                             : WeaponFactory::CreateWeapon(weaponKey, shared_from_this(), false);
  if (!next) return false;
  SetWeaponValue(std::move(next));
  _onChangeWeapon.Execute();
  return true;
}

void ActorViewModel::ClearWeapon() {
  SetWeaponValue(_actorModel->DefaultWeapon());
  _onChangeWeapon.Execute();
}

engine::Task<> ActorViewModel::Bash(engine::Vector2 /*dir*/, float /*time*/) {
  co_return;
}

void ActorViewModel::Collision(ActorViewModelPtr target) {
  if (const SkillPtr skill = Skill()) skill->Collision(std::move(target), GetStat(StatType::Atk));
}

bool ActorViewModel::IsStopManaRegen() const {
  return State() == ActorState::Dead || CurHpValue() <= 0;
}

void ActorViewModel::BT_Play() {
  if (!_btRoot) {
    const NodePack pack;
    _btRoot = CreateBehaviorTree();
  }
  if (!_btRoot) return;
  NodePack::Prefetch(*_btRoot);
  _btRoot->Execute();
}

void ActorViewModel::Dispose() {
  if (_disposed) return;
  _disposed = true;
  if (const SkillPtr skill = Skill()) {
    skill->Dispose();
    SetSkillValue(nullptr);
  }
  _onIdle.Dispose();
  _onAttack.Dispose();
  _onSkillAttack.Dispose();
  _onChangeWeapon.Dispose();
  _onHit.Dispose();
  _onDead.Dispose();
  _onWarp.Dispose();
  _onEffect.Dispose();
  // OnForceMove stays open until Destroy: a running dash or jump ends when it finds it disposed.
  _actorModel->Dispose();
  // The tree's leaves may hold targets; dropping it breaks those references with the actor.
  _btRoot.reset();
}

void ActorViewModel::Destroy() {
  if (!_actorCts) return;
  engine::CancellationTokenSource cts = *_actorCts;
  _actorCts.reset();
  TimeManager::StopTimer(cts);
}
