/*
 * Turns the commands of a unit view model into navigation, skeleton animation, effects and fades,
 * and reports the transform's position back to it. Initialize binds a view model to the view and
 * may run again on the same view, so it first drops what the previous bind left behind. Most
 * commands end with Dispose, while forced moves and warps keep arriving until the next Initialize
 * or Destroy. Attacks and skills run on track 0 of the skeleton, and handlers on the track entries
 * carry them on: a finished attack starts the next one, a finished skill returns the unit to idle.
 */
#include "actors/BaseUnitView.h"

#include <cmath>

#include "actors/ActorViewModel.h"
#include "actors/BodyEffect.h"
#include "app/ConstValue.h"
#include "app/Pool.h"
#include "app/PoolManager.h"
#include "app/ResourceManager.h"
#include "app/UIManager.h"
#include "app/Util.h"
#include "combat/IWeapon.h"
#include "combat/effects/BaseEffect.h"
#include "combat/effects/EffectFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/FrameStreams.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/task/Tasks.h"
#include "engine/tween/TweenPlugin.h"
#include "engine/tween/TweenValue.h"
#include "engine/tween/Tweens.h"
#include "tables/TableEffectData.h"

namespace {
// The shadow's own alpha (97 of 255): a fade never makes it darker than that.
constexpr float kShadowAlpha = 0.3803922f;
// Living units draw at 20 on the character layer. A finished death animation moves the body to 10
// on the default layer.
constexpr int kLivingOrder = 20;
constexpr int kDeadOrder = 10;
// The elite glow swings between these fill phases, 0.4 per second.
constexpr float kGlowLow = 0.3f;
constexpr float kGlowHigh = 0.7f;
// Avoidance priorities: a walking unit takes 90, one that stands, attacks or makes a forced move
// to a target takes 1.
constexpr int kPriorityYield = 90;
constexpr int kPriorityHold = 1;

// Scales a vector to length 1, so (3, 4) gives (0.6, 0.8). Lengths up to 0.00001 give zero, which
// avoids a division by zero when there is no direction.
engine::Vector2 NormalizedOrZero(engine::Vector2 v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  if (length <= 0.00001f) return {};
  return {v.x / length, v.y / length};
}

bool IsEliteGrade(GradeType grade) {
  return grade == GradeType::Rare || grade == GradeType::Unique || grade == GradeType::Legend ||
         grade == GradeType::Epic;
}
}  // namespace

// Removes only the handlers that were registered, since an id of 0 means none, and then forgets
// the entry. It can be repeated without effect, which lets the stop and clear methods call it
// freely.
void BaseUnitView::EntryHandlers::Clear() {
  if (entry) {
    if (event != 0) entry->EventFired().Remove(event);
    if (complete != 0) entry->Complete().Remove(complete);
  }
  entry.reset();
  event = 0;
  complete = 0;
}

BaseUnitView::BaseUnitView() = default;
BaseUnitView::~BaseUnitView() = default;

void BaseUnitView::Awake() {
  FindParts();
  // The view's block starts from what the renderer already holds, because SetGlow later pushes the
  // block back whole.
  if (engine::SkeletonAnimation* skeleton = UnitSkeleton()) skeleton->GetPropertyBlock(_block);
  if (engine::NavMeshAgent* agent = NavMeshAgent()) {
    if (engine::CircleCollider2D* collider = Collider()) agent->SetRadius(collider->radius());
    // The agent must not turn the transform: facing is shown by mirroring the skeleton in
    // UpdateDirection.
    agent->SetUpdateRotation(false);
  }
}

// Looks the parts up once and keeps handles to them. A part may be absent, so users of the getters
// check for null before they touch one.
void BaseUnitView::FindParts() {
  engine::Transform* body = transform().FindDeepChild("Body");
  _unitSkeleton = body ? body->gameObject().GetComponent<engine::SkeletonAnimation>() : nullptr;
  // Without a skeleton on a child named "Body", the first one found among the children serves.
  if (!_unitSkeleton) _unitSkeleton = GetComponentInChildren<engine::SkeletonAnimation>(true);
  _navMeshAgent = GetComponent<engine::NavMeshAgent>();
  _sortingGroup = GetComponent<engine::SortingGroup>();
  _collider = GetComponent<engine::CircleCollider2D>();
  engine::Transform& root = transform();
  _uiTrans = root.FindDeepChild("UI");
  if (engine::Transform* shadow = root.FindDeepChild("Shadow"))
    _shadowRenderer = shadow->gameObject().GetComponent<engine::SpriteRenderer>();
}

void BaseUnitView::OnDestroy() {
  Dispose();
  StopElite();
  _lifetimeDisposables.Dispose();
}

