#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

namespace {

uint64_t PairKey(const Collider2D& a, const Collider2D& b) {
  const auto x = static_cast<uint32_t>(a.GetInstanceID()), y = static_cast<uint32_t>(b.GetInstanceID());
  return x < y ? (uint64_t{x} << 32) | y : (uint64_t{y} << 32) | x;
}

void Unlink(std::vector<Collider2D*>& list, const Collider2D* c) {
  const auto it = std::find(list.begin(), list.end(), c);
  if (it != list.end()) {
    *it = list.back();
    list.pop_back();
  }
}

struct TriggerEvent {
  Ref<Collider2D> a;
  Ref<Collider2D> b;
  bool enter;
};

}  // namespace

struct PhysicsWorld2D::Impl : b2ContactListener, b2ContactFilter {
  b2World world{b2Vec2(0.0f, 0.0f)};
  std::vector<Collider2D*> colliders;
  std::unordered_map<uint64_t, int> contactCounts;  // touching fixture pairs per collider pair
  std::vector<TriggerEvent> events;
  std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> recheck;  // pairs whose fixtures were rebuilt
  std::array<uint32_t, 32> matrix;
  uint32_t stamp = 1;
  bool hitTriggers = true;
  bool ignoreEnds = false;
  LoopSystemId system = 0;

  Impl() {
    matrix.fill(~0u);
    world.SetContactListener(this);
    world.SetContactFilter(this);
    world.SetAllowSleeping(false);
    // Every fixture is a sensor: there is nothing for continuous collision to do.
    world.SetContinuousPhysics(false);
  }

  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    const Collider2D* a = ColliderOf(fa);
    const Collider2D* b = ColliderOf(fb);
    if (a == b || (!a->isTrigger() && !b->isTrigger())) return false;
    const int la = a->gameObject().layer() & 31, lb = b->gameObject().layer() & 31;
    return ((matrix[la] >> lb) & 1u) != 0;
  }
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  uint32_t NextStamp() {
    if (++stamp == 0) {
      for (Collider2D* c : colliders) c->queryStamp_ = 0;
      stamp = 1;
    }
    return stamp;
  }
  // Marks `c` as seen by the current query; false when it already was (shapes made of several fixtures).
  bool FirstSighting(Collider2D& c) {
    if (c.queryStamp_ == stamp) return false;
    c.queryStamp_ = stamp;
    return true;
  }
};

namespace {
// Every component of `go` that handles triggers gets `other`. Handlers may destroy or disable anything,
// so the list is taken first and each entry is checked before its call.
void Deliver(GameObject& go, Collider2D& other, bool enter) {
  if (go.IsDestroyRequested()) return;
  std::vector<Ref<Component>> handlers;
  for (const auto& c : go.components()) {
    if (dynamic_cast<ITriggerHandler2D*>(c.get()) && !c->IsDestroyRequested()) handlers.emplace_back(c.get());
  }
  const Ref<Collider2D> otherRef(other);
  for (const auto& h : handlers) {
    Component* c = h.get();
    if (!c || c->IsDestroyRequested() || !otherRef) continue;
    if (c->gameObject().IsDestroyRequested()) return;
    auto* handler = dynamic_cast<ITriggerHandler2D*>(c);
    if (enter) {
      handler->OnTriggerEnter2D(other);
    } else {
      handler->OnTriggerExit2D(other);
    }
  }
}

void DeliverPair(Collider2D& a, Collider2D& b, bool enter) {
  const Ref<Collider2D> ra(a), rb(b);
  Deliver(a.gameObject(), b, enter);
  if (ra && rb) Deliver(b.gameObject(), a, enter);
}
}  // namespace

PhysicsWorld2D::PhysicsWorld2D() : impl_(std::make_unique<Impl>()) {
  impl_->system = Engine::Current().Loop().AddSystem(LoopPhase::Physics, 0, [this] {
    if (Time::timeScale() > 0.0f) Step(Time::deltaTime());
  });
}

