/*
 * Binds the helper units to their rigs: where shots leave, how death and movement look, where the
 * bars hang and how strongly the camera weighs each unit. Shoot events arrive from the animation,
 * are turned into a world point by a bone and go on to the view model. The AI wrapper adds a
 * camera weight and a stick subscription to an existing view. Initialize runs at each bind of a
 * reusable view, so per-unit state is reset there, after the base has bound the new unit.
 */
#include "actors/HelperViews.h"

#include "actors/HelperUnits.h"
#include "actors/PlayerFactory.h"
#include "app/CameraManager.h"
#include "app/Util.h"
#include "combat/effects/EffectFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/SortingGroup.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/task/Tasks.h"
#include "tables/generated/TableAccess_TableEffect.h"
#include "ui/widgets/VirtualJoystick.h"
#include "ui/widgets/WorldUIProgress.h"

namespace {

// Drones fly over the placed shooters (order 20).
constexpr int kDroneOrder = 21;
// The robot rig with the long legs walks faster.
constexpr const char* kFastRobotRig = "robot_01_SkeletonData";
constexpr float kFastRobotWalk = 1.4f;
// The AI citizen's last act before its fade, in milliseconds.
constexpr int kCitizenFarewellMs = 2000;

// Gives an empty reference when there is no skeleton; FireFrom then uses the unit's own position.
engine::BoneRef FindRigBone(engine::SkeletonAnimation* skeleton, const char* name) {
  return skeleton ? skeleton->GetBoneRefByName(name) : engine::BoneRef();
}

// Shoots from the bone's world point, or from the view's position if skeleton or bone is missing.
// Without a view model nothing is fired.
void FireFrom(BaseUnitView& view, engine::Bone* bone) {
  const std::shared_ptr<IUnitViewModel>& viewModel = view.UnitViewModel();
  if (!viewModel) return;
  engine::Vector3 point = view.transform().position();
  if (engine::SkeletonAnimation* skeleton = view.UnitSkeleton(); skeleton && bone)
    point = skeleton->BoneWorldPoint(*bone);
  viewModel->Shoot({point.x, point.y});
}

void ShowUnitEffect(const std::shared_ptr<IUnitViewModel>& viewModel, const char* key) {
  if (!viewModel) return;
  EffectFactory::CreateEffect(
      EffectSkillData(Tamborel::Table::TableAccess::GetTableEffectData(key), 0.0f, 0.0f, 0.0f, std::nullopt),
      std::static_pointer_cast<IActorViewModel>(viewModel));
}

}  // namespace

void GunPointView::Initialize(ActorViewModelPtr actorViewModel, engine::Transform* worldUICanvas) {
  PlayerView::Initialize(std::move(actorViewModel), worldUICanvas);
  // Has to follow the base call, since the skeleton belongs to the unit just bound and this bone
  // is meant to replace the one the base chose.
  SetShootBone(FindRigBone(UnitSkeleton(), "gun_point"));
}

// Calls BaseUnitView directly, passing over PlayerView's level, and then fires from the bone set
// in Initialize.
void GunPointView::Shoot(engine::TrackEntry& trackEntry, const engine::Event& e) {
  BaseUnitView::Shoot(trackEntry, e);
  FireFrom(*this, ShootBone());
}

void TankView::OnDead() {
  PlayerView::OnDead();
  // Queued on track 0 behind the animation the base has started, so the loop takes over when that
  // one ends.
  AddAnimation("die_loop", true, 0);
}

void TurretView::Initialize(ActorViewModelPtr actorViewModel, engine::Transform* worldUICanvas) {
  TankView::Initialize(std::move(actorViewModel), worldUICanvas);
  // Weight zero keeps a standing turret from drawing the camera; it comes after the base call so
  // that it has the last word.
  if (CameraManager* camera = GetCameraManager()) camera->SetTargetWeight(&transform(), 0.0f);
}

void DroneView::Initialize(ActorViewModelPtr actorViewModel, engine::Transform* worldUICanvas) {
  GunPointView::Initialize(std::move(actorViewModel), worldUICanvas);
  if (engine::SortingGroup* group = SortingGroup()) group->SetSortingOrder(kDroneOrder);
}