engine::SkeletonAnimation* BaseUnitView::UnitSkeleton() const {
  return _unitSkeleton.get();
}
engine::Transform* BaseUnitView::UITrans() const {
  return _uiTrans.get();
}
engine::NavMeshAgent* BaseUnitView::NavMeshAgent() const {
  return _navMeshAgent.get();
}
engine::SortingGroup* BaseUnitView::SortingGroup() const {
  return _sortingGroup.get();
}
engine::CircleCollider2D* BaseUnitView::Collider() const {
  return _collider.get();
}
engine::SpriteRenderer* BaseUnitView::ShadowRenderer() const {
  return _shadowRenderer.get();
}
engine::Transform* BaseUnitView::WorldUICanvasTransform() const {
  return _worldUICanvas.get();
}
// The bone belongs to the skeleton, so it is not handed out once the skeleton is gone.
engine::Bone* BaseUnitView::ShootBone() const {
  return UnitSkeleton() ? _shootBone.get() : nullptr;
}

// Whether the agent can take path commands: it must exist, be enabled and stand on the mesh.
// OnMoveDir and OnMoveTarget ignore their command otherwise, while the idle, move and attack
// handlers skip just the agent part and still animate.
bool BaseUnitView::IsAgentReady() const {
  const engine::NavMeshAgent* agent = NavMeshAgent();
  return agent != nullptr && agent->isActiveAndEnabled() && agent->isOnNavMesh();
}

// Binds the view to a view model and resets everything a former life may have changed. The order
// matters: old tweens and subscriptions go first, then the skeleton is rebuilt, and only then are
// its bone, durations and events read and the new commands subscribed.
void BaseUnitView::Initialize(ActorViewModelPtr actorViewModel, engine::Transform* worldUICanvas) {
  ++_generation;
  engine::NavMeshAgent* agent = NavMeshAgent();
  engine::CircleCollider2D* collider = Collider();
  if (agent && collider) agent->SetRadius(collider->radius());
  // Fades and radius tweens carry the game object as their id. One left running would go on
  // writing alpha or radius over the values set below.
  engine::Tweens::Kill(engine::TweenId(gameObject()));
  _worldUICanvas = worldUICanvas;
  if (agent) agent->SetEnabled(true);
  if (collider) collider->SetEnabled(true);

  // A pooled view may still carry the earlier owner's bind: its commands and its glow go first, so
  // the new owner neither receives the old owner's warps nor shows its colour.
  _disposables.Clear();
  _lifetimeDisposables.Clear();
  StopElite();

  // A model of another type leaves the view unbound and is logged below, while a null one unbinds
  // it silently. Either way the parts are still reset, but no command is subscribed.
  _unitViewModel = std::dynamic_pointer_cast<IUnitViewModel>(actorViewModel);
  if (_unitViewModel) {
    const engine::ReadOnlyReactiveProperty<engine::Vector2>& position = _unitViewModel->PositionProperty();
    // These two addresses serve only as prefetch hints in SyncPosition and are never read through.
    _positionPropertyLine = &position;
    _positionValueLine = position.StorageAddress();
  } else {
    _positionPropertyLine = _positionValueLine = nullptr;
  }
  _actorViewModel = _unitViewModel;
  if (actorViewModel && !_unitViewModel) {
    engine::Debug::LogError("BaseUnitView: \"" + actorViewModel->Key() + "\" is not a unit view model");
  }

  if (engine::SortingGroup* group = SortingGroup()) {
    group->SetSortingLayerID(ConstValue::Instance()->CharacterSortingLayer);
    group->SetSortingOrder(kLivingOrder);
  }
  engine::SkeletonAnimation* skeleton = UnitSkeleton();
  if (skeleton) skeleton->Initialize(true);
  SetAlpha(1.0f);

  // Taken after the rebuild above, so that the reference points into the new skeleton. A rig
  // without "gun_point" makes GetShootBonePos fall back to the unit's own position.
  _shootBone = skeleton ? skeleton->GetBoneRefByName("gun_point") : engine::BoneRef();
  _atkDuration = Util::GetDuration(skeleton ? skeleton->skeletonData().get() : nullptr, "attack");
  _atkSpeed = 1.0f;
  _atkDelay = 0;
  _atkAnimKey = "attack";

  if (!_unitViewModel) return;
  IUnitViewModel& viewModel = *_unitViewModel;
  const float scale = viewModel.Scale();
  transform().SetLocalScale(engine::Vector3(scale, scale, scale));
  // The view model gets the radius in world size: a scale of 1.5 and a collider radius of 0.4 give
  // 0.6. Without a collider it is 0.
  viewModel.SetRadius(scale * (collider ? collider->radius() : 0.0f));
  _remainExactWithin = viewModel.RemainDistanceExactWithin();

  viewModel.OnMoveDir().Subscribe([this](const MoveData& data) { OnMoveDir(data); }).AddTo(_disposables);
  // Forced moves and warps go to the lifetime group, which Dispose leaves alone, so a unit that is
  // fading out can still be displaced.
  viewModel.OnForceMove()
      .Subscribe([this](const ForceMoveData& data) { OnForceMove(data); })
      .AddTo(_lifetimeDisposables);
  viewModel.OnWarp().Subscribe([this](engine::Vector2 pos) { Warp(pos); }).AddTo(_lifetimeDisposables);
  viewModel.OnIdle().Subscribe([this] { OnIdle(); }).AddTo(_disposables);
  viewModel.OnMove().Subscribe([this] { OnMove(); }).AddTo(_disposables);
  viewModel.OnMoveTarget()
      .Subscribe([this](const MoveTargetData& data) { OnMoveTarget(data); })
      .AddTo(_disposables);
  viewModel.OnAttack().Subscribe([this] { OnAttack(); }).AddTo(_disposables);
  viewModel.OnSkillAttack().Subscribe([this] { OnSkillAttack(); }).AddTo(_disposables);
  viewModel.OnChangeWeapon().Subscribe([this] { SetRateOfFire(); }).AddTo(_disposables);
  viewModel.OnHit().Subscribe([this](int dmg) { OnHit(dmg); }).AddTo(_disposables);
  viewModel.OnDead().Subscribe([this] { OnDead(); }).AddTo(_disposables);
  viewModel.OnEffect().Subscribe([this](const EffectSkillData& data) { OnEffect(data); }).AddTo(_disposables);
  viewModel.SetNavMesh().Subscribe([this](bool set) { SetNavMesh(set); }).AddTo(_disposables);
  // The view model follows the transform: told now, then in every frame the position changed.
  _syncedPosition = transform().position();
  PushPosition(_syncedPosition);
  engine::EveryUpdate().Subscribe([this](const int64_t&) { SyncPosition(); }).AddTo(_disposables);

  // Whether the rig marks the moment a skill strikes. It decides between striking on that event
  // and striking as soon as the animation starts.
  _skillEvent =
      skeleton && skeleton->skeletonData() && skeleton->skeletonData()->FindEvent("skill") != nullptr;
  // The rebuilt skeleton dropped the former life's death animation with its handlers.
  _dieEntry.Clear();
  SetGlow(0.0f);

  if (viewModel.Team() == ::Team::Enemy && IsEliteGrade(viewModel.GradeType()) && !_eliteGlow.IsActive())
    StartElite(viewModel.GradeType());
}

