#pragma once
// Box2D's broad phase doing the overlap work of the engine's physics (which keeps no solver): what
// that work costs with no engine code at all. The battle benchmark runs it beside its own figures, in
// the same process, so both are measured under the same load.
#include <box2d/box2d.h>

#include <vector>

namespace wvbench {

// Box2D's broad phase with `units` circles of 0.3 walking towards the centre (the units) and
// `sensors` circles of 0.1 flying straight at 20 m/s (the projectiles), each step moving every proxy
// and confirming the new pairs with Box2D's exact overlap test: the engine's physics keeps no solver,
// only this overlap work.
class RawBodies {
 public:
  RawBodies(int units, int sensors, float half) : units_(units), half_(half) {
    for (int i = 0; i < units + sensors; ++i) {
      const bool sensor = i >= units;
      Body body;
      body.position.Set(-half + static_cast<float>((i * 37) % 100) * half / 50.0f,
                        -half + static_cast<float>((i * 53) % 100) * half / 50.0f);
      body.velocity = sensor ? b2Vec2(i % 2 ? 20.0f : -20.0f, static_cast<float>(i % 7) - 3.0f)
                             : b2Vec2(-body.position.x * 0.2f, -body.position.y * 0.2f);
      body.shape.m_radius = sensor ? 0.1f : 0.3f;
      bodies_.push_back(body);
    }
    for (size_t i = 0; i < bodies_.size(); ++i) {
      Body& body = bodies_[i];
      b2AABB box;
      body.shape.ComputeAABB(&box, b2Transform(body.position, b2Rot(0)), 0);
      body.proxy = broadPhase_.CreateProxy(box, &body);
    }
  }

  // Returns the pairs found overlapping.
  int Step(float dt) {
    for (size_t i = 0; i < bodies_.size(); ++i) {
      Body& body = bodies_[i];
      const b2Vec2 from = body.position;
      body.position += dt * body.velocity;
      // A projectile that leaves the field comes back at the other side, as the pool's refills do.
      if (body.position.x > half_ || body.position.x < -half_) body.position.x = -body.position.x * 0.99f;
      if (static_cast<int>(i) < units_)
        body.velocity = b2Vec2(-body.position.x * 0.2f, -body.position.y * 0.2f);
      b2AABB box;
      body.shape.ComputeAABB(&box, b2Transform(body.position, b2Rot(0)), 0);
      broadPhase_.MoveProxy(body.proxy, box, body.position - from);
    }
    overlaps_ = 0;
    broadPhase_.UpdatePairs(this);
    return overlaps_;
  }

  // Box2D's pair callback.
  void AddPair(void* a, void* b) {
    const Body* x = static_cast<const Body*>(a);
    const Body* y = static_cast<const Body*>(b);
    if (b2TestOverlap(&x->shape, 0, &y->shape, 0, b2Transform(x->position, b2Rot(0)),
                      b2Transform(y->position, b2Rot(0))))
      ++overlaps_;
  }

 private:
  struct Body {
    b2Vec2 position;
    b2Vec2 velocity;
    b2CircleShape shape;
    int32 proxy = b2_nullNode;
  };
  std::vector<Body> bodies_;
  b2BroadPhase broadPhase_;
  int units_;
  float half_;
  int overlaps_ = 0;
};

}  // namespace wvbench
