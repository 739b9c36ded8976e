#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "actors/IActorModel.h"
#include "combat/StatData.h"

// The common model of every actor. Construction is two-phase: the constructor stores the team, and
// Init(key) then runs the overridable InitStat and InitReactiveProperties (C++ dispatches no
// override from a base constructor). Creators call Init once, right after construction; a later
// Init replaces the stat maps and every reactive value with fresh ones.
class ActorModel : public virtual IActorModel {
 public:
  explicit ActorModel(::Team team) : _team(team) {}
  ~ActorModel() override = default;

  void Init(const std::string& key);
  // Both phases at once: the usual way to make a model.
  template <class Model, class... Args>
  static std::shared_ptr<Model> Create(const std::string& key, Args&&... args) {
    auto model = std::make_shared<Model>(std::forward<Args>(args)...);
    model->Init(key);
    return model;
  }

  ::UnitType UnitType() const override { return _unitType; }
  ::Team Team() const override { return _team; }
  engine::Vector2 ShootPoint() const override { return _shootPoint; }
  void SetShootPoint(engine::Vector2 point) override { _shootPoint = point; }
  float Scale() const override { return _scale; }
  virtual void SetScale(float scale) { _scale = scale; }
  const std::string& WeaponKey() const override { return _weaponKey; }
  const StatValueMap& StatDictionary() const override { return _statDictionary; }
  float StatValue(StatType statType) const override;
  void SetStatValue(StatType statType, float value) override;
  void ClearStats() override;
  const WeaponPtr& DefaultWeapon() const override { return _defaultWeapon; }
  void SetDefaultWeapon(WeaponPtr weapon) override { _defaultWeapon = std::move(weapon); }
  engine::ReactiveProperty<int>& Power() override { return *_power; }
  engine::ReactiveProperty<ActorState>& State() override { return *_state; }
  engine::ReactiveProperty<int>* CurHp() override { return _curHp ? &*_curHp : nullptr; }
  engine::ReactiveProperty<float>& CurMp() override { return *_curMp; }
  engine::ReactiveProperty<WeaponPtr>& Weapon() override { return *_weapon; }
  engine::ReactiveProperty<SkillPtr>& Skill() override { return *_skill; }
  engine::ReactiveProperty<engine::Vector2>& Position() override { return *_position; }
  engine::ReactiveProperty<ActorViewModelPtr>& Target() override { return *_target; }
  void Dispose() override;

  // The stat modifiers that unit models collect and hand to their weapons.
  StatDataMap<StatType>& UnitStatDictionary() { return _unitStatDictionary; }

 protected:
  virtual void InitStat(const std::string& key);
  virtual void InitReactiveProperties();

  void SetUnitType(::UnitType unitType) { _unitType = unitType; }
  void SetWeaponKey(std::string weaponKey) { _weaponKey = std::move(weaponKey); }
  // A fresh property in the place of the former one (created by the first call).
  void ResetCurHp(int hp) { _curHp.emplace(hp); }
  void ResetCurMp(float mp) { _curMp.emplace(mp); }
  // False while the first InitStat runs (before the reactive values exist).
  bool HasReactiveProperties() const { return _power.has_value(); }

 private:
  // Every hit, shot, mana tick and search reads stats, so the known types are also kept in a flat array
  // (0 where unset) instead of being looked up through the dictionary's hash index. Both are written
  // only together, in SetStatValue and ClearStats; a type past the known ones lives in the dictionary
  // alone.
  static constexpr size_t kFlatStats = static_cast<size_t>(StatType::Rps) + 1;
  std::array<float, kFlatStats> _flatStats{};
  ::UnitType _unitType = ::UnitType::None;
  const ::Team _team;
  engine::Vector2 _shootPoint;
  std::string _weaponKey;
  float _scale = 0.0f;
  StatValueMap _statDictionary;
  StatDataMap<StatType> _unitStatDictionary;
  // Power, target, hit points, mana and position, which a view model reads or writes every step, are
  // held in the model, not on their own: their addresses stay for the model's life (Init makes fresh
  // properties in the same places), so the view model keeps references to them.
  std::optional<engine::ReactiveProperty<int>> _power;
  std::shared_ptr<engine::ReactiveProperty<ActorState>> _state;
  WeaponPtr _defaultWeapon;
  std::shared_ptr<engine::ReactiveProperty<WeaponPtr>> _weapon;
  std::shared_ptr<engine::ReactiveProperty<SkillPtr>> _skill;
  std::optional<engine::ReactiveProperty<ActorViewModelPtr>> _target;
  std::optional<engine::ReactiveProperty<int>> _curHp;
  std::optional<engine::ReactiveProperty<float>> _curMp;
  std::optional<engine::ReactiveProperty<engine::Vector2>> _position;
};