// Ignores the position passed in and works from the anchor. With the anchor 0.7 below the root,
// the health bar sits 1.55 above the root, the mana bar 1.45 above and the reload bar 1.45 below.
// Each bar may be missing.
void DroneView::MoveUI(engine::Vector2) {
  const engine::Transform* anchor = UITrans();
  if (!anchor) return;
  const engine::Vector3 at = anchor->position();
  const auto place = [&at](WorldUIProgress* bar, float up) {
    if (bar) bar->SetPosition({at.x, at.y + up, 0.0f});
  };
  place(HpUI(), 2.25f);
  place(MpUI(), 2.15f);
  place(ReloadUI(), -0.75f);
}

void RobotView::Initialize(ActorViewModelPtr actorViewModel, engine::Transform* worldUICanvas) {
  PlayerView::Initialize(std::move(actorViewModel), worldUICanvas);
  // A reused view may still hold the count of its former unit.
  _shootIndex = 0;
  _shoot1Bone = FindRigBone(UnitSkeleton(), "gun_point_1");
  _shoot2Bone = FindRigBone(UnitSkeleton(), "gun_point_2");
  const engine::SkeletonAnimation* skeleton = UnitSkeleton();
  // Decided by the name of the loaded skeleton data, not by the unit's kind; any missing link in
  // the chain means normal speed.
  _move = skeleton && skeleton->skeletonData() && skeleton->skeletonData()->name() == kFastRobotRig;
}

// Idle and move both end a burst, so the next one starts at the first gun again.
void RobotView::OnIdle() {
  _shootIndex = 0;
  PlayerView::OnIdle();
}

void RobotView::OnMove() {
  _shootIndex = 0;
  PlayerView::OnMove();
  if (!_move) return;
  if (engine::SkeletonAnimation* skeleton = UnitSkeleton(); skeleton && skeleton->animationState())
    skeleton->animationState()->SetTimeScale(kFastRobotWalk);
}

void RobotView::OnDead() {
  PlayerView::OnDead();
  AddAnimation("die_loop", true, 0);
}

// Even counts use the first bone and odd ones the second: 0 is the first, 1 the second, 2 the
// first again.
void RobotView::Shoot(engine::TrackEntry& trackEntry, const engine::Event& e) {
  BaseUnitView::Shoot(trackEntry, e);
  FireFrom(*this, (_shootIndex % 2 == 1 ? _shoot2Bone : _shoot1Bone).get());
  ++_shootIndex;
}

// The same path as GunPointView, except that the bone chosen by the player view stays in use.
void WagonView::Shoot(engine::TrackEntry& trackEntry, const engine::Event& e) {
  BaseUnitView::Shoot(trackEntry, e);
  FireFrom(*this, ShootBone());
}

// The weight is set after the base call, so it replaces whatever the wrapped view set, such as the
// turret's zero.
template <class Base>
void AIHelperView<Base>::Initialize(ActorViewModelPtr actorViewModel, engine::Transform* worldUICanvas) {
  Base::Initialize(std::move(actorViewModel), worldUICanvas);
  if (CameraManager* camera = this->GetCameraManager())
    camera->SetTargetWeight(&this->transform(), CameraWeight());
}

// The base version is not called, so the wrapped view's own stick handling is left out. The
// direction itself is ignored; a change merely prompts the view model to run ControlAI. The
// handler holds a bare this, which is why the subscription is tied to the view's disposables.
template <class Base>
void AIHelperView<Base>::ControlSubscribe() {
  if (!FollowsStick()) return;
  VirtualJoystick* joystick = this->Joystick();
  if (!joystick) return;
  joystick->Direction
      .Subscribe([this](engine::Vector2) {
        if (const auto viewModel = std::dynamic_pointer_cast<PlayerViewModel>(this->UnitViewModel()))
          viewModel->ControlAI(40.0f);
      })
      .AddTo(this->Disposables());
}

