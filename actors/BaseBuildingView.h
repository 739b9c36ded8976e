#pragma once
#include <cstdint>
#include <memory>

#include "actors/IBuildingViewModel.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/skeleton/AnimationState.h"

namespace engine {
class CircleCollider2D;
class NavMeshObstacle;
class SkeletonAnimation;
class SortingGroup;
struct Event;
}  // namespace engine

// The view of an enemy building. Its parts (skeleton under "Body", head anchor "UI", sorting group,
// circle collider, navigation obstacle) are found on the object when the view is created, so a template adds this
// component after them. Each event of the attack animation fires the weapon from the rig's
// "gun_point" (or the head anchor). After death it keeps its "die" pose until its spawner releases it.
//
// Order of a use: Initialize (parts enabled, skeleton rebuilt, subscriptions made) -> commands ->
// Dispose (subscriptions cleared, view model disposed) -> back to the building pool.
class BaseBuildingView : public engine::Behaviour, public IBuildingView {
 public:
  const ActorViewModelPtr& ActorViewModel() const override;
  void Initialize(ActorViewModelPtr actorViewModel, engine::Transform* worldUICanvas) override;
  void Revive() override {}
  engine::Task<> FadeView(float duration, float startAlpha, float endAlpha) override;
  void Dispose() override;
  void Destroy() override {}
  uint32_t Generation() const override { return _generation; }

  virtual void OnIdle();
  virtual void OnAttack();
  virtual void OnHit(int damage);
  virtual void OnDead();
  void Warp(engine::Vector2 pos);
  void OnEffect(const EffectSkillData& effectSkillData);

  engine::SkeletonAnimation* BuildingSkeleton() const { return _skeleton.get(); }
  engine::Transform* UITrans() const { return _uiTrans.get(); }
  engine::CircleCollider2D* Collider() const { return _collider.get(); }
  engine::SortingGroup* SortingGroup() const { return _sortingGroup.get(); }
  engine::NavMeshObstacle* NavObstacle() const { return _navMeshObstacle.get(); }
  const std::shared_ptr<IBuildingViewModel>& BuildingViewModel() const { return _buildingViewModel; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  virtual void Shoot(engine::TrackEntry& trackEntry, const engine::Event& e);

 private:
  void ClearAttackEntry();

  std::shared_ptr<IBuildingViewModel> _buildingViewModel;
  ActorViewModelPtr _actorViewModel;  // the same view model, as every view hands it out
  engine::Ref<engine::SkeletonAnimation> _skeleton;
  engine::Ref<engine::Transform> _uiTrans;
  engine::Ref<engine::Transform> _worldUICanvas;
  engine::Ref<engine::SortingGroup> _sortingGroup;
  engine::Ref<engine::CircleCollider2D> _collider;
  engine::Ref<engine::NavMeshObstacle> _navMeshObstacle;
  engine::CompositeDisposable _disposables;
  engine::CompositeDisposable _lifetimeDisposables;
  std::shared_ptr<engine::TrackEntry> _attackEntry;
  engine::SkeletonCallbackId _attackEvent = 0;
  uint32_t _generation = 0;
};

// The hive's view.
class HiveView : public BaseBuildingView {};