// Runs every frame but pushes only when the position changed, so a standing unit costs one
// comparison. The remaining distance travels with the position and is therefore refreshed on the
// same frames.
void BaseUnitView::SyncPosition() {
  // What the push reads next is asked for first, so those lines arrive while the transform's does.
  __builtin_prefetch(_unitViewModel.get());
  // A prefetch of a null address does not fault, so the hints need no check.
  __builtin_prefetch(_positionPropertyLine);
  __builtin_prefetch(_positionValueLine);
  _navMeshAgent.Prefetch();
  const engine::Vector3 pos = transform().position();
  if (engine::ValueEquals<engine::Vector3>()(_syncedPosition, pos)) return;
  _syncedPosition = pos;
  PushPosition(pos);
}

void BaseUnitView::PushPosition(engine::Vector3 pos) {
  if (!_unitViewModel) return;
  _unitViewModel->SetPosition({pos.x, pos.y});
  const engine::NavMeshAgent* navAgent = NavMeshAgent();
  // The remaining distance means something only while the agent follows a path. A stopped,
  // disabled or off-mesh agent reports 0.
  const bool walking = IsAgentReady() && !navAgent->isStopped();
  _unitViewModel->SetRemainDistance(walking ? navAgent->RemainingDistanceWithin(_remainExactWithin) : 0.0f);
}

// Undoes what death did to the view: OnDead disabled the agent, and the end of the death animation
// lowered the sorting. The view model is told last, when the agent is enabled again.
void BaseUnitView::Revive() {
  if (engine::NavMeshAgent* agent = NavMeshAgent()) agent->SetEnabled(true);
  if (engine::SortingGroup* group = SortingGroup()) {
    group->SetSortingLayerID(ConstValue::Instance()->CharacterSortingLayer);
    group->SetSortingOrder(kLivingOrder);
  }
  if (_unitViewModel) _unitViewModel->Revive();
}

void BaseUnitView::SetSkin(const std::string& skinName, bool weapon) {
  // Weapon skins are ignored here, and an empty name keeps the current skin.
  if (skinName.empty() || weapon) return;
  engine::SkeletonAnimation* skeleton = UnitSkeleton();
  if (!skeleton || !skeleton->skeleton()) return;
  if (!skeleton->skeleton()->SetSkin(skinName))
    engine::Debug::LogError("BaseUnitView: the rig \"" + skeleton->skeleton()->data().name() +
                            "\" has no skin \"" + skinName + "\"");
  // The setup pose makes the slots take the attachments of the new skin. Applying the animation
  // state afterwards puts the current animation's pose back on top of it.
  skeleton->skeleton()->SetToSetupPose();
  skeleton->ApplyState();
}

