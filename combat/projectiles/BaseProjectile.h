#pragma once
#include <optional>
#include <string>
#include <vector>

#include "combat/EffectSkillData.h"
#include "combat/IProjectile.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"

namespace engine {
class TrailRenderer;
}  // namespace engine
namespace Tamborel::Table {
class TableProjectileData;
}  // namespace Tamborel::Table

// A pooled object that carries a skill through the world: the skill acts on the actors the trigger
// touches (pierce and chain rules), at the projectile every few seconds (Continuous) and where a
// flight ends (End). The motion kinds derive from it and decide only how a flight moves.
//
// Every flight has its own token source, cancelled with the component's destroy token: a new flight
// (a chain) or the return to the pool cancels the running one, whose waits then resume inside the
// cancel and end; nothing of an earlier flight runs after the projectile went back to its pool.
class BaseProjectile : public engine::Behaviour, public IProjectile, public engine::ITriggerHandler2D {
 public:
  // The template's trigger and trails.
  void SetParts(engine::Collider2D* collider, std::vector<engine::TrailRenderer*> trails);

  void Initialize(const std::string& key, ActorViewModelPtr owner, WeaponPtr weapon,
                  const SkillStatBits& skillStatDic, const StatDataMap<ProjectileStatType>& statDic,
                  float value) override;
  engine::Task<> Shoot(ActorViewModelPtr target) override;
  engine::Task<> Shoot(engine::Vector2 pos, ActorViewModelPtr target) final;
  // Ends the flight, hands the skill to auto-disposal, plays the end effect and returns to the pool.
  // Only the first call after a shot does anything.
  virtual void Dispose();

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  // A projectile acts only on an enter (a kind that acts on an exit says so here).
  bool HearsTriggerExit() const override { return false; }

  const Tamborel::Table::TableProjectileData* ProjectileData() const { return _projectileData; }
  const SkillPtr& Skill() const { return _skill; }
  // Whether Skill() is the one its owner's projectiles of the row share (never disposed here).
  bool SkillShared() const { return _skillShared; }
  float Value() const { return _value; }
  int ColCnt() const { return _colCnt; }
  float Dist() const { return _dist; }
  engine::Vector2 TargetPos() const { return _targetPos; }
  // Between Initialize and Dispose.
  bool IsLive() const { return _live; }

 protected:
  // The flight of this kind: the base one only starts the Continuous casts and never ends itself.
  virtual engine::Task<> ShootAsync(engine::CancellationToken token);
  // Where a chained arc goes on to; the zero vector means no chain point.
  virtual engine::Vector2 GetChainPos() { return {}; }
  // A flight's end: the End cast, then a chain or the return to the pool.
  engine::Task<> EndShoot(engine::CancellationToken token);
  void StartContinuous(engine::CancellationToken token);
  ActorViewModelPtr GetChainTarget();
  void EndEffect();
  // Turns the template's up axis along d.
  void Face(engine::Vector2 d);
  engine::Vector2 Position2D() const;
  void PlaceAt(engine::Vector2 p);
  void EnableCollider(bool enabled);
  // An entry of the row's colValues or shootValues; missing entries (reported when the table loads)
  // read as 0.
  float ColValue(size_t index) const;
  float ShootValue(size_t index) const;

  ActorViewModelPtr _owner;
  ActorViewModelPtr _target;
  WeaponPtr _weapon;
  float _value = 0.0f;
  const Tamborel::Table::TableProjectileData* _projectileData = nullptr;
  SkillPtr _skill;
  engine::Vector2 _origin;
  engine::Vector2 _targetPos;
  engine::Vector2 _dir;
  float _dist = 0.0f;
  int _colCnt = 0;
  std::vector<ActorViewModelPtr> _ignoreTarget;
  StatDataMap<ProjectileStatType> _projectileStatDic;

 private:
  engine::Task<> SkillContinuous(engine::CancellationToken token);
  // Starts the next flight after a hit or an End; false when there is nowhere to go.
  bool Chain();
  void SetRecoil();
  void ReleaseSkill();
  void ClearTrails();
  float Modified(ProjectileStatType type, float value) const;

  std::vector<engine::Ref<engine::TrailRenderer>> _trailRenderer;
  engine::Ref<engine::Collider2D> _collider;
  std::optional<EffectSkillData> _endEffect;
  std::optional<engine::CancellationTokenSource> _cts;
  // Cancels the running flight as the destroy token is cancelled. It is registered once and stays on
  // that token for the projectile's life: a source linked to the token at every shot cost a callback
  // made, registered and taken out again on a state gone cold since (thousands of shots a second).
  class TeardownHook final : public engine::CancellationHook {
   public:
    explicit TeardownHook(BaseProjectile& projectile) : _projectile(projectile) {}

   private:
    void OnCancellationRequested() override;
    BaseProjectile& _projectile;
  };
  TeardownHook _teardownHook{*this};
  int _endDepth = 0;
  bool _live = false;
  bool _skillShared = false;
};
