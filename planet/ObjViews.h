#pragma once
// The views of the world-object kinds: the escape shuttle's frame, and the pickups (items, units,
// weapons and skills).
#include <memory>
#include <optional>
#include <vector>

#include "combat/CombatTypes.h"
#include "engine/core/Object.h"
#include "engine/di/IInjectable.h"
#include "engine/di/ResolverRef.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/VirtualCamera.h"
#include "engine/rx/Subscription.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "planet/BaseObjView.h"

// The escape shuttle. Its landing spot is marked first; the shuttle then comes down over everything
// (a skill at each event of its arrival), lands, draws a path line to the squad and opens its boarding
// zone, where squad shooters raise the planet's escape command. Boarding (the button or, after the
// boarding time, by itself) sends the squad in and the shuttle away; the view model reports the
// departure, and the planet ends.
//
// The arrival runs on the activation token, the path loop on its own source; the departure runs on the
// planet's token, so a planet that ends meanwhile leaves no departure waiting on a disposed field.
class EscapeObjView : public BaseObjView, public engine::IInjectable {
 public:
  static constexpr const char* kSkill = "Shuttle000000";
  static constexpr const char* kLaterSkill = "Shuttle000001";
  static constexpr const char* kSkillEffect = "Effect99000";
  static constexpr const char* kLandedToast = "ToastInGame003";
  static constexpr const char* kArrival = "arrival";
  static constexpr const char* kDeparture = "departure";

  struct Parts {
    engine::SortingGroup* sortingGroup = nullptr;
    engine::SkeletonAnimation* markerSkeleton = nullptr;
    engine::SkeletonAnimation* shuttleSkeleton = nullptr;
    engine::VirtualCamera* virtualCamera = nullptr;
    engine::NavMeshAgent* navMeshAgent = nullptr;
    engine::LineRenderer* lineRenderer = nullptr;
  };
  void SetShuttleParts(const Parts& parts);

  EscapeObjViewModel* ObjViewModel() const override;
  void Initialize(std::shared_ptr<IObjViewModel> viewModel) override;
  void Inject(engine::IObjectResolver& container) override;
  void Dispose() override;
  // Boards the squad: called only by the planet manager.
  void Escape();

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

  // The first wait of the arrival in milliseconds: the marker shows until the arrival animation has
  // to start to end at the row's landing time; never negative.
  int MarkerDelay() const;
  // Seconds of the shuttle's arrival animation.
  float ArrivalLength() const;
  engine::SkeletonAnimation* MarkerSkeleton() const { return _markerSkeleton.get(); }
  engine::SkeletonAnimation* ShuttleSkeleton() const { return _suttleSkeleton.get(); }
  engine::LineRenderer* PathLine() const { return _lineRenderer.get(); }
  engine::VirtualCamera* DepartureCamera() const { return _virtualCamera.get(); }
  // The squad shooters in the boarding zone, oldest first.
  const std::vector<engine::Ref<engine::Component>>& UnitsInZone() const { return _units; }

 protected:
  engine::Task<> ActiveAsync(engine::CancellationToken token) override;

 private:
  void OnSkill();
  void OnComplete(bool success);
  engine::Task<> DepartAsync(bool success, engine::CancellationToken token);
  engine::Task<bool> Departure(bool success, engine::CancellationToken token);
  engine::Task<> DrawPathAsync(engine::CancellationToken token);
  void DrawPath();
  void StopDrawing();
  void ReleaseSkill();
  void RaiseEscape(bool active);
  // The row's entry `index` in seconds; 0 without a row or entry.
  float Timing(size_t index) const;
  // A squad shooter's view on the other collider, or null.
  static engine::Component* SquadShooter(engine::Collider2D& other);

  engine::Ref<engine::SortingGroup> _sortingGroup;
  engine::Ref<engine::SkeletonAnimation> _markerSkeleton;
  engine::Ref<engine::SkeletonAnimation> _suttleSkeleton;
  engine::Ref<engine::VirtualCamera> _virtualCamera;
  engine::Ref<engine::NavMeshAgent> _navMeshAgent;
  engine::Ref<engine::LineRenderer> _lineRenderer;

  SkillPtr _skill;
  std::shared_ptr<engine::TrackEntry> _skillEntry;
  engine::SkeletonCallbackId _skillHandler = 0;
  int _skillIndex = 0;
  std::vector<engine::Ref<engine::Component>> _units;
  std::optional<engine::CancellationTokenSource> _drawCts;
  engine::Subscription _completeSubscription;
  engine::ResolverRef _container;
};

// A dropped item: hops out of the drop point, lies a moment, then takes itself.
class ItemObjView : public BaseObjView {
 public:
  // Height of the hop's control point.
  float _upPower = 10.0f;

  ItemObjViewModel* ObjViewModel() const override;
  void Initialize(std::shared_ptr<IObjViewModel> viewModel) override;
  // Shows the pickup burst in the grade's text colour.
  void Dispose() override;

 protected:
  engine::Task<> ActiveAsync(engine::CancellationToken token) override;

 private:
  void FlyIconToCounter();
};

// A unit to be: lies on the field in its pose until a squad unit walks over it (or a capsule opens it).
class UnitObjView : public BaseObjView {
 public:
  void SetSkeleton(engine::SkeletonAnimation* skeletonAnimation) { _skeletonAnimation = skeletonAnimation; }
  engine::SkeletonAnimation* Skeleton() const { return _skeletonAnimation.get(); }
  UnitObjViewModel* ObjViewModel() const override;
  void Initialize(std::shared_ptr<IObjViewModel> viewModel) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 protected:
  engine::Task<> ActiveAsync(engine::CancellationToken token) override;

 private:
  engine::Ref<engine::SkeletonAnimation> _skeletonAnimation;
};

// A weapon that a squad unit picks up by walking over it, when the unit takes it.
class WeaponObjView : public BaseObjView {
 public:
  WeaponObjViewModel* ObjViewModel() const override;
  void Initialize(std::shared_ptr<IObjViewModel> viewModel) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 protected:
  engine::Task<> ActiveAsync(engine::CancellationToken token) override;
};

// A skill: hops out, lies a while, then casts itself where it landed.
class SkillObjView : public BaseObjView {
 public:
  SkillObjViewModel* ObjViewModel() const override;
  void Initialize(std::shared_ptr<IObjViewModel> viewModel) override;

 protected:
  engine::Task<> ActiveAsync(engine::CancellationToken token) override;
};