// Ends the bind's commands but keeps the view model pointer, so a later Warp can still report its
// position. FadeView, Destroy and OnDestroy can each call this in one life, so the view model's
// own Dispose must accept repeated calls.
void BaseUnitView::Dispose() {
  ClearSkillEntry();
  StopAttackLoop();
  if (_unitViewModel) _unitViewModel->Dispose();
  _disposables.Clear();
}

void BaseUnitView::Destroy() {
  // The counter changes at each bind and each Destroy, so a remembered value tells one life of the
  // view from another.
  ++_generation;
  Dispose();
  StopElite();
  _lifetimeDisposables.Clear();
  if (_unitViewModel) _unitViewModel->Destroy();
}

void BaseUnitView::StopElite() {
  _eliteGlow.Dispose();
}

// Reports contact with another unit to the view model. Colliders without a unit view, views
// without a bound model and units of no team are ignored.
void BaseUnitView::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!_unitViewModel) return;
  auto* otherView = other.gameObject().GetComponent<BaseUnitView>();
  if (!otherView) return;
  const ActorViewModelPtr otherViewModel = otherView->ActorViewModel();
  if (!otherViewModel || otherViewModel->Team() == ::Team::None) return;
  _unitViewModel->Collision(otherViewModel);
}

// An enabled agent has to be warped itself, since it drives the transform. Without one the
// transform is set directly. The view model hears the new position at once instead of at the next
// SyncPosition.
void BaseUnitView::Warp(engine::Vector2 pos) {
  engine::NavMeshAgent* agent = NavMeshAgent();
  if (agent && agent->isActiveAndEnabled()) {
    agent->Warp({pos.x, pos.y, 0.0f});
  } else {
    transform().SetPosition({pos.x, pos.y, 0.0f});
  }
  if (_unitViewModel) _unitViewModel->SetPosition(pos);
}

void BaseUnitView::SetNavMesh(bool set) {
  if (engine::CircleCollider2D* collider = Collider()) collider->SetEnabled(set);
  if (engine::NavMeshAgent* agent = NavMeshAgent()) agent->SetEnabled(set);
}

// Takes a horizontal offset, not a position: negative gives a skeleton x scale of 1, zero or
// positive gives -1. The y scale is kept.
void BaseUnitView::UpdateDirection(float x) {
  engine::SkeletonAnimation* skeleton = UnitSkeleton();
  if (!skeleton || !skeleton->valid()) return;
  skeleton->SetSkeletonScale({x < 0.0f ? 1.0f : -1.0f, skeleton->skeletonScale().y});
}

float BaseUnitView::GetDirectionX() const {
  const engine::SkeletonAnimation* skeleton = UnitSkeleton();
  return skeleton ? skeleton->skeletonScale().x : 1.0f;
}

engine::Vector2 BaseUnitView::CheckMoveDir(engine::Vector2 dir, float /*speed*/) {
  return dir;
}

engine::Vector3 BaseUnitView::GetShootBonePos() const {
  const engine::SkeletonAnimation* skeleton = UnitSkeleton();
  const engine::Bone* bone = ShootBone();
  if (!skeleton || !bone) return transform().position();
  return skeleton->BoneWorldPoint(*bone);
}

void BaseUnitView::OnHit(int dmg) {
  // Damage numbers are not shown for units of the player's team.
  if (!_unitViewModel || _unitViewModel->Team() == ::Team::Player) return;
  const engine::Transform* anchor = UITrans();
  UIManager::Instance()->WorldUITextAnim(std::to_string(dmg), "damage",
                                         anchor ? anchor->position() : transform().position(), 1.0f);
}

// --- movement ------------------------------------------------------------------------------------

void BaseUnitView::OnMoveDir(const MoveData& moveData) {
  if (!IsAgentReady()) return;
  engine::NavMeshAgent* agent = NavMeshAgent();
  agent->SetAvoidancePriority(kPriorityYield);
  agent->SetIsStopped(false);
  agent->SetSpeed(moveData.Speed);
  const engine::Vector3 position = transform().position();
  engine::Vector3 destination;
  if (moveData.Control) {
    // Under direct control Dir is a direction, and the goal is set one unit ahead: Dir (3, 4) at
    // position (10, 10) gives (10.6, 10.8). A zero direction gives the unit's own position.
    const engine::Vector2 heading = NormalizedOrZero(CheckMoveDir(moveData.Dir, moveData.Speed));
    destination = {position.x + heading.x, position.y + heading.y, position.z};
  } else {
    // Without direct control Dir is the destination itself, in world coordinates.
    destination = {moveData.Dir.x, moveData.Dir.y, 0.0f};
  }
  agent->SetDestination(destination);
  // The steering target is the next corner of the path, so the unit faces the way it walks, even
  // when the goal lies on the other side.
  UpdateDirection(agent->steeringTarget().x - position.x);
  // An agent with an invalid path, or one that has neither a path nor one pending, is stuck.
  // Dropping the path and warping it to where it stands lets the next command start afresh.
  if (agent->pathStatus() == engine::NavMeshPathStatus::PathInvalid ||
      (agent->remainingDistance() < 0.1f && !agent->pathPending() && !agent->hasPath())) {
    agent->ResetPath();
    agent->Warp(transform().position());
  }
  if (engine::SkeletonAnimation* skeleton = UnitSkeleton(); skeleton && skeleton->animationState()) {
    // The walk animation keeps pace with the speed: 5 plays it at normal rate, 10 at double.
    skeleton->animationState()->SetTimeScale(moveData.Speed * 0.2f);
  }
}

