/*
 * Lends out query buffers and filters from two last-in, first-out stacks, which grow when more are
 * borrowed at once than lie idle.
 */
#include "combat/effects/HitPool.h"

#include "engine/physics/Collider2D.h"

struct HitPool::Stacks {
  std::vector<HitsPtr> hits;
  std::vector<FilterPtr> filters;
  Stacks() {
    for (int i = 0; i < Preload; ++i) {
      hits.push_back(std::make_unique<Hits>(MaxSize));
      filters.push_back(std::make_unique<engine::ContactFilter2D>(engine::ContactFilter2D::NoFilter()));
    }
  }
};

HitPool::Stacks& HitPool::Pools() {
  // Built on the first call, so the preload happens once, at the first borrow, release or count.
  static Stacks stacks;
  return stacks;
}

HitPool::HitsPtr HitPool::GetHit() {
  auto& hits = Pools().hits;
  // With 10 preloaded, an eleventh buffer held at once is made here; after all are released, 11
  // lie idle.
  if (hits.empty()) return std::make_unique<Hits>(MaxSize);
  HitsPtr hit = std::move(hits.back());
  hits.pop_back();
  return hit;
}

void HitPool::ReleaseHit(HitsPtr hit) {
  // GetHit hands buffers out without checking their length, so a resized one must not get in.
  if (!hit || hit->size() != MaxSize) return;
  // Handles to colliders are dropped so that the pool keeps nothing alive between queries.
  for (auto& ref : *hit) ref = nullptr;
  Pools().hits.push_back(std::move(hit));
}

HitPool::FilterPtr HitPool::GetFilter() {
  auto& filters = Pools().filters;
  if (filters.empty()) return std::make_unique<engine::ContactFilter2D>(engine::ContactFilter2D::NoFilter());
  FilterPtr filter = std::move(filters.back());
  filters.pop_back();
  return filter;
}

void HitPool::ReleaseFilter(FilterPtr filter) {
  // Dropping null here means GetFilter never returns one.
  if (filter) Pools().filters.push_back(std::move(filter));
}

size_t HitPool::IdleHits() {
  return Pools().hits.size();
}
