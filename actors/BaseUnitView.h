#pragma once
#include <memory>
#include <optional>
#include <string>

#include "actors/IActorView.h"
#include "actors/IUnitView.h"
#include "actors/IUnitViewModel.h"
#include "actors/MoveData.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Subscription.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/BoneRef.h"

namespace engine {
class CircleCollider2D;
class NavMeshAgent;
class SkeletonAnimation;
class SortingGroup;
class SpriteRenderer;
struct Event;
}  // namespace engine

// The view of every mobile unit: it walks the navigation agent as the move orders say, pushes the unit
// for dashes and bashes, keeps the view model's position current, faces the skeleton, shows body
// effects and damage numbers, makes elite enemies glow, fades, and plays the animations and the attack
// loop at the weapon's rate of fire.
//
// The parts (skeleton, head anchor "UI", shadow "Shadow", agent, sorting group, circle collider) are
// found on the object and its children when the view is created, so a template adds this component
// after the parts. Order of a use: Initialize (tweens killed, parts enabled, skeleton rebuilt,
// subscriptions made, glow started) -> commands -> FadeView or Dispose (unbinds, disposes the view
// model) -> Destroy (glow stopped, view model destroyed, generation raised) -> back to the pool.
class BaseUnitView : public engine::Behaviour, public IUnitView, public engine::ITriggerHandler2D {
 public:
  BaseUnitView();
  ~BaseUnitView() override;

  void Initialize(ActorViewModelPtr actorViewModel, engine::Transform* worldUICanvas) override;
  void Revive() override;
  virtual void SetSkin(const std::string& skinName, bool weapon);
  void Dispose() override;
  void Destroy() override;
  engine::Task<> FadeView(float duration, float startAlpha, float endAlpha) override;
  uint32_t Generation() const override { return _generation; }

  virtual void OnMoveDir(const MoveData& moveData);
  virtual void OnMoveTarget(const MoveTargetData& movePosForce);
  virtual void OnForceMove(const ForceMoveData& dir);
  // The heading for a steering direction; unit kinds bend it (the squad's formation).
  virtual engine::Vector2 CheckMoveDir(engine::Vector2 dir, float speed);
  // The art faces left: x < 0 keeps it, anything else mirrors it.
  virtual void UpdateDirection(float x);
  virtual float GetDirectionX() const;
  virtual void MoveUI(engine::Vector2 pos) {}
  virtual void AddAnimation(const std::string& animationName, bool loop, int index);
  virtual void PlayAnimation(const std::string& animationName, bool loop, int index);
  virtual void StartAttackLoop();
  virtual void StopAttackLoop();
  virtual void OnAttackAnimationComplete(engine::TrackEntry& trackEntry);
  virtual engine::Task<> DelayAttackAsync(engine::CancellationToken token);
  virtual void OnIdle();
  virtual void OnMove();
  virtual void OnAttack();
  virtual void SetRateOfFire();
  virtual void OnSkillAttack();
  virtual void OnHit(int dmg);
  virtual void OnDead();
  virtual void Shoot(engine::TrackEntry& trackEntry, const engine::Event& e);
  virtual engine::Vector3 GetShootBonePos() const;

  void Warp(engine::Vector2 pos);
  void SetNavMesh(bool set);
  void OnEffect(const EffectSkillData& effectSkillData);
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  // A unit acts only when another unit's circle reaches it; leaving changes nothing, and in a crowd the
  // exits are as many as the enters (a kind that acts on an exit says so here).
  bool HearsTriggerExit() const override { return false; }