void BaseUnitView::OnMoveTarget(const MoveTargetData& movePosForce) {
  if (!IsAgentReady()) return;
  engine::NavMeshAgent* agent = NavMeshAgent();
  agent->SetIsStopped(false);
  agent->SetDestination(movePosForce.Pos);
  agent->SetSpeed(movePosForce.Speed);
  UpdateDirection(agent->steeringTarget().x - transform().position().x);
  // With no valid path the unit is placed at a mesh position near the goal instead of walking
  // there.
  if (agent->pathStatus() == engine::NavMeshPathStatus::PathInvalid) {
    const engine::Vector2 near = Util::GetNearNavmeshPos(movePosForce.Pos, 0.5f);
    agent->Warp({near.x, near.y, 0.0f});
  }
  // A forced move shrinks the agent to a radius of 0.05, so it can pass through a crowd. The next
  // ordinary move to a target, or OnIdle, restores the collider's radius.
  if (movePosForce.Force) {
    agent->SetAvoidancePriority(kPriorityHold);
    agent->SetRadius(0.05f);
  } else {
    agent->SetAvoidancePriority(kPriorityYield);
    if (engine::CircleCollider2D* collider = Collider()) agent->SetRadius(collider->radius());
  }
}

// Shifts the unit by an offset without planning a path. A disabled agent, as after OnDead, cannot
// move, so the transform is shifted instead.
void BaseUnitView::OnForceMove(const ForceMoveData& dir) {
  if (dir.Turn) UpdateDirection(dir.Dir.x);
  engine::NavMeshAgent* agent = NavMeshAgent();
  if (agent && agent->isActiveAndEnabled()) {
    agent->Move({dir.Dir.x, dir.Dir.y, 0.0f});
  } else {
    transform().Translate({dir.Dir.x, dir.Dir.y, 0.0f});
  }
}

// --- effects, glow and fading ----------------------------------------------------------------------

void BaseUnitView::OnEffect(const EffectSkillData& effectSkillData) {
  const auto* row = effectSkillData.EffectData;
  if (row == nullptr) return;
  // Effects at the gun are created at the bone's world position. The others go through
  // StartBodyEffect with the unit's parts, scale and facing.
  if (row->bodyType() == BodyType::GunPoint) {
    EffectFactory::CreateEffect(effectSkillData, GetShootBonePos());
    return;
  }
  // A unit without its view model keeps the effect's own scale (0 skips the undoing).
  const float scale = _unitViewModel ? _unitViewModel->Scale() : 0.0f;
  BaseEffect* effect = StartBodyEffect(
      effectSkillData, {&transform(), UnitSkeleton(), UITrans(), scale, GetDirectionX() < 0.0f});
  if (effect && effectSkillData.Color) {
    if (auto* colorEffect = dynamic_cast<ColorEffect*>(effect)) colorEffect->SetColor(*effectSkillData.Color);
  }
}

// Stores the phase in the view's block and pushes the whole block, which also carries a colour set
// just before.
void BaseUnitView::SetGlow(float phase) {
  engine::SkeletonAnimation* skeleton = UnitSkeleton();
  if (!skeleton) return;
  _block.SetFloat(engine::SkeletonComponent::kFillPhase, phase);
  skeleton->SetPropertyBlock(_block);
}

// Starts the glow at 0.3, rising by 0.4 per second, so it needs about one second to reach 0.7 and
// another to fall back.
void BaseUnitView::StartElite(GradeType gradeType) {
  // The colour and the block go to the renderer once; each frame then changes the phase in place.
  _block.SetColor(engine::SkeletonComponent::kFillColor, ResourceManager::GetTextColor(gradeType));
  _glow = kGlowLow;
  _glowStep = kGlowHigh - kGlowLow;
  SetGlow(_glow);
  StepGlow();
  // A frame callback rather than a routine per elite: hundreds glow at once in a big wave. The glow
  // steps once now and then once in every later frame, never twice in the frame it starts.
  const int64_t startFrame = engine::Time::frameCount();
  _eliteGlow = engine::EveryUpdate().Subscribe([this, startFrame](const int64_t& frame) {
    if (frame != startFrame) StepGlow();
  });
}

