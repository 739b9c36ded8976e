#pragma once
#include <cassert>
#include <memory>
#include <optional>
#include <string>

#include "actors/IActorModel.h"
#include "actors/IActorViewModel.h"
#include "combat/ai/Node.h"
#include "engine/core/Cancellation.h"

class IActorFactory;

// The common view model of every actor: damage through armour and defence, bounded healing and
// mana, critical shots, weapon swaps, and the behaviour tree built once and ticked. State changes
// are left to the unit and building view models (SetState does nothing here).
//
// View models are shared objects (std::make_shared): weapons, skills and routines hold them weakly
// and targets hold them strongly, so a disposed view model stays readable and inert. Dispose is
// idempotent; Destroy cancels the actor's token, which ends every routine bound to it.
class ActorViewModel : public virtual IActorViewModel, public std::enable_shared_from_this<ActorViewModel> {
 public:
  ActorViewModel(std::shared_ptr<IActorModel> model, std::weak_ptr<IActorFactory> actorFactory);
  ~ActorViewModel() override;

  std::string Key() const override { return _key; }
  int ID() const override { return _id; }
  void SetID(int id) override { _id = id; }
  ::Team Team() const override { return _searchFields.team; }
  ActorState State() const override;
  ::UnitType UnitType() const override { return _actorModel->UnitType(); }
  const engine::ReadOnlyReactiveProperty<int>& Power() const override { return _power; }
  float CurMp() const override { return _curMp.Value(); }
  int Score() const override { return _score; }
  float Scale() const override { return _actorModel->Scale(); }
  float Radius() const override { return _searchFields.radius; }
  void SetRadius(float radius) override { _searchFields.radius = radius; }
  float HpRate() const override;
  bool IsWeaponDefault() const override;
  engine::Vector2 Position() const override;
  void SetPosition(engine::Vector2 position) override;
  engine::Vector2 ShootPoint() const override { return _actorModel->ShootPoint(); }
  WeaponPtr Weapon() const override {
    assert(_weapon == _actorModel->Weapon().Value());
    return _weapon;
  }
  SkillPtr Skill() const override {
    assert(_skill == _actorModel->Skill().Value());
    return _skill;
  }
  ActorViewModelPtr Target() const override { return _target.Value(); }
  int TargetCnt() const override { return _targetCnt; }
  void SetTargetCnt(int count) override { _targetCnt = count; }

  void Idle() override { SetState(ActorState::Idle); }
  void Attack() override { SetState(ActorState::Battle); }
  void SkillAttack() override { SetState(ActorState::Skill); }
  void SkillAttack(engine::Vector2 point) override;
  void Shoot(engine::Vector2 point) override;
  void SetScore(int score) override { _score = score; }
  int Damage(int atk) override;
  int Heal(int heal) override;
  void ManaRegen(float mp) override;
  void ClearMana() override;
  void ClearWeapon() override;
  void Buff(StatType statType, float value, AddType addType, float duration) override {}
  float GetStat(StatType statType) const override;
  void ForceMove(engine::Vector2 dir) override {}
  engine::Task<> Bash(engine::Vector2 dir, float time) override;
  void SetTarget(ActorViewModelPtr target) override { _target.SetValue(std::move(target)); }
  // An empty key takes the weapon away; the answer says whether a weapon was taken. A picked-up
  // weapon is only ever replaced by the default one; a key without a weapon row is refused.
  bool ChangeWeapon(const std::string& weaponKey) override;
  void Collision(ActorViewModelPtr target) override;
  void BT_Play() override;

  const engine::ReadOnlyReactiveProperty<ActorState>& StateProperty() const override {
    return _actorModel->State();
  }
  const engine::ReadOnlyReactiveProperty<int>* CurHpProperty() const override { return _curHp; }
  const engine::ReadOnlyReactiveProperty<float>& CurMpProperty() const override { return _curMp; }
  const engine::ReadOnlyReactiveProperty<engine::Vector2>& PositionProperty() const override {
    return _position;
  }
  const engine::ReadOnlyReactiveProperty<WeaponPtr>& WeaponProperty() const override {
    return _actorModel->Weapon();
  }
  const engine::ReadOnlyReactiveProperty<ActorViewModelPtr>& TargetProperty() const override {
    return _target;
  }