  engine::SkeletonAnimation* UnitSkeleton() const;
  engine::Transform* UITrans() const;
  engine::NavMeshAgent* NavMeshAgent() const;
  engine::SortingGroup* SortingGroup() const;
  const std::shared_ptr<IUnitViewModel>& UnitViewModel() const { return _unitViewModel; }
  // The attack loop's settings, read by the kinds and by tests.
  const std::string& AtkAnimKey() const { return _atkAnimKey; }
  void SetAtkAnimKey(std::string key) { _atkAnimKey = std::move(key); }
  float AtkSpeed() const { return _atkSpeed; }
  int AtkDelay() const { return _atkDelay; }
  float AtkDuration() const { return _atkDuration; }
  bool IsEliteGlowing() const { return _eliteGlow.IsActive(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

  engine::Transform* WorldUICanvasTransform() const;
  engine::CompositeDisposable& Disposables() { return _disposables; }
  engine::Bone* ShootBone() const;
  void SetShootBone(engine::BoneRef bone) { _shootBone = std::move(bone); }
  engine::CircleCollider2D* Collider() const;
  engine::SpriteRenderer* ShadowRenderer() const;
  bool IsAgentReady() const;
  void FaceTarget();
  void ClearSkillEntry();
  void SkillAttack();

 private:
  class AlphaFade;
  struct EntryHandlers {
    std::shared_ptr<engine::TrackEntry> entry;
    engine::SkeletonCallbackId event = 0;
    engine::SkeletonCallbackId complete = 0;
    void Clear();
  };

  void FindParts();
  // Once per frame while bound: the view model's position (and the distance left to walk) follows the
  // transform's whenever it changed. The last position told is kept here rather than in a watch of
  // its own, so the frame's call reads the view and its parts and nothing in between.
  void SyncPosition();
  void PushPosition(engine::Vector3 pos);
  void SetGlow(float phase);
  void SetAlpha(float alpha);
  static void SetAlpha(engine::SkeletonAnimation* skeleton, engine::SpriteRenderer* shadow, float alpha);
  void SkillAttackCallback(engine::TrackEntry& trackEntry, const engine::Event& e);
  void OnSkillAnimationComplete(engine::TrackEntry& trackEntry);
  void OnDieAnimationComplete(engine::TrackEntry& trackEntry);
  // Elite enemies glow: the fill phase swings between two values while the view is bound.
  void StartElite(GradeType gradeType);
  void StepGlow();
  void StopElite();

  // What the frame's position check reads, side by side.
  std::shared_ptr<IUnitViewModel> _unitViewModel;
  // Where the bound view model's position property and its value are kept, asked for from here ahead
  // of the write, without the view model's lines: addresses for the cache, never read through.
  const void* _positionPropertyLine = nullptr;
  const void* _positionValueLine = nullptr;
  engine::Ref<engine::NavMeshAgent> _navMeshAgent;
  engine::Vector3 _syncedPosition;  // the position the view model was last told
  // The bound kind's RemainDistanceExactWithin(), read once per bind: the position check runs every frame.
  float _remainExactWithin = IUnitViewModel::kRemainDistanceExactWithin;
  engine::Ref<engine::SkeletonAnimation> _unitSkeleton;
  engine::Ref<engine::Transform> _uiTrans;
  engine::Ref<engine::Transform> _worldUICanvas;
  engine::CompositeDisposable _disposables;
  // Commands held for the object's lifetime, not only for one bind.
  engine::CompositeDisposable _lifetimeDisposables;
  engine::BoneRef _shootBone;  // looked up again at every bind
  float _atkDuration = 0.0f;
  bool _skillEvent = false;
  engine::Ref<engine::SpriteRenderer> _shadowRenderer;
  engine::Ref<engine::SortingGroup> _sortingGroup;
  engine::Ref<engine::CircleCollider2D> _collider;
  std::string _atkAnimKey = "attack";
  float _atkSpeed = 1.0f;
  int _atkDelay = 0;
  EntryHandlers _attackEntry;
  EntryHandlers _skillEntry;
  EntryHandlers _dieEntry;
  engine::Subscription _eliteGlow;
  float _glow = 0.0f;
  float _glowStep = 0.0f;
  std::optional<engine::CancellationTokenSource> _atkCts;
  engine::MaterialPropertyBlock _block;
  uint32_t _generation = 0;
};
