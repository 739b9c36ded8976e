#pragma once
#include <memory>

#include "actors/BaseUnitView.h"
#include "engine/di/IInjectable.h"

class CameraManager;
class PlayerViewModel;
class VirtualJoystick;
class WorldUIProgress;

// The view of every player-side unit: hit-point, mana and reload bars over the unit, a hand-held
// weapon skeleton (child "Weapon") that follows the unit's animations, an aim bone that turns toward
// the target, and membership in the camera's target group while alive. Bars go back to the world UI
// pool with Dispose.
class PlayerView : public BaseUnitView, public engine::IInjectable {
 public:
  void Inject(engine::IObjectResolver& container) override;
  std::shared_ptr<PlayerViewModel> PlayerActorViewModel() const;

  void Initialize(ActorViewModelPtr actorViewModel, engine::Transform* worldUICanvas) override;
  void Revive() override;
  void SetSkin(const std::string& skinName, bool weapon) override;
  void Dispose() override;
  void MoveUI(engine::Vector2 pos) override;
  void StartAttackLoop() override;
  void OnAttackAnimationComplete(engine::TrackEntry& trackEntry) override;
  void OnIdle() override;
  void OnMove() override;
  void OnAttack() override;
  void OnSkillAttack() override;
  void OnDead() override;
  engine::Task<> FadeView(float duration, float startAlpha, float endAlpha) override;

  virtual void CreateHpUI();
  virtual void ControlSubscribe() {}
  virtual void Reload(float rTime);
  virtual engine::Task<> FollowAim();
  virtual void MoveBone(float angle);
  virtual std::string GetAnimationKey(float angle) { return "attack"; }
  void SetNavMeshRadius(float radius);

  engine::SkeletonAnimation* WeaponSkeleton() const;
  WorldUIProgress* HpUI() const;
  WorldUIProgress* MpUI() const;
  WorldUIProgress* ReloadUI() const;
  float DefaultRadius() const { return _defaultRadius; }

 protected:
  void Awake() override;
  CameraManager* GetCameraManager() const;
  VirtualJoystick* Joystick() const;
  void SetHpUI(WorldUIProgress* bar);
  void SetReloadUI(WorldUIProgress* circle);
  void ReleaseUI(engine::Ref<WorldUIProgress>& bar);
  engine::Bone* AimBone() const;
  void WeaponIdle(bool active);
  void ResetAim();

 private:
  engine::Ref<engine::SkeletonAnimation> _weaponSkeleton;
  engine::Ref<WorldUIProgress> _hpUI;
  engine::Ref<WorldUIProgress> _mpUI;
  engine::Ref<WorldUIProgress> _reloadUI;
  engine::BoneRef _aimBone;  // of the unit skeleton; looked up again at every bind
  engine::Ref<CameraManager> _cameraManager;
  engine::Ref<VirtualJoystick> _joystick;
  float _defaultRadius = 0.0f;
};