PhysicsWorld2D::~PhysicsWorld2D() {
  if (Engine::HasCurrent()) Engine::Current().Loop().RemoveSystem(impl_->system);
  // Colliders still alive (none after a normal shutdown) forget their bodies before the world goes.
  for (Collider2D* c : impl_->colliders) {
    c->body_ = nullptr;
    c->worldIndex_ = -1;
    c->touching_.clear();
  }
}

void PhysicsWorld2D::RequestPairSearch(b2World& world) {
  // Refiltered pairs are otherwise only looked for at the end of the next step, a frame late. Moving a
  // body in place makes the world search for new pairs at the start of the next step.
  if (b2Body* body = world.GetBodyList()) body->SetTransform(body->GetPosition(), body->GetAngle());
}

PhysicsWorld2D& PhysicsWorld2D::Get() {
  return Engine::Current().GetService<PhysicsWorld2D>();
}

int PhysicsWorld2D::colliderCount() const {
  return static_cast<int>(impl_->colliders.size());
}

namespace {
Vector2 Scale2(const Transform& t) {
  const Vector3 s = t.lossyScale();
  return {s.x, s.y};
}
float AngleRad(const Transform& t) {
  const Quaternion q = t.rotation();
  // A pure z rotation (the usual 2D case) needs no full Euler conversion.
  if (q.x == 0.0f && q.y == 0.0f) return 2.0f * std::atan2(q.z, q.w);
  return t.eulerAngles().z * Mathf::Deg2Rad;
}

void CreateFixtures(b2Body* body, const Collider2D& c, const ShapeBuilder2D& shapes) {
  b2FixtureDef fd;
  fd.isSensor = true;  // colliders never push each other: transforms are the truth
  fd.density = 0.0f;
  for (const auto& s : shapes.circles) {
    fd.shape = &s;
    body->CreateFixture(&fd);
  }
  for (const auto& s : shapes.polygons) {
    fd.shape = &s;
    body->CreateFixture(&fd);
  }
  (void)c;
}
}  // namespace

void PhysicsWorld2D::Add(Collider2D& c) {
  if (c.body_) return;
  const Transform& t = c.transform();
  const Vector3 p = t.position();
  b2BodyDef bd;
  bd.type = b2_dynamicBody;  // contacts need a dynamic body on one side
  bd.allowSleep = false;
  bd.fixedRotation = true;
  bd.gravityScale = 0.0f;
  bd.position = {p.x, p.y};
  bd.angle = AngleRad(t);
  bd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  b2Body* body = impl_->world.CreateBody(&bd);
  c.body_ = body;
  c.bodyScale_ = Scale2(t);
  ShapeBuilder2D shapes;
  c.BuildShapes(shapes, c.bodyScale_);
  CreateFixtures(body, c, shapes);
  c.worldIndex_ = static_cast<int32_t>(impl_->colliders.size());
  impl_->colliders.push_back(&c);
}

void PhysicsWorld2D::Remove(Collider2D& c) {
  auto* body = static_cast<b2Body*>(c.body_);
  if (!body) return;
  // Forget every touching pair first so that the end-contacts DestroyBody reports are not counted.
  std::vector<Ref<Collider2D>> partners;
  for (Collider2D* other : c.touching_) {
    impl_->contactCounts.erase(PairKey(c, *other));
    Unlink(other->touching_, &c);
    partners.emplace_back(other);
  }
  c.touching_.clear();
  impl_->ignoreEnds = true;
  impl_->world.DestroyBody(body);
  impl_->ignoreEnds = false;
  c.body_ = nullptr;
  const int32_t index = c.worldIndex_;
  impl_->colliders[index] = impl_->colliders.back();
  impl_->colliders[index]->worldIndex_ = index;
  impl_->colliders.pop_back();
  c.worldIndex_ = -1;
  // A collider that stops existing while touching ends its contacts now, while both sides are alive.
  const Ref<Collider2D> self(c);
  for (const auto& p : partners) {
    if (p && self) DeliverPair(c, *p.get(), false);
  }
}