template class AIHelperView<TankView>;
template class AIHelperView<DroneView>;
template class AIHelperView<RobotView>;
template class AIHelperView<TurretView>;
template class AIHelperView<ShooterView>;
// Serves the AI wagon, which wraps the plain player view and so does not fire from WagonView.
template class AIHelperView<PlayerView>;

// The factory may alter both direction and speed; the speed goes to the agent and the direction to
// the caller. Without a player view model or a factory, the direction comes back unchanged and the
// agent's speed is not touched.
engine::Vector2 CitizenView::CheckMoveDir(engine::Vector2 dir, float speed) {
  const auto viewModel = std::dynamic_pointer_cast<PlayerViewModel>(UnitViewModel());
  const std::shared_ptr<PlayerFactory> factory = viewModel ? viewModel->PlayerFactory() : nullptr;
  if (!factory) return dir;
  const auto [steer, steerSpeed] = factory->CheckMoveDir(viewModel->Position(), dir, speed);
  if (engine::NavMeshAgent* agent = NavMeshAgent()) agent->SetSpeed(steerSpeed);
  return steer;
}

// Links the idle fidget to the screen: the view model's Revive executes the command, which plays
// Reload here. The subscription belongs to this bind and goes with its disposables.
void AICitizenView::Initialize(ActorViewModelPtr actorViewModel, engine::Transform* worldUICanvas) {
  CitizenView::Initialize(std::move(actorViewModel), worldUICanvas);
  if (const auto viewModel = std::dynamic_pointer_cast<AICitizenViewModel>(UnitViewModel()))
    viewModel->OnReloadCommand().Subscribe([this] { Reload(); }).AddTo(Disposables());
}

void AICitizenView::Reload() {
  // Track 1 plays over track 0, so the body animation carries on beneath the fidget.
  PlayAnimation("reload", false, 1);
  AddAnimation("", true, 1);
}

engine::Task<> AICitizenView::FadeView(float duration, float startAlpha, float endAlpha) {
  // Both are taken before the wait: the reference tells whether the view still exists, the
  // generation whether it is still bound to the same unit.
  const engine::Ref<AICitizenView> self(this);
  const uint32_t generation = Generation();
  PlayAnimation("skill", true, 0);
  co_await engine::Delay(kCitizenFarewellMs);
  // The view may have been released and bound to another citizen meanwhile: the fade belongs to the
  // one it was started for.
  if (!self || Generation() != generation) co_return;
  co_await PlayerView::FadeView(duration, startAlpha, endAlpha);
}

// As in AIHelperView, but with 20 in place of 40.
void AICitizenView::ControlSubscribe() {
  VirtualJoystick* joystick = Joystick();
  if (!joystick) return;
  joystick->Direction
      .Subscribe([this](engine::Vector2) {
        if (const auto viewModel = std::dynamic_pointer_cast<PlayerViewModel>(UnitViewModel()))
          viewModel->ControlAI(20.0f);
      })
      .AddTo(Disposables());
}

// Finds the child by the name the miner template gives it; a rig without that child is left as it
// is.
void AIMinerView::ShowIdleEffect(bool show) {
  if (engine::Transform* effect = transform().FindDeepChild("IdleEffect"))
    effect->gameObject().SetActive(show);
}

void AIMinerView::Initialize(ActorViewModelPtr actorViewModel, engine::Transform* worldUICanvas) {
  MinerView::Initialize(std::move(actorViewModel), worldUICanvas);
  // The agent is stopped only once it stands on the mesh; off it, these settings are skipped and
  // the effects below still start.
  if (engine::NavMeshAgent* agent = NavMeshAgent(); agent && agent->isOnNavMesh()) {
    agent->SetAvoidancePriority(1);
    agent->SetIsStopped(true);
  }
  ShowUnitEffect(UnitViewModel(), "Miner000000");
  ShowIdleEffect(true);
}

void AIMinerView::OnDead() {
  MinerView::OnDead();
  // Only hidden, not destroyed: Initialize shows the same child again when the view is reused.
  ShowIdleEffect(false);
  ShowUnitEffect(UnitViewModel(), "Miner000002");
}