void BaseUnitView::StepGlow() {
  _glow += _glowStep * engine::Time::deltaTime();
  // Clamping before the reversal keeps a long frame from leaving the range: 0.69 plus a step of
  // 0.02 becomes 0.7, and the next step goes down.
  if (_glow > kGlowHigh) {
    _glow = kGlowHigh;
    _glowStep = -_glowStep;
  } else if (_glow < kGlowLow) {
    _glow = kGlowLow;
    _glowStep = -_glowStep;
  }
  // Only the renderer's phase changes: the view's own block gets its phase from SetGlow whenever it is
  // pushed whole.
  if (engine::SkeletonAnimation* skeleton = UnitSkeleton())
    skeleton->SetPropertyFloat(engine::SkeletonComponent::kFillPhase, _glow);
}

void BaseUnitView::SetAlpha(float alpha) {
  SetAlpha(UnitSkeleton(), ShadowRenderer(), alpha);
}

void BaseUnitView::SetAlpha(engine::SkeletonAnimation* skeleton, engine::SpriteRenderer* shadow,
                            float alpha) {
  if (skeleton) skeleton->SetSkeletonColor(engine::Color(1.0f, 1.0f, 1.0f, alpha));
  // The shadow follows the fade only below its own alpha: at 0.2 both parts have 0.2, at 1 the
  // shadow stays at about 0.38.
  if (shadow) shadow->SetColor(engine::Color(0.0f, 0.0f, 0.0f, std::min(alpha, kShadowAlpha)));
}

// A fade's step: it holds the two parts it tints (found once, when the view was made) in the tween's
// own record, so each frame of a fade reaches them without a walk through the view or a separate
// closure; hundreds of dying units fade at once in a big wave. Each part is checked on its own handle,
// which is all a write to it needs: the view's handle would only add a cold read per frame.
class BaseUnitView::AlphaFade final : public engine::TweenPlugin {
 public:
  AlphaFade(engine::Ref<engine::SkeletonAnimation> skeleton, engine::Ref<engine::SpriteRenderer> shadow,
            float startAlpha, float endAlpha)
      : _skeleton(std::move(skeleton)),
        _shadow(std::move(shadow)),
        _startAlpha(startAlpha),
        _endAlpha(endAlpha) {}
  void Apply(float t) override {
    SetAlpha(_skeleton.get(), _shadow.get(), engine::TweenValue<float>::Lerp(_startAlpha, _endAlpha, t));
  }

 private:
  const engine::Ref<engine::SkeletonAnimation> _skeleton;
  const engine::Ref<engine::SpriteRenderer> _shadow;
  const float _startAlpha;
  const float _endAlpha;
};

// Fades the unit and completes when the tween does. An end alpha below 0.1 counts as disappearing
// and also ends the bind and disables collider and agent. Above 0.9 it counts as appearing, and
// values between only change the tint.
engine::Task<> BaseUnitView::FadeView(float duration, float startAlpha, float endAlpha) {
  // Fading in keeps the bound view model: a unit that appears must keep its weapons. Only a fade-out
  // ends the bind.
  if (endAlpha < 0.1f) Dispose();
  engine::NavMeshAgent* agent = NavMeshAgent();
  engine::CircleCollider2D* collider = Collider();
  if (endAlpha < 0.1f) {
    if (collider) collider->SetEnabled(false);
    if (agent) agent->SetEnabled(false);
  } else if (endAlpha > 0.9f && agent && collider) {
    const engine::Ref<engine::NavMeshAgent> agentRef(agent);
    // The agent's radius grows from its present size to the collider's during the fade, so an
    // appearing unit does not push its neighbours away at once. The handle is captured because the
    // agent may be destroyed before the tween ends.
    engine::Tweens::To<float>([agentRef] { return agentRef ? agentRef->radius() : 0.0f; },
                              [agentRef](float r) {
                                if (agentRef) agentRef->SetRadius(r);
                              },
                              collider->radius(), duration)
        .SetId(engine::TweenId(gameObject()));
  }
  engine::Tween fade =
      engine::Tweens::Custom(
          std::make_unique<AlphaFade>(_unitSkeleton, _shadowRenderer, startAlpha, endAlpha), duration)
          .SetId(engine::TweenId(gameObject()));
  // The start alpha is shown immediately, without waiting for the tween's first step.
  SetAlpha(startAlpha);
  co_await fade.AwaitCompletion();
}

// --- animation --------------------------------------------------------------------------------------

void BaseUnitView::FaceTarget() {
  if (!_unitViewModel) return;
  if (const ActorViewModelPtr target = _unitViewModel->Target()) {
    UpdateDirection(target->Position().x - transform().position().x);
  }
}

void BaseUnitView::ClearSkillEntry() {
  _skillEntry.Clear();
}

