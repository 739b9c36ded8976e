#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Physics2D.h"

namespace engine {
class Collider2D;
}  // namespace engine

// Pooled buffers of the physics queries that target searches borrow and return. A filter keeps the
// settings of its last user: every user sets its layer mask after taking one.
class HitPool {
 public:
  using Hits = std::vector<engine::Ref<engine::Collider2D>>;
  using HitsPtr = std::unique_ptr<Hits>;
  using FilterPtr = std::unique_ptr<engine::ContactFilter2D>;

  static constexpr size_t MaxSize = 100;
  static constexpr int Preload = 10;

  static HitsPtr GetHit();
  // Kept only when it has MaxSize entries.
  static void ReleaseHit(HitsPtr hit);
  static FilterPtr GetFilter();
  static void ReleaseFilter(FilterPtr filter);
  static std::pair<HitsPtr, FilterPtr> Get() { return {GetHit(), GetFilter()}; }
  static void Release(std::pair<HitsPtr, FilterPtr> pair) {
    ReleaseHit(std::move(pair.first));
    ReleaseFilter(std::move(pair.second));
  }
  static size_t IdleHits();

 private:
  struct Stacks;
  static Stacks& Pools();
};
