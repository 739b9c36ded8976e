#pragma once
#include <string>

#include "actors/PlayerView.h"
#include "actors/ShooterView.h"

namespace engine {
class Bone;
}  // namespace engine

// The views of the helper kinds (see HelperUnits.h). Each template of a kind carries one of these; the
// Unit row's template decides which.

// Fires from the unit skeleton's "gun_point" (replacing a weapon skeleton's bone).
class GunPointView : public PlayerView {
 public:
  void Initialize(ActorViewModelPtr actorViewModel, engine::Transform* worldUICanvas) override;
  void Shoot(engine::TrackEntry& trackEntry, const engine::Event& e) override;
};

// Tanks and turrets lie in their "die_loop" after the death animation until they fade.
class TankView : public GunPointView {
 public:
  void OnDead() override;
};
class TurretView : public TankView {
 public:
  void Initialize(ActorViewModelPtr actorViewModel, engine::Transform* worldUICanvas) override;
};
// Drones are drawn over the ground units and carry their bars higher.
class DroneView : public GunPointView {
 public:
  void Initialize(ActorViewModelPtr actorViewModel, engine::Transform* worldUICanvas) override;
  void MoveUI(engine::Vector2 pos) override;
};
// Robots fire from "gun_point_1" and "gun_point_2" in turn, each burst starting at the first.
class RobotView : public PlayerView {
 public:
  void Initialize(ActorViewModelPtr actorViewModel, engine::Transform* worldUICanvas) override;
  void OnIdle() override;
  void OnMove() override;
  void OnDead() override;
  void Shoot(engine::TrackEntry& trackEntry, const engine::Event& e) override;
  int ShootIndex() const { return _shootIndex; }

 private:
  engine::BoneRef _shoot1Bone;  // looked up again at every bind
  engine::BoneRef _shoot2Bone;
  int _shootIndex = 0;
  bool _move = false;
};
// Fires from the player view's shoot bone.
class WagonView : public PlayerView {
 public:
  void Shoot(engine::TrackEntry& trackEntry, const engine::Event& e) override;
};

// The AI kinds: their camera weight, and whether they follow the stick (ControlAI(40) on each change).
template <class Base>
class AIHelperView : public Base {
 public:
  void Initialize(ActorViewModelPtr actorViewModel, engine::Transform* worldUICanvas) override;
  void ControlSubscribe() override;

 protected:
  virtual float CameraWeight() const = 0;
  virtual bool FollowsStick() const { return true; }
};
class AITankView : public AIHelperView<TankView> {
 protected:
  float CameraWeight() const override { return 0.5f; }
};
class AIDroneView : public AIHelperView<DroneView> {
 protected:
  float CameraWeight() const override { return 0.0f; }
};
class AIRobotView : public AIHelperView<RobotView> {
 protected:
  float CameraWeight() const override { return 0.5f; }
};
class AITurretView : public AIHelperView<TurretView> {
 protected:
  float CameraWeight() const override { return 0.0f; }
  bool FollowsStick() const override { return false; }
};
class AIShooterView : public AIHelperView<ShooterView> {
 protected:
  float CameraWeight() const override { return 0.5f; }
};
class AIWagonView : public AIHelperView<PlayerView> {
 protected:
  float CameraWeight() const override { return 0.4f; }
};

// Squad citizens steer like shooters in controlled moves.
class CitizenView : public PlayerView {
 public:
  engine::Vector2 CheckMoveDir(engine::Vector2 dir, float speed) override;
};
// The AI citizen: walks back when the stick takes the squad away, fidgets with "reload" on track 1,
// and shows two seconds of "skill" before it fades.
class AICitizenView : public CitizenView {
 public:
  using PlayerView::Reload;
  void Initialize(ActorViewModelPtr actorViewModel, engine::Transform* worldUICanvas) override;
  engine::Task<> FadeView(float duration, float startAlpha, float endAlpha) override;
  void ControlSubscribe() override;
  void Reload();
};
class MinerView : public PlayerView {};
// The AI miner works on its spot: moves, pushes and bashes leave it in place; it shows its mining
// effect (child "IdleEffect") while alive.
class AIMinerView : public MinerView {
 public:
  void Initialize(ActorViewModelPtr actorViewModel, engine::Transform* worldUICanvas) override;
  void OnMoveDir(const MoveData& moveData) override {}
  void OnForceMove(const ForceMoveData& dir) override {}
  void OnMove() override {}
  void OnDead() override;

 private:
  void ShowIdleEffect(bool show);
};