// The common entry for starting an animation. It ends a running attack loop on any track, and on
// track 0 also the skill's handlers, so callbacks of the replaced animation cannot act later. The
// time scale returns to 1 because attacks and walking change it for the whole state.
void BaseUnitView::PlayAnimation(const std::string& animationName, bool loop, int index) {
  engine::SkeletonAnimation* skeleton = UnitSkeleton();
  if (index == 0) ClearSkillEntry();
  StopAttackLoop();
  engine::AnimationState* state = skeleton ? skeleton->animationState() : nullptr;
  if (state) state->SetTimeScale(1.0f);
  if (animationName.empty()) {
    Util::PlayAnimation(skeleton, "", loop, index);
    return;
  }
  // Any name containing "attack" goes to the attack loop, which plays _atkAnimKey on track 0 and
  // ignores the given name, loop flag and index.
  if (animationName.find("attack") != std::string::npos) {
    StartAttackLoop();
    return;
  }
  const std::shared_ptr<engine::TrackEntry> entry = Util::PlayAnimation(skeleton, animationName, loop, index);
  if (!entry) return;
  if (animationName == "skill") {
    // A rig without the skill event strikes right here. No completion handler is attached, so the
    // return to idle has to come from elsewhere.
    if (!_skillEvent) {
      SkillAttack();
      return;
    }
    _skillEntry.entry = entry;
    _skillEntry.event = entry->EventFired().Add(
        [this](engine::TrackEntry& e, const engine::Event& ev) { SkillAttackCallback(e, ev); });
    _skillEntry.complete =
        entry->Complete().Add([this](engine::TrackEntry& e) { OnSkillAnimationComplete(e); });
  } else if (animationName.find("die") != std::string::npos && !_dieEntry.entry) {
    _dieEntry.entry = entry;
    _dieEntry.complete = entry->Complete().Add([this](engine::TrackEntry& e) { OnDieAnimationComplete(e); });
  }
}

void BaseUnitView::AddAnimation(const std::string& animationName, bool loop, int index) {
  engine::SkeletonAnimation* skeleton = UnitSkeleton();
  if (skeleton && skeleton->animationState()) skeleton->animationState()->SetTimeScale(1.0f);
  Util::AddAnimation(skeleton, animationName, loop, index);
}

// Stops the agent and returns the unit to its standing animation, either queued behind the current
// one or at once. Queueing leaves the attack handlers in place; when the swing ends,
// OnAttackAnimationComplete sees the idle state and does not start another.
void BaseUnitView::OnIdle() {
  const bool onMesh = IsAgentReady();
  if (onMesh) {
    engine::NavMeshAgent* agent = NavMeshAgent();
    agent->SetAvoidancePriority(kPriorityHold);
    if (engine::CircleCollider2D* collider = Collider()) agent->SetRadius(collider->radius());
    agent->SetIsStopped(true);
  }
  engine::SkeletonAnimation* skeleton = UnitSkeleton();
  const engine::AnimationState* state = skeleton ? skeleton->animationState() : nullptr;
  const std::shared_ptr<engine::TrackEntry> current = state ? state->GetCurrent(0) : nullptr;
  const bool isTurret = _unitViewModel && _unitViewModel->UnitType() == ::UnitType::Turret;
  // A running attack or skill finishes before the unit stands; a walk stops at once.
  if (onMesh && !isTurret && current && current->animationName() != "move") {
    AddAnimation("idle", true, 0);
  } else {
    PlayAnimation("idle", true, 0);
  }
}

void BaseUnitView::OnMove() {
  if (IsAgentReady()) {
    NavMeshAgent()->SetAvoidancePriority(kPriorityYield);
    NavMeshAgent()->SetIsStopped(false);
  }
  PlayAnimation("move", true, 0);
}

void BaseUnitView::OnAttack() {
  FaceTarget();
  if (IsAgentReady()) {
    NavMeshAgent()->SetAvoidancePriority(kPriorityHold);
    NavMeshAgent()->SetIsStopped(true);
  }
  // Must come before PlayAnimation, which starts the loop with the speed computed here.
  SetRateOfFire();
  _atkAnimKey = "attack";
  PlayAnimation("attack", true, 0);
}

// Fits the attack animation to the weapon's seconds per shot. With a 0.5 s animation, a rate of 2
// s plays at normal speed and then waits for the remaining 1.5 s, while a rate of 0.25 s plays at
// double speed without a wait. A running swing keeps its speed; the new values count from the next
// one.
void BaseUnitView::SetRateOfFire() {
  const WeaponPtr weapon = _unitViewModel ? _unitViewModel->Weapon() : nullptr;
  const float rate = weapon ? weapon->RateOfFire() : 0.0f;
  // Weapons refuse a rate that is not a positive number of seconds when they are made; one that a
  // modifier pushed out of range (or no weapon at all) plays the animation as it is.
  if (!(rate > 0.0f) || !std::isfinite(rate)) {
    _atkSpeed = 1.0f;
    _atkDelay = 0;
    return;
  }
  _atkSpeed = _atkDuration / rate;
  if (_atkSpeed < 1.0f) {
    _atkDelay = Util::GetDelay(rate - _atkDuration);
    _atkSpeed = 1.0f;
  } else {
    _atkDelay = 0;
  }
}

