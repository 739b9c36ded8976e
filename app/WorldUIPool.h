#pragma once
#include <vector>

#include "app/Pool.h"

// The pool of world-space widgets: a returned widget stays under whatever it was attached to, and
// ReleaseAll gathers every widget it ever made back under the pool.
class WorldUIPool : public Pool {
 public:
  void ReleaseAll() override;

 protected:
  engine::GameObject* CreateFunc(const PoolData& poolData) override;
  void ReleaseFunc(engine::GameObject& instance) override;

 private:
  std::vector<engine::Ref<engine::GameObject>> _allComponents;
};
