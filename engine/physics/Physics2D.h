#pragma once
#include <cstdint>
#include <span>

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

namespace engine {

class Collider2D;

// Which colliders a query counts. A default filter keeps every layer but skips triggers; NoFilter()
// keeps everything.
struct ContactFilter2D {
  bool useLayerMask = false;
  LayerMask layerMask{~0u};
  bool useTriggers = false;

  static ContactFilter2D NoFilter() {
    ContactFilter2D f;
    f.useTriggers = true;
    return f;
  }
  void SetLayerMask(LayerMask mask) {
    layerMask = mask;
    useLayerMask = true;
  }
  void ClearLayerMask() { useLayerMask = false; }
  bool Passes(int layer, bool isTrigger) const {
    return (!isTrigger || useTriggers) && (!useLayerMask || layerMask.Contains(layer));
  }
};

struct RaycastHit2D {
  Ref<Collider2D> collider;
  Vector2 point;
  Vector2 normal;
  float distance = 0.0f;
  float fraction = 0.0f;
  explicit operator bool() const { return static_cast<bool>(collider); }
};

// World queries and the layer collision matrix. Queries see the bodies where the last physics step
// (or the collider's enable) put them. Each buffer form writes at most buffer.size() results and
// returns how many it wrote; the rest of the buffer is left as it was.
class Physics2D {
 public:
  // Ray casts without a filter hit triggers when this is true (the default).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  static int OverlapCircle(Vector2 point, float radius, const ContactFilter2D& filter,
                           std::span<Ref<Collider2D>> results);
  static Collider2D* OverlapCircle(Vector2 point, float radius, uint32_t layerMask = ~0u);
  // A box of `size` centred at `point`, rotated by `angleDegrees` counter-clockwise.
  static int OverlapBox(Vector2 point, Vector2 size, float angleDegrees, const ContactFilter2D& filter,
                        std::span<Ref<Collider2D>> results);
  static int OverlapPoint(Vector2 point, const ContactFilter2D& filter, std::span<Ref<Collider2D>> results);
  static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = ~0u);

  // A ray that starts inside a collider hits it at distance 0 with the normal against the ray.
  // Hits are sorted by distance.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = 1e30f,
                              uint32_t layerMask = ~0u);
  static int Raycast(Vector2 origin, Vector2 direction, const ContactFilter2D& filter,
                     std::span<RaycastHit2D> results, float distance = 1e30f);

  // The collision matrix: which layers' colliders may touch. Every pair meets by default.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  static uint32_t GetLayerCollisionMask(int layer);
  static void SetLayerCollisionMask(int layer, uint32_t mask);
};

}  // namespace engine