// Plays a single swing, not a looping animation. Its completion handler decides on the next swing,
// so a changed weapon rate or an idle state takes effect between swings.
void BaseUnitView::StartAttackLoop() {
  engine::SkeletonAnimation* skeleton = UnitSkeleton();
  engine::AnimationState* state = skeleton ? skeleton->animationState() : nullptr;
  if (!state) return;
  _attackEntry.Clear();
  const std::shared_ptr<engine::TrackEntry> entry = Util::PlayAnimation(skeleton, _atkAnimKey, false, 0);
  if (!entry) return;
  state->SetTimeScale(_atkSpeed);
  _attackEntry.entry = entry;
  _attackEntry.event =
      entry->EventFired().Add([this](engine::TrackEntry& e, const engine::Event& ev) { Shoot(e, ev); });
  _attackEntry.complete =
      entry->Complete().Add([this](engine::TrackEntry& e) { OnAttackAnimationComplete(e); });
}

void BaseUnitView::StopAttackLoop() {
  _attackEntry.Clear();
  if (_atkCts) {
    // The source leaves the member before it is cancelled, so code that runs in response to the
    // cancellation and comes back here finds nothing left to cancel.
    engine::CancellationTokenSource cts = *_atkCts;
    _atkCts.reset();
    cts.Cancel();
  }
}

// Chooses what follows a swing: idle when the unit no longer fights, the next swing when there is
// no delay, otherwise idle until DelayAttackAsync starts it.
void BaseUnitView::OnAttackAnimationComplete(engine::TrackEntry& /*trackEntry*/) {
  StopAttackLoop();
  engine::SkeletonAnimation* skeleton = UnitSkeleton();
  if (!_unitViewModel || _unitViewModel->State() == ActorState::Idle) {
    Util::PlayAnimation(skeleton, "idle", true, 0);
    return;
  }
  if (_atkDelay == 0) {
    StartAttackLoop();
    return;
  }
  Util::PlayAnimation(skeleton, "idle", true, 0);
  if (skeleton && skeleton->animationState()) skeleton->animationState()->SetTimeScale(1.0f);
  _atkCts.emplace();
  DelayAttackAsync(_atkCts->Token()).Forget();
}

engine::Task<> BaseUnitView::DelayAttackAsync(engine::CancellationToken token) {
  // The view may be destroyed during the wait, so the handle and the token are checked before any
  // member is used again.
  const engine::Ref<BaseUnitView> self(this);
  if (!co_await engine::Delay(_atkDelay, token).SuppressCancellationThrow()) co_return;
  if (!self || token.IsCancellationRequested()) co_return;
  StartAttackLoop();
}

// Events of the attack animation turn the unit to its target again, which may have moved since the
// swing began.
void BaseUnitView::Shoot(engine::TrackEntry& /*trackEntry*/, const engine::Event& /*e*/) {
  FaceTarget();
}

void BaseUnitView::OnSkillAttack() {
  FaceTarget();
  if (IsAgentReady()) {
    NavMeshAgent()->SetAvoidancePriority(kPriorityHold);
    NavMeshAgent()->SetIsStopped(true);
  }
  // With a skill event the animation plays once and its end leads to idle. Without one it loops
  // until another animation replaces it.
  PlayAnimation("skill", !_skillEvent, 0);
  if (engine::SkeletonAnimation* skeleton = UnitSkeleton(); skeleton && skeleton->animationState()) {
    skeleton->animationState()->SetTimeScale(1.0f);
  }
}

void BaseUnitView::SkillAttack() {
  FaceTarget();
  if (!_unitViewModel) return;
  // The skill starts from the gun bone, read at the moment of the strike so that it matches the
  // current pose.
  const engine::Vector3 point = GetShootBonePos();
  _unitViewModel->SkillAttack(engine::Vector2(point.x, point.y));
}

void BaseUnitView::SkillAttackCallback(engine::TrackEntry& /*trackEntry*/, const engine::Event& /*e*/) {
  SkillAttack();
}

void BaseUnitView::OnSkillAnimationComplete(engine::TrackEntry& /*trackEntry*/) {
  // The local pointer keeps the view model alive through Idle, even if that call leads to a rebind
  // of the view. The handlers are cleared first, so the finished skill cannot report again.
  const std::shared_ptr<IUnitViewModel> viewModel = _unitViewModel;
  ClearSkillEntry();
  if (viewModel) viewModel->Idle();
}

void BaseUnitView::OnDead() {
  StopAttackLoop();
  ClearSkillEntry();
  // The body no longer takes part in avoidance. Its sorting stays that of the living until the
  // death animation completes.
  if (engine::NavMeshAgent* agent = NavMeshAgent()) agent->SetEnabled(false);
  PlayAnimation("die", false, 0);
}

void BaseUnitView::OnDieAnimationComplete(engine::TrackEntry& /*trackEntry*/) {
  if (engine::SortingGroup* group = SortingGroup()) {
    group->SetSortingLayerID(ConstValue::Instance()->DefaultSortingLayer);
    group->SetSortingOrder(kDeadOrder);
  }
}