void PhysicsWorld2D::Rebuild(Collider2D& c) {
  auto* body = static_cast<b2Body*>(c.body_);
  if (!body) return;
  // The pairs stay touching through the rebuild; the next step tells which of them still do.
  for (Collider2D* other : c.touching_) {
    impl_->contactCounts.erase(PairKey(c, *other));
    impl_->recheck.emplace_back(Ref<Collider2D>(c), Ref<Collider2D>(other));
  }
  impl_->ignoreEnds = true;
  while (b2Fixture* f = body->GetFixtureList()) body->DestroyFixture(f);
  impl_->ignoreEnds = false;
  c.bodyScale_ = Scale2(c.transform());
  ShapeBuilder2D shapes;
  c.BuildShapes(shapes, c.bodyScale_);
  CreateFixtures(body, c, shapes);
}

void PhysicsWorld2D::Impl::BeginContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (++contactCounts[PairKey(*a, *b)] != 1) return;
  if (std::find(a->touching_.begin(), a->touching_.end(), b) != a->touching_.end()) return;  // rebuilt
  a->touching_.push_back(b);
  b->touching_.push_back(a);
  events.push_back({Ref<Collider2D>(a), Ref<Collider2D>(b), true});
}

void PhysicsWorld2D::Impl::EndContact(b2Contact* contact) {
  if (ignoreEnds) return;
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  const auto it = contactCounts.find(PairKey(*a, *b));
  if (it == contactCounts.end()) return;
  if (--it->second > 0) return;
  contactCounts.erase(it);
  Unlink(a->touching_, b);
  Unlink(b->touching_, a);
  events.push_back({Ref<Collider2D>(a), Ref<Collider2D>(b), false});
}

void PhysicsWorld2D::Step(float dt) {
  Impl& m = *impl_;
  // Bodies follow their transforms; a changed scale rebuilds the shapes.
  for (size_t i = 0; i < m.colliders.size(); ++i) {
    Collider2D& c = *m.colliders[i];
    auto* body = static_cast<b2Body*>(c.body_);
    const Transform& t = c.transform();
    const Vector3 p = t.position();
    const float angle = AngleRad(t);
    const b2Vec2 target{p.x, p.y};
    if (body->GetPosition() != target || body->GetAngle() != angle) body->SetTransform(target, angle);
    body->SetLinearVelocity({0.0f, 0.0f});
    const Vector2 s = Scale2(t);
    if (std::fabs(s.x - c.bodyScale_.x) > 1e-6f || std::fabs(s.y - c.bodyScale_.y) > 1e-6f) Rebuild(c);
  }
  m.world.Step(std::max(dt, 1e-6f), 1, 1);
  // Rebuilt pairs that no longer touch end now.
  for (auto& [ra, rb] : m.recheck) {
    Collider2D* a = ra.get();
    Collider2D* b = rb.get();
    if (!a || !b || m.contactCounts.count(PairKey(*a, *b))) continue;
    if (std::find(a->touching_.begin(), a->touching_.end(), b) == a->touching_.end()) continue;
    Unlink(a->touching_, b);
    Unlink(b->touching_, a);
    m.events.push_back({ra, rb, false});
  }
  m.recheck.clear();
  std::vector<TriggerEvent> pending;
  pending.swap(m.events);
  for (const TriggerEvent& e : pending) {
    Collider2D* a = e.a.get();
    Collider2D* b = e.b.get();
    if (!a || !b) continue;  // a destroyed object's pending events are dropped
    const bool touching = std::find(a->touching_.begin(), a->touching_.end(), b) != a->touching_.end();
    if (e.enter != touching) continue;  // ended (or re-began) since, by an earlier handler
    DeliverPair(*a, *b, e.enter);
  }
}

// ---- Physics2D ----

