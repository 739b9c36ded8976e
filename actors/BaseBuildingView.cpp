/*
 * Puts a building on screen and turns its view model's commands into changes of the skeleton,
 * collider, obstacle and sorting group. Initialize binds one view model to the reused object, and
 * from then on commands arrive through subscriptions. In the other direction, events of the
 * looping attack animation go through Shoot, which hands the muzzle point to the view model.
 * Dispose ends the subscriptions in _disposables and disposes the view model, while warp stays
 * subscribed until the next Initialize or OnDestroy.
 */
#include "actors/BaseBuildingView.h"

#include "actors/BodyEffect.h"
#include "app/ConstValue.h"
#include "app/Pool.h"
#include "app/PoolManager.h"
#include "app/UIManager.h"
#include "app/Util.h"
#include "combat/effects/BaseEffect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/task/Tasks.h"
#include "tables/TableEffectData.h"

namespace {
constexpr int kStandingOrder = 20;
constexpr int kRuinOrder = 10;
}  // namespace

void BaseBuildingView::Awake() {
  _skeleton = GetComponentInChildren<engine::SkeletonAnimation>(true);
  _sortingGroup = GetComponent<engine::SortingGroup>();
  _collider = GetComponent<engine::CircleCollider2D>();
  _navMeshObstacle = GetComponent<engine::NavMeshObstacle>();
  _uiTrans = transform().FindDeepChild("UI");
}

// Dispose leaves the warp subscription in place, so it is ended here, when the object itself goes.
void BaseBuildingView::OnDestroy() {
  Dispose();
  _lifetimeDisposables.Dispose();
}

const ActorViewModelPtr& BaseBuildingView::ActorViewModel() const {
  return _actorViewModel;
}

void BaseBuildingView::Initialize(ActorViewModelPtr actorViewModel, engine::Transform* worldUICanvas) {
  // Counts the uses of this object, so a caller that kept an earlier number can tell that the view
  // has been initialized again since.
  ++_generation;
  _worldUICanvas = worldUICanvas;
  // Both groups are emptied before new subscriptions are made; otherwise a reused view would still
  // answer its former view model.
  _disposables.Clear();
  _lifetimeDisposables.Clear();
  ClearAttackEntry();
  // OnDead switches these parts off and moves the building to the ruin order, so each use has to
  // undo that.
  if (engine::CircleCollider2D* collider = Collider()) collider->SetEnabled(true);
  if (engine::NavMeshObstacle* obstacle = NavObstacle()) obstacle->SetEnabled(true);
  if (engine::SortingGroup* group = SortingGroup()) {
    group->SetSortingLayerID(ConstValue::Instance()->CharacterSortingLayer);
    group->SetSortingOrder(kStandingOrder);
  }
  // A null argument is accepted silently and a view model of another kind is logged. Either way
  // both pointers end up null and the view stays unbound.
  _buildingViewModel = std::dynamic_pointer_cast<IBuildingViewModel>(actorViewModel);
  _actorViewModel = _buildingViewModel;
  if (actorViewModel && !_buildingViewModel) {
    engine::Debug::LogError("BaseBuildingView: \"" + actorViewModel->Key() +
                            "\" is not a building view model");
  }
  if (!_buildingViewModel) return;
  IBuildingViewModel& viewModel = *_buildingViewModel;
  const float scale = viewModel.Scale();
  transform().SetLocalScale(engine::Vector3(scale, scale, scale));
  // The collider's radius is unscaled: scale 2 and radius 0.5 give 1.0. This must come before the
  // obstacle is sized, because that reads the radius back from the view model.
  viewModel.SetRadius(scale * (Collider() ? Collider()->radius() : 0.0f));
  // The obstacle does not follow the object's scale, so it is given the building's scaled footprint.
  if (engine::NavMeshObstacle* obstacle = NavObstacle()) obstacle->SetRadius(viewModel.Radius());
  if (engine::SkeletonAnimation* skeleton = BuildingSkeleton()) skeleton->Initialize(true);

  viewModel.OnIdle().Subscribe([this] { OnIdle(); }).AddTo(_disposables);
  viewModel.OnAttack().Subscribe([this] { OnAttack(); }).AddTo(_disposables);
  viewModel.OnHit().Subscribe([this](int damage) { OnHit(damage); }).AddTo(_disposables);
  viewModel.OnDead().Subscribe([this] { OnDead(); }).AddTo(_disposables);
  viewModel.OnEffect().Subscribe([this](const EffectSkillData& data) { OnEffect(data); }).AddTo(_disposables);
  viewModel.OnWarp().Subscribe([this](engine::Vector2 pos) { Warp(pos); }).AddTo(_lifetimeDisposables);
  const engine::Vector3 pos = transform().position();
  // The view model starts where the object stands, so place the object before Initialize or call
  // Warp after it.
  viewModel.SetPosition({pos.x, pos.y});
}

