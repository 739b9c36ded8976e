#pragma once
#include <string>
#include <string_view>

#include "app/KeptTemplate.h"
#include "engine/core/Vector3.h"
#include "engine/task/Task.h"
#include "engine/ui/Canvas.h"
#include "framework/Singletons.h"

namespace engine {
class BoneFollower;
class SkeletonComponent;
}  // namespace engine

// Short texts in the battle world (damage numbers, the counting multiplier over a destroyed building)
// and the dressing of a unit's interface skeleton with its weapon.
class UIManager : public Tamborel::MonoSingletonWithCreateDontDestory<UIManager> {
 public:
  void Initialize() {}
  // The injection method of the battle scope.
  void SetCanvas(engine::Canvas* worldUICanvas) { _worldUICanvas = worldUICanvas; }

  void WorldUITextAnim(const std::string& str, std::string_view animKey, engine::Vector3 pos, float scale);
  engine::Task<> WorldUITextFlowAsync(int start, int end, engine::Vector3 pos, float scale);
  void SetUnitSkeleton(const std::string& unitKey, engine::SkeletonComponent* unitSkeleton,
                       engine::SkeletonComponent* weaponSkeleton, engine::BoneFollower* follower,
                       const std::string& animationName);

 private:
  engine::Transform* CanvasTransform() const;
  engine::Ref<engine::Canvas> _worldUICanvas;
  KeptTemplate _textAnim;  // the damage numbers': every hit shows one
};