namespace {

PhysicsWorld2D::Impl& World() {
  return PhysicsWorld2D::Get().impl();
}

// Broad phase over an AABB, then the exact shape test against `probe`.
int OverlapShape(const b2Shape& probe, const b2Transform& xf, const ContactFilter2D& filter,
                 std::span<Ref<Collider2D>> results, bool first) {
  auto& m = World();
  const size_t capacity = first ? 1 : results.size();
  if (capacity == 0) return 0;
  m.NextStamp();
  b2AABB box;
  probe.ComputeAABB(&box, xf, 0);
  struct Callback : b2QueryCallback {
    PhysicsWorld2D::Impl* m;
    const b2Shape* probe;
    const b2Transform* xf;
    const ContactFilter2D* filter;
    std::span<Ref<Collider2D>> results;
    size_t capacity;
    size_t count = 0;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = ColliderOf(f);
      if (!filter->Passes(c->gameObject().layer(), c->isTrigger())) return true;
      if (!b2TestOverlap(probe, 0, f->GetShape(), 0, *xf, f->GetBody()->GetTransform())) return true;
      if (!m->FirstSighting(*c)) return true;
      results[count++] = c;
      return count < capacity;
    }
  } cb;
  cb.m = &m;
  cb.probe = &probe;
  cb.xf = &xf;
  cb.filter = &filter;
  cb.results = results;
  cb.capacity = capacity;
  m.world.QueryAABB(&cb, box);
  return static_cast<int>(cb.count);
}

ContactFilter2D MaskFilter(uint32_t layerMask, bool triggers) {
  ContactFilter2D f;
  f.SetLayerMask(LayerMask(layerMask));
  f.useTriggers = triggers;
  return f;
}

int PointQuery(Vector2 point, const ContactFilter2D& filter, std::span<Ref<Collider2D>> results, bool first) {
  auto& m = World();
  const size_t capacity = first ? 1 : results.size();
  if (capacity == 0) return 0;
  m.NextStamp();
  const b2Vec2 p = ToB2(point);
  b2AABB box;
  box.lowerBound = p;
  box.upperBound = p;
  struct Callback : b2QueryCallback {
    PhysicsWorld2D::Impl* m;
    b2Vec2 p;
    const ContactFilter2D* filter;
    std::span<Ref<Collider2D>> results;
    size_t capacity;
    size_t count = 0;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = ColliderOf(f);
      if (!filter->Passes(c->gameObject().layer(), c->isTrigger()) || !f->TestPoint(p)) return true;
      if (!m->FirstSighting(*c)) return true;
      results[count++] = c;
      return count < capacity;
    }
  } cb;
  cb.m = &m;
  cb.p = p;
  cb.filter = &filter;
  cb.results = results;
  cb.capacity = capacity;
  m.world.QueryAABB(&cb, box);
  return static_cast<int>(cb.count);
}

}  // namespace

bool Physics2D::queriesHitTriggers() {
  return World().hitTriggers;
}
void Physics2D::SetQueriesHitTriggers(bool hit) {
  World().hitTriggers = hit;
}

int Physics2D::OverlapCircle(Vector2 point, float radius, const ContactFilter2D& filter,
                             std::span<Ref<Collider2D>> results) {
  b2CircleShape probe;
  probe.m_radius = std::max(radius, 0.0f);
  b2Transform xf(ToB2(point), b2Rot(0.0f));
  return OverlapShape(probe, xf, filter, results, false);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, uint32_t layerMask) {
  Ref<Collider2D> one;
  b2CircleShape probe;
  probe.m_radius = std::max(radius, 0.0f);
  b2Transform xf(ToB2(point), b2Rot(0.0f));
  return OverlapShape(probe, xf, MaskFilter(layerMask, World().hitTriggers), {&one, 1}, true) ? one.get()
                                                                                              : nullptr;
}