// Buildings do not fade: the task completes at once and no alpha changes.
engine::Task<> BaseBuildingView::FadeView(float, float, float) {
  co_return;
}

// Takes the handler off before letting go of the entry. The idle, attack and death handlers call
// this before playing their animation, so a replaced attack entry cannot go on firing through
// Shoot. Calling it without an entry does no harm.
void BaseBuildingView::ClearAttackEntry() {
  if (_attackEntry && _attackEvent != 0) _attackEntry->EventFired().Remove(_attackEvent);
  _attackEntry.reset();
  _attackEvent = 0;
}

void BaseBuildingView::OnIdle() {
  ClearAttackEntry();
  Util::PlayAnimation(BuildingSkeleton(), "idle", true, 0);
}

void BaseBuildingView::OnAttack() {
  ClearAttackEntry();
  _attackEntry = Util::PlayAnimation(BuildingSkeleton(), "attack", true, 0);
  // The weapon fires on the animation's events, as a unit's does.
  if (_attackEntry) {
    // The handler holds a bare this, so it must be gone before the view is; OnDestroy sees to that
    // through Dispose.
    _attackEvent = _attackEntry->EventFired().Add(
        [this](engine::TrackEntry& entry, const engine::Event& e) { Shoot(entry, e); });
  }
}

void BaseBuildingView::Shoot(engine::TrackEntry&, const engine::Event&) {
  // The view subscribes nothing for the Skill state, so the attack animation may still be looping
  // then; its events count only in Battle.
  if (!_buildingViewModel || _buildingViewModel->State() != ActorState::Battle) return;
  engine::Vector3 point = UITrans() ? UITrans()->position() : transform().position();
  if (engine::SkeletonAnimation* skeleton = BuildingSkeleton(); skeleton && skeleton->skeleton()) {
    if (const engine::Bone* bone = skeleton->skeleton()->FindBone("gun_point"))
      point = skeleton->BoneWorldPoint(*bone);
  }
  _buildingViewModel->Shoot({point.x, point.y});
}

void BaseBuildingView::OnHit(int damage) {
  if (!_buildingViewModel || _buildingViewModel->Team() == ::Team::Player) return;
  const engine::Transform* anchor = UITrans();
  UIManager::Instance()->WorldUITextAnim(std::to_string(damage), "damage",
                                         anchor ? anchor->position() : transform().position(), 1.0f);
}

void BaseBuildingView::OnDead() {
  ClearAttackEntry();
  // Without its collider and obstacle the ruin no longer takes part in collisions or path finding.
  if (engine::CircleCollider2D* collider = Collider()) collider->SetEnabled(false);
  if (engine::NavMeshObstacle* obstacle = NavObstacle()) obstacle->SetEnabled(false);
  if (engine::SortingGroup* group = SortingGroup()) {
    group->SetSortingLayerID(ConstValue::Instance()->DefaultSortingLayer);
    group->SetSortingOrder(kRuinOrder);
  }
  Util::PlayAnimation(BuildingSkeleton(), "die", false, 0);
}

void BaseBuildingView::Warp(engine::Vector2 pos) {
  // The view model does not read the transform, so both positions have to be written.
  transform().SetPosition({pos.x, pos.y, 0.0f});
  if (_buildingViewModel) _buildingViewModel->SetPosition(pos);
}

void BaseBuildingView::OnEffect(const EffectSkillData& effectSkillData) {
  const engine::SkeletonAnimation* skeleton = BuildingSkeleton();
  const bool facesLeft = skeleton && skeleton->skeleton() && skeleton->skeleton()->scaleX < 0.0f;
  StartBodyEffect(effectSkillData,
                  {&transform(), skeleton, UITrans(), transform().localScale().x, facesLeft});
}

void BaseBuildingView::Dispose() {
  ClearAttackEntry();
  _disposables.Clear();
  // The pointer is kept, so ActorViewModel() hands out the disposed view model until the next
  // Initialize.
  if (_buildingViewModel) _buildingViewModel->Dispose();
}