  engine::ReactiveCommand<>& OnIdle() override { return _onIdle; }
  engine::ReactiveCommand<>& OnAttack() override { return _onAttack; }
  engine::ReactiveCommand<>& OnSkillAttack() override { return _onSkillAttack; }
  engine::ReactiveCommand<>& OnChangeWeapon() override { return _onChangeWeapon; }
  engine::ReactiveCommand<int>& OnHit() override { return _onHit; }
  engine::ReactiveCommand<>& OnDead() override { return _onDead; }
  engine::ReactiveCommand<EffectSkillData>& OnEffect() override { return _onEffect; }
  engine::ReactiveCommand<ForceMoveData>& OnForceMove() override { return _onForceMove; }
  engine::ReactiveCommand<engine::Vector2>& OnWarp() override { return _onWarp; }

  void Dispose() override;
  void Destroy() override;

  bool IsDisposed() const { return _disposed; }
  // The factory that made the actor; null once it is gone.
  std::shared_ptr<IActorFactory> OwnerFactory() const { return _actorFactory.lock(); }
  bool IsDefaultWeapon(const std::string& key) const { return key == _actorModel->WeaponKey(); }
  virtual bool IsStopManaRegen() const;
  virtual void SetState(ActorState state) {}

 protected:
  virtual NodePtr CreateBehaviorTree() { return nullptr; }

  IActorModel& Model() const { return *_actorModel; }
  std::shared_ptr<IActorFactory> Factory() const { return _actorFactory.lock(); }
  // The actor's token: cancelled by Destroy; none once destroyed.
  engine::CancellationToken ActorToken() const;
  int CurHpValue() const;
  void SetCurHpValue(int hp);
  void SetKey(std::string key) { _key = std::move(key); }
  void SetStateValue(ActorState state);
  void SetCurMpValue(float mp) { _curMp.SetValue(mp); }
  void SetWeaponValue(WeaponPtr weapon);
  void SetSkillValue(SkillPtr skill);
  void SetShootPointValue(engine::Vector2 point) { _actorModel->SetShootPoint(point); }

 private:
  std::shared_ptr<IActorModel> _actorModel;
  // The model's properties that stay in place for the model's life (IActorModel), reached without
  // the model's virtual getters: the view writes the position every frame the unit moves, and trees,
  // hits, skills and the mana loop read the rest every step.
  engine::ReactiveProperty<engine::Vector2>& _position;
  engine::ReactiveProperty<ActorViewModelPtr>& _target;
  engine::ReactiveProperty<int>& _power;
  engine::ReactiveProperty<float>& _curMp;
  engine::ReactiveProperty<int>* const _curHp;  // null for a model without hit points
  // The model's weapon and skill, beside the model pointer: trees, searches and hits read them every
  // step, and the model's properties are three pointers away. Written with the property, before it
  // announces the change (SetWeaponValue, SetSkillValue), so the two never differ.
  WeaponPtr _weapon;
  SkillPtr _skill;
  std::weak_ptr<IActorFactory> _actorFactory;
  std::optional<engine::CancellationTokenSource> _actorCts;
  std::string _key;
  int _targetCnt = 0;
  int _score = 0;
  int _id = 0;
  engine::ReactiveCommand<> _onIdle;
  engine::ReactiveCommand<> _onAttack;
  engine::ReactiveCommand<> _onSkillAttack;
  engine::ReactiveCommand<> _onChangeWeapon;
  engine::ReactiveCommand<int> _onHit;
  engine::ReactiveCommand<> _onDead;
  engine::ReactiveCommand<EffectSkillData> _onEffect;
  engine::ReactiveCommand<ForceMoveData> _onForceMove;
  engine::ReactiveCommand<engine::Vector2> _onWarp;
  NodePtr _btRoot;
  bool _disposed = false;
};