int Physics2D::OverlapBox(Vector2 point, Vector2 size, float angleDegrees, const ContactFilter2D& filter,
                          std::span<Ref<Collider2D>> results) {
  b2PolygonShape probe;
  probe.SetAsBox(std::max(std::fabs(size.x) * 0.5f, b2_linearSlop),
                 std::max(std::fabs(size.y) * 0.5f, b2_linearSlop));
  probe.m_radius = 0.0f;
  b2Transform xf(ToB2(point), b2Rot(angleDegrees * Mathf::Deg2Rad));
  return OverlapShape(probe, xf, filter, results, false);
}

int Physics2D::OverlapPoint(Vector2 point, const ContactFilter2D& filter,
                            std::span<Ref<Collider2D>> results) {
  return PointQuery(point, filter, results, false);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t layerMask) {
  Ref<Collider2D> one;
  return PointQuery(point, MaskFilter(layerMask, World().hitTriggers), {&one, 1}, true) ? one.get() : nullptr;
}

int Physics2D::Raycast(Vector2 origin, Vector2 direction, const ContactFilter2D& filter,
                       std::span<RaycastHit2D> results, float distance) {
  if (results.empty()) return 0;
  const Vector2 dir = direction.normalized();
  distance = std::min(distance, 1e6f);  // keeps the segment inside float range for the tree walk
  std::vector<RaycastHit2D> hits;
  // Colliders that contain the origin are hit at once.
  std::array<Ref<Collider2D>, 16> inside;
  const int insideCount = PointQuery(origin, filter, inside, false);
  for (int i = 0; i < insideCount; ++i) {
    RaycastHit2D h;
    h.collider = inside[i];
    h.point = origin;
    h.normal = -dir;
    hits.push_back(h);
  }
  if (dir.sqrMagnitude() > 0.0f && distance > 0.0f) {
    struct Callback : b2RayCastCallback {
      const ContactFilter2D* filter;
      std::vector<RaycastHit2D>* hits;
      float distance;
      float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = ColliderOf(f);
        if (!filter->Passes(c->gameObject().layer(), c->isTrigger())) return -1.0f;
        RaycastHit2D h;
        h.collider = c;
        h.point = FromB2(point);
        h.normal = FromB2(normal);
        h.fraction = fraction;
        h.distance = fraction * distance;
        hits->push_back(h);
        return 1.0f;
      }
    } cb;
    cb.filter = &filter;
    cb.hits = &hits;
    cb.distance = distance;
    World().world.RayCast(&cb, ToB2(origin), ToB2(origin + dir * distance));
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
  size_t count = 0;
  for (size_t i = 0; i < hits.size() && count < results.size(); ++i) {
    bool seen = false;
    for (size_t k = 0; k < count && !seen; ++k) seen = results[k].collider == hits[i].collider;
    if (!seen) results[count++] = hits[i];
  }
  return static_cast<int>(count);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) {
  RaycastHit2D hit;
  Raycast(origin, direction, MaskFilter(layerMask, World().hitTriggers), {&hit, 1}, distance);
  return hit;
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
  auto& m = World();
  const uint32_t b1 = 1u << layer1, b2 = 1u << layer2;
  if (ignore) {
    m.matrix[layer1] &= ~b2;
    m.matrix[layer2] &= ~b1;
  } else {
    m.matrix[layer1] |= b2;
    m.matrix[layer2] |= b1;
  }
  // Existing contacts of now-ignored pairs end at the next step.
  for (b2Body* body = m.world.GetBodyList(); body; body = body->GetNext()) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
  }
  PhysicsWorld2D::RequestPairSearch(m.world);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
  return ((World().matrix[layer1] >> layer2) & 1u) == 0;
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
  return layer < 0 || layer > 31 ? 0u : World().matrix[layer];
}

void Physics2D::SetLayerCollisionMask(int layer, uint32_t mask) {
  if (layer < 0 || layer > 31) return;
  for (int other = 0; other < 32; ++other) IgnoreLayerCollision(layer, other, ((mask >> other) & 1u) == 0);
}

}  // namespace engine
