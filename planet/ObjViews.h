#pragma once
// The views of the world-object kinds: the escape shuttle's frame, and the pickups (items, units,
// weapons and skills).
#include <memory>

#include "engine/core/Object.h"
#include "planet/BaseObjView.h"

namespace engine {
class SkeletonAnimation;
}  // namespace engine

// The escape shuttle's place on the field; its flight and boarding come with the shuttle itself.
class EscapeObjView : public BaseObjView {
 public:
  EscapeObjViewModel* ObjViewModel() const override;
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
