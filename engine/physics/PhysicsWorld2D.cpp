#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Callbacks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Transform.h"
#include "engine/physics/BroadPhase2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/KeyIndex.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

namespace {

// Instance ids count down from 0: this rank counts up with the collider's age order (older first).
uint32_t AgeRank(const Collider2D& c) {
  return static_cast<uint32_t>(c.GetInstanceID()) ^ 0x7fffffffu;
}

// Orders pairs by their older collider, then by their newer one; the pair's event order.
uint64_t PairKey(const Collider2D& a, const Collider2D& b) {
  const uint32_t x = AgeRank(a), y = AgeRank(b);
  return x < y ? (uint64_t{x} << 32) | y : (uint64_t{y} << 32) | x;
}

// Drops entry `at` of `p`'s neighbour list (swap-and-pop), keeping the moved entry's twin in step.
void DropNearEntry(ShapeProxy2D& p, uint32_t at) {
  const uint32_t last = static_cast<uint32_t>(p.near.size() - 1);
  if (at != last) {
    p.near[at] = p.near[last];
    const NearLink2D& moved = p.near[at];
    moved.proxy->near[moved.twin].twin = at;
  }
  p.near.pop_back();
}

// Forgets the neighbour pair of entry `at` of `p`'s list on both sides.
void UnlinkNear(ShapeProxy2D& p, uint32_t at) {
  const NearLink2D link = p.near[at];
  DropNearEntry(*link.proxy, link.twin);
  DropNearEntry(p, at);
}

// Whether `self` tests its pair with `other`: a trigger does, and of two triggers the older body, so
// the side depends only on what both bodies are now.
bool TestsPair(const Body2D& self, const Body2D& other) {
  return self.trigger && (!other.trigger || self.ageRank < other.ageRank);
}

void LinkNear(ShapeProxy2D& p, ShapeProxy2D& q) {
  const bool tests = TestsPair(*p.body, *q.body);
  p.near.push_back({&q, static_cast<uint32_t>(q.near.size()), tests});
  q.near.push_back({&p, static_cast<uint32_t>(p.near.size() - 1), !tests});
}

// Gives each of `p`'s pairs its testing side again, after its body's trigger flag may have changed.
void ReassignTests(ShapeProxy2D& p) {
  for (NearLink2D& link : p.near) {
    link.tests = TestsPair(*p.body, *link.proxy->body);
    link.proxy->near[link.twin].tests = !link.tests;
  }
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

// A touching collider pair; `a` is the older collider (made first) and hears its events first.
struct TouchingPair {
  uint64_t key;
  Collider2D* a;  // null once a collider of the pair left the world (the pair ended then)
  Collider2D* b;
};

bool KeyLess(const TouchingPair& x, const TouchingPair& y) {
  return x.key < y.key;
}

}  // namespace

// Colliders only ever overlap (no solid pushes another), so there is no b2World and no solver here:
// each collider's shapes are boxes in a broad phase (loose grids, BroadPhase2D), one per layer in use,
// so a shape looks only at the layers it may touch and a masked query reads only its layers. Every
// shape keeps the list of other bodies' shapes whose fat boxes overlap its own and that may touch it
// (refreshed when its fat box changes), each step confirms the triggers' neighbours with Box2D's exact
// overlap test, and the step's touching pairs are compared with the previous step's to produce the
// enter and exit events.
struct PhysicsWorld2D::Impl {
  std::array<std::unique_ptr<BroadPhase2D>, 32> grids;  // by layer, made when a layer is first used
  uint32_t gridMask = 0;                                // the layers that have one
  std::vector<Collider2D*> colliders;
  // Their bodies, in the same order: the pair pass walks these alone, without touching a collider.
  std::vector<Body2D*> bodies;
  std::vector<TouchingPair> touching;  // sorted by key: the pairs as of the last step
  std::vector<uint64_t> touchingKeys;  // their keys, for the search
  // The pairs by key, made again whenever the list changes: a step asks it once for every overlapping
  // pair, which a binary search made costly.
  KeyIndex touchingIndex;
  std::vector<uint32_t> seen;         // per touching pair: the last step that found it
  std::vector<TouchingPair> began;    // scratch of a step: pairs found that were not touching
  std::vector<TouchingPair> merged;   // scratch of a step: the new touching list
  std::vector<Collider2D*> changing;  // scratch of a step: the colliders of the pairs that begin or end
  uint32_t pairStamp = 0;
  uint32_t mark = 0;                       // of the neighbour list refresh
  std::vector<ShapeProxy2D*> nearScratch;  // scratch of the neighbour list refresh
  std::vector<TriggerEvent> events;
  std::array<uint32_t, 32> matrix;
  uint32_t stamp = 1;
  bool hitTriggers = true;
  bool matrixChanged = false;  // every neighbour list is found again at the next step
  LoopSystemId system = 0;

  Impl() { matrix.fill(~0u); }

  // Query scratch: the colliders found, with their age ranks (the order results are given in).
  std::vector<std::pair<uint32_t, Collider2D*>> found;

  static Body2D* BodyOf(const Collider2D& c) { return static_cast<Body2D*>(c.body_); }
  BroadPhase2D& Grid(int layer) {
    auto& grid = grids[static_cast<size_t>(layer)];
    if (!grid) {
      grid = std::make_unique<BroadPhase2D>();
      gridMask |= 1u << layer;
    }
    return *grid;
  }
  // Calls `walk(grid)` for the broad phase of every layer in `mask` that has one, lowest layer first.
  template <typename Walk>
  void ForEachGrid(uint32_t mask, Walk&& walk) const {
    // A battle has a handful of layers in use among 32: only their bits are visited.
    for (uint32_t layers = mask & gridMask; layers != 0; layers &= layers - 1) {
      walk(*grids[static_cast<size_t>(std::countr_zero(layers))]);
    }
  }
  uint32_t NextStamp() {
    if (++stamp == 0) {
      for (Collider2D* c : colliders) c->queryStamp_ = 0;
      stamp = 1;
    }
    return stamp;
  }
  // Marks `c` as seen by the current query; false when it already was (shapes made of several parts).
  bool FirstSighting(Collider2D& c) {
    if (c.queryStamp_ == stamp) return false;
    c.queryStamp_ = stamp;
    return true;
  }
  void CreateProxies(Body2D& body);
  void RefreshNear(ShapeProxy2D& p);
  void FindNeighbours(Body2D& body) {
    for (ShapeProxy2D& p : body.proxies) {
      RefreshNear(p);
      ReassignTests(p);
    }
    body.nearStale = false;
  }
  // Moves the body's proxies to the broad phase of its current layer.
  void ChangeGrid(Body2D& body);
  uint32_t NextMark() {
    if (++mark == 0) {
      for (Body2D* body : bodies) {
        for (ShapeProxy2D& p : body->proxies) p.mark = 0;
      }
      mark = 1;
    }
    return mark;
  }
  void Consider(const Body2D& self, const ShapeProxy2D& mine, const ShapeProxy2D& theirs);
  void IndexTouching();
  // The index of the touching pair of `key`, or -1.
  int32_t FindTouching(uint64_t key) const {
    return touchingIndex.Find(key, [this](uint32_t k) { return touchingKeys[k]; });
  }
  void DestroyProxies(Body2D& body);
  // Asks the cache for what delivering an event `stage` events from now will read of one side: stage 4
  // its collider, 3 its object, touching list and handler list, 2 its object's component list, 1 its
  // handlers. Each stage reads only what the stage before fetched, and only through a live handle.
  static void PrefetchDelivery(const Ref<Collider2D>& side, int stage);
  void MoveBody(Body2D& body, b2Vec2 position, float angle);
  void FindTouchingPairs();
  void CompareWithLastStep();
  // The pair (a, b) stops being listed as touching (both sides' lists too); false when it was not.
  bool ForgetPair(Collider2D& a, Collider2D& b);
};

void PhysicsWorld2D::RefreshHandlers(Collider2D& self) {
  const GameObject& go = self.gameObject();
  if (self.handlerScanVersion_ == go.componentsVersion()) return;
  self.handlerScanVersion_ = go.componentsVersion();
  self.handlers_.clear();
  self.anyHearsExit_ = false;
  const auto& components = go.components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (auto* handler = dynamic_cast<ITriggerHandler2D*>(c)) {
      const bool hearsExit = handler->HearsTriggerExit();
      self.handlers_.push_back({static_cast<uint32_t>(i), handler, hearsExit});
      self.anyHearsExit_ = self.anyHearsExit_ || hearsExit;
    }
  }
}

// Every component of `self`'s object that handles triggers gets `other`. Handlers may destroy or
// disable anything, so the list is taken first and each entry is checked before its call.
void PhysicsWorld2D::Deliver(Collider2D& self, Collider2D& other, bool enter) {
  GameObject& go = self.gameObject();
  if (go.IsDestroyRequested()) return;
  RefreshHandlers(self);
  if (!enter && !self.anyHearsExit_) return;
  struct Pending {
    Ref<Component> component;
    ITriggerHandler2D* handler = nullptr;
  };
  // An object has a handler or two: they are taken on the stack, not in a list made per event (a
  // battle delivers a thousand events a frame). Handlers may deliver again, so no shared list would do.
  constexpr size_t kOnStack = 4;
  std::array<Pending, kOnStack> onStack;
  std::vector<Pending> spilled;
  if (self.handlers_.size() > kOnStack) spilled.resize(self.handlers_.size());
  const std::span<Pending> slots =
      spilled.empty() ? std::span<Pending>(onStack) : std::span<Pending>(spilled);
  size_t taken = 0;
  const auto& components = go.components();
  for (const Collider2D::TriggerHandlerEntry& e : self.handlers_) {
    if (!enter && !e.hearsExit) continue;
    Component* c = components[e.index].get();
    if (!c->IsDestroyRequested()) slots[taken++] = {Ref<Component>(c), e.handler};
  }
  const Ref<Collider2D> otherRef(other);
  for (const Pending& h : slots.first(taken)) {
    Component* c = h.component.get();
    if (!c || c->IsDestroyRequested() || !otherRef) continue;
    if (c->gameObject().IsDestroyRequested()) return;
    ITriggerHandler2D* handler = h.handler;
    // A handler that throws is reported; the other handlers and pairs of the step still hear.
    if (enter) {
      detail::InvokeCallback("OnTriggerEnter2D", *c, [&] { handler->OnTriggerEnter2D(other); });
    } else {
      detail::InvokeCallback("OnTriggerExit2D", *c, [&] { handler->OnTriggerExit2D(other); });
    }
  }
}

void PhysicsWorld2D::DeliverPair(Collider2D& a, Collider2D& b, bool enter) {
  const Ref<Collider2D> ra(a), rb(b);
  Deliver(a, b, enter);
  if (ra && rb) Deliver(b, a, enter);
}

namespace {

// How many bodies ahead of the step's walk their memory is fetched (twice as far for the body itself,
// which names the rest).
constexpr size_t kFetchAhead = 4;
// The stages of fetching ahead of the event delivery (see Impl::PrefetchDelivery).
constexpr int kDeliveryStages = 4;
// How far into a shape the step's walk reads when it places the shape (up to its fat box); its
// neighbour links, which follow, are read only when the box changes, so they are not fetched ahead.
const size_t kPlacedBytes = [] {
  const ShapeProxy2D shape(nullptr, nullptr, false);
  return static_cast<size_t>(reinterpret_cast<const char*>(&shape.fat + 1) -
                             reinterpret_cast<const char*>(&shape));
}();
void PrefetchBody(const Body2D& body) {
  const char* const start = reinterpret_cast<const char*>(&body);
  PrefetchBytes(start, static_cast<size_t>(reinterpret_cast<const char*>(&body.scale + 1) - start));
  // The first shape, held inside the body at the start of its list (the shape's storage precedes the
  // list's bounds), and the list's bounds.
  PrefetchBytes(&body.proxies, kPlacedBytes);
  const std::vector<ShapeProxy2D, InlineFirst<ShapeProxy2D, 1>>& proxies = body.proxies;
  PrefetchBytes(&proxies, sizeof(proxies));
}
// What the step reads of a body's object (its layer) and transform (its stale bits, world position,
// rotation and scale: the whole of a transform is a few cache lines).
void PrefetchBodyParts(const Body2D& body) {
  body.object->PrefetchLayer();
  PrefetchObject(*body.transform);
  if (!body.proxies.empty()) __builtin_prefetch(body.proxies.data());
}

Vector2 Scale2(const Transform& t) {
  const Vector3 s = t.lossyScale();
  return {s.x, s.y};
}
float AngleRad(const Quaternion& q) {
  // A pure z rotation (the usual 2D case) needs no full Euler conversion; no rotation needs nothing.
  if (q.x == 0.0f && q.y == 0.0f) return q.z == 0.0f ? 0.0f : 2.0f * std::atan2(q.z, q.w);
  return q.eulerAngles().z * Mathf::Deg2Rad;
}
// Exactly the same rotation (Quaternion's own == is a tolerance for game code).
bool SameRotation(const Quaternion& a, const Quaternion& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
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
    delete Impl::BodyOf(*c);
    c->body_ = nullptr;
    c->worldIndex_ = -1;
    c->touching_.clear();
  }
}

PhysicsWorld2D& PhysicsWorld2D::Get() {
  return Engine::Current().GetService<PhysicsWorld2D>();
}

int PhysicsWorld2D::colliderCount() const {
  return static_cast<int>(impl_->colliders.size());
}

namespace {
// The margin a fat box keeps around its shape's bounds.
const b2Vec2 kFatMargin{b2_aabbExtension, b2_aabbExtension};
}  // namespace

void PhysicsWorld2D::Impl::CreateProxies(Body2D& body) {
  body.proxies.clear();
  body.proxies.reserve(body.shapes.circles.size() + body.shapes.polygons.size());
  for (const auto& s : body.shapes.circles) body.proxies.emplace_back(&body, &s, true);
  for (const auto& s : body.shapes.polygons) body.proxies.emplace_back(&body, &s, false);
  body.gridLayer = body.layer;
  BroadPhase2D& grid = Grid(body.gridLayer);
  for (ShapeProxy2D& p : body.proxies) {
    p.Place(body.xf);
    p.fat.lowerBound = p.aabb.lowerBound - kFatMargin;
    p.fat.upperBound = p.aabb.upperBound + kFatMargin;
    grid.Insert(p);
  }
  // A body is usually enabled or rebuilt where it does not stay (a pooled object is enabled where it
  // was left and then put elsewhere): its neighbours are found once, at its next step.
  body.nearStale = true;
}

void PhysicsWorld2D::Impl::ChangeGrid(Body2D& body) {
  BroadPhase2D& from = Grid(body.gridLayer);
  BroadPhase2D& to = Grid(body.layer);
  for (ShapeProxy2D& p : body.proxies) {
    from.Remove(p);
    to.Insert(p);
  }
  body.gridLayer = body.layer;
  body.nearStale = true;
}

void PhysicsWorld2D::Impl::RefreshNear(ShapeProxy2D& p) {
  nearScratch.clear();
  const Body2D& self = *p.body;
  const b2AABB box = p.fat;
  // Only the layers this one may touch are searched (the matrix is symmetric, so both sides of a pair
  // agree on it).
  ForEachGrid(matrix[static_cast<size_t>(self.gridLayer)], [&](const BroadPhase2D& grid) {
    grid.Query(box, [&](const GridEntry2D& e) {
      ShapeProxy2D* other = e.proxy;
      // Two solid colliders never touch, so they are not each other's neighbours.
      if (other->body != &self && (self.trigger || other->body->trigger)) nearScratch.push_back(other);
      return true;
    });
  });
  // Neighbours that are no longer near forget p; new ones learn of it. Walking down keeps the entries
  // still to be visited in place while swap-and-pop fills the gaps from the visited end.
  const uint32_t fresh = NextMark();
  for (ShapeProxy2D* q : nearScratch) q->mark = fresh;
  for (size_t i = p.near.size(); i-- > 0;) {
    if (p.near[i].proxy->mark != fresh) UnlinkNear(p, static_cast<uint32_t>(i));
  }
  const uint32_t old = NextMark();
  for (const NearLink2D& link : p.near) link.proxy->mark = old;
  for (ShapeProxy2D* q : nearScratch) {
    if (q->mark != old) LinkNear(p, *q);
  }
}

void PhysicsWorld2D::Impl::DestroyProxies(Body2D& body) {
  BroadPhase2D& grid = Grid(body.gridLayer);
  for (ShapeProxy2D& p : body.proxies) {
    for (const NearLink2D& link : p.near) DropNearEntry(*link.proxy, link.twin);
    grid.Remove(p);
  }
  body.proxies.clear();
}

// How many steps of its motion a moving shape's fat box is stretched ahead. A longer box changes less
// often (each change searches the shape's neighbours again) but has more neighbours to test at every
// step; with searches that visit only occupied cells, five is the cheapest over the battle frame
// (four about the same; three, six, seven, eight or twelve cost more).
constexpr float kStepsAhead = 5.0f;

void PhysicsWorld2D::Impl::MoveBody(Body2D& body, b2Vec2 position, float angle) {
  // A first move after the enable is a jump, which would stretch the box across the field and make the
  // shape the neighbour of nearly everything until its box next changes.
  const b2Vec2 displacement = body.placed ? b2Vec2_zero : position - body.position;
  body.position = position;
  if (angle != body.angle) {
    body.angle = angle;
    body.xf.q.Set(angle);
  }
  body.xf.p = position;
  // A box that still holds the shape and is larger than it by no more than this step's motion explains
  // is kept. Otherwise the box is made afresh: the shape's bounds with a margin, stretched ahead of the
  // motion, so a steady mover keeps it for several steps and a mover that slows or stops has it shrunk.
  const b2Vec2 ahead = kStepsAhead * displacement;
  const b2Vec2 slack = 5.0f * kFatMargin + b2Abs(ahead);
  BroadPhase2D& grid = Grid(body.gridLayer);
  for (ShapeProxy2D& p : body.proxies) {
    p.Place(body.xf);
    b2AABB allowed;
    allowed.lowerBound = p.aabb.lowerBound - slack;
    allowed.upperBound = p.aabb.upperBound + slack;
    if (p.fat.Contains(p.aabb) && allowed.Contains(p.fat)) continue;
    p.fat.lowerBound = p.aabb.lowerBound - kFatMargin + b2Min(ahead, b2Vec2_zero);
    p.fat.upperBound = p.aabb.upperBound + kFatMargin + b2Max(ahead, b2Vec2_zero);
    grid.Move(p);
    if (!body.nearStale) RefreshNear(p);
  }
}

void PhysicsWorld2D::Add(Collider2D& c) {
  if (c.body_) return;
  const Transform& t = c.transform();
  const Vector3 p = t.position();
  std::unique_ptr<Body2D> body(static_cast<Body2D*>(c.spareBody_));
  c.spareBody_ = nullptr;
  if (body) {
    // Everything but the allocations is made afresh, as for a new body.
    body->shapes.circles.clear();
    body->shapes.polygons.clear();
    body->placed = true;
  } else {
    body = std::make_unique<Body2D>();
  }
  body->collider = &c;
  body->object = &c.gameObject();
  body->transform = &t;
  body->ageRank = AgeRank(c);
  body->layer = c.gameObject().layer() & 31;
  body->trigger = body->triggerSetting = c.isTrigger();
  body->position = {p.x, p.y};
  body->rotation = t.rotation();
  body->angle = body->turnedTo = AngleRad(body->rotation);
  body->xf.Set(body->position, body->angle);
  body->scale = Scale2(t);
  c.BuildShapes(body->shapes, body->scale);
  impl_->CreateProxies(*body);
  c.worldIndex_ = static_cast<int32_t>(impl_->colliders.size());
  impl_->colliders.push_back(&c);
  impl_->bodies.push_back(body.get());
  c.body_ = body.release();
}

bool PhysicsWorld2D::Impl::ForgetPair(Collider2D& a, Collider2D& b) {
  const TouchingPair probe{PairKey(a, b), nullptr, nullptr};
  const auto it = std::lower_bound(touching.begin(), touching.end(), probe, KeyLess);
  Unlink(a.touching_, &b);
  Unlink(b.touching_, &a);
  if (it == touching.end() || it->key != probe.key || !it->a) return false;
  // The entry keeps its place (the keys and stamps beside it stay valid) and goes at the next step.
  it->a = it->b = nullptr;
  return true;
}

void PhysicsWorld2D::Remove(Collider2D& c) {
  Body2D* body = Impl::BodyOf(c);
  if (!body) return;
  // The partners are taken first (one list, made at its size: a bullet's hit disables it every time),
  // since forgetting a pair takes it out of the collider's own list.
  const std::vector<Ref<Collider2D>> partners(c.touching_.begin(), c.touching_.end());
  for (const Ref<Collider2D>& other : partners) impl_->ForgetPair(c, *other.get());
  impl_->DestroyProxies(*body);
  delete static_cast<Body2D*>(c.spareBody_);
  c.spareBody_ = body;
  c.body_ = nullptr;
  const int32_t index = c.worldIndex_;
  impl_->colliders[index] = impl_->colliders.back();
  impl_->colliders[index]->worldIndex_ = index;
  impl_->colliders.pop_back();
  impl_->bodies[index] = impl_->bodies.back();
  impl_->bodies.pop_back();
  c.worldIndex_ = -1;
  // A collider that stops existing while touching ends its contacts now, while both sides are alive.
  const Ref<Collider2D> self(c);
  for (const auto& p : partners) {
    if (p && self) DeliverPair(c, *p.get(), false);
  }
}

void PhysicsWorld2D::Rebuild(Collider2D& c) {
  Body2D* body = Impl::BodyOf(c);
  if (!body) return;
  // The pairs stay touching through the rebuild; the next step tells which of them still do.
  impl_->DestroyProxies(*body);
  body->shapes = ShapeBuilder2D{};
  body->scale = Scale2(c.transform());
  c.BuildShapes(body->shapes, body->scale);
  impl_->CreateProxies(*body);
}

void PhysicsWorld2D::Impl::Consider(const Body2D& self, const ShapeProxy2D& mine,
                                    const ShapeProxy2D& theirs) {
  const Body2D& other = *theirs.body;
  if (!ShapesOverlap(mine, self.xf, theirs, other.xf)) return;
  if (((matrix[self.layer] >> other.layer) & 1u) == 0) return;
  const bool selfFirst = self.ageRank < other.ageRank;
  const uint64_t key = selfFirst ? (uint64_t{self.ageRank} << 32) | other.ageRank
                                 : (uint64_t{other.ageRank} << 32) | self.ageRank;
  const int32_t at = FindTouching(key);
  if (at >= 0 && touching[static_cast<size_t>(at)].a) {
    seen[static_cast<size_t>(at)] = pairStamp;
  } else {
    began.push_back(
        {key, selfFirst ? self.collider : other.collider, selfFirst ? other.collider : self.collider});
  }
}

void PhysicsWorld2D::Impl::FindTouchingPairs() {
  if (++pairStamp == 0) {
    std::fill(seen.begin(), seen.end(), 0u);
    pairStamp = 1;
  }
  began.clear();
  // Only a trigger makes a pair, so only triggers look at their neighbours, each pair from one side.
  for (const Body2D* each : bodies) {
    const Body2D& body = *each;
    if (!body.trigger) continue;
    for (const ShapeProxy2D& mine : body.proxies) {
      for (const NearLink2D& link : mine.near) {
        if (link.tests && !PlainlyApart(mine, *link.proxy)) Consider(body, mine, *link.proxy);
      }
    }
  }
  std::sort(began.begin(), began.end(), KeyLess);
  // Colliders of several shapes may touch through more than one of them.
  began.erase(std::unique(began.begin(), began.end(),
                          [](const TouchingPair& x, const TouchingPair& y) { return x.key == y.key; }),
              began.end());
}

void PhysicsWorld2D::Impl::CompareWithLastStep() {
  bool changed = !began.empty();
  for (size_t i = 0; i < touching.size() && !changed; ++i) changed = !touching[i].a || seen[i] != pairStamp;
  if (!changed) return;
  // Each pair that begins or ends changes both colliders' touching lists and makes a handle to each:
  // reads scattered over the heap that the merge, long between one and the next, would wait on one by
  // one. Short walks ask for them first (the colliders, then the lists they name), so that the waits
  // overlap.
  changing.clear();
  const auto askFor = [this](Collider2D* c) {
    __builtin_prefetch(c);
    __builtin_prefetch(&c->touching_);
    changing.push_back(c);
  };
  for (const TouchingPair& pair : began) {
    askFor(pair.a);
    askFor(pair.b);
  }
  for (size_t k = 0; k < touching.size(); ++k) {
    if (touching[k].a && seen[k] != pairStamp) {
      askFor(touching[k].a);
      askFor(touching[k].b);
    }
  }
  for (const Collider2D* c : changing) __builtin_prefetch(c->touching_.data());
  // Both lists are sorted by key: one merge gives the step's events in key order and the new list.
  merged.clear();
  size_t i = 0, j = 0;
  while (i < touching.size() || j < began.size()) {
    if (i < touching.size() && !touching[i].a) {
      ++i;  // left the world since the last step; its exit was delivered then
    } else if (j == began.size() || (i < touching.size() && touching[i].key < began[j].key)) {
      const TouchingPair& pair = touching[i];
      if (seen[i++] == pairStamp) {
        merged.push_back(pair);
        continue;
      }
      Unlink(pair.a->touching_, pair.b);
      Unlink(pair.b->touching_, pair.a);
      events.push_back({Ref<Collider2D>(pair.a), Ref<Collider2D>(pair.b), false});
    } else {
      const TouchingPair& pair = began[j++];
      pair.a->touching_.push_back(pair.b);
      pair.b->touching_.push_back(pair.a);
      events.push_back({Ref<Collider2D>(pair.a), Ref<Collider2D>(pair.b), true});
      merged.push_back(pair);
    }
  }
  touching.swap(merged);
  touchingKeys.resize(touching.size());
  for (size_t k = 0; k < touching.size(); ++k) touchingKeys[k] = touching[k].key;
  IndexTouching();
  seen.assign(touching.size(), 0u);
}

void PhysicsWorld2D::Impl::IndexTouching() {
  size_t size = 16;
  while (size < touchingKeys.size() * 2) size *= 2;
  touchingIndex.Reset(size);
  for (size_t k = 0; k < touchingKeys.size(); ++k)
    touchingIndex.Insert(touchingKeys[k], static_cast<uint32_t>(k));
}

void PhysicsWorld2D::Impl::PrefetchDelivery(const Ref<Collider2D>& side, int stage) {
  if (stage == kDeliveryStages) {
    // Nothing is read yet: the handle's liveness and the collider's own fields.
    __builtin_prefetch(side.LifeBlockPtr());
    PrefetchBytes(side.RawUnchecked(), sizeof(Collider2D));
    return;
  }
  const Collider2D* c = side.get();
  if (!c) return;
  const GameObject& go = c->gameObject();
  if (stage == 3) {
    PrefetchObject(go);
    __builtin_prefetch(c->touching_.data());
    __builtin_prefetch(c->handlers_.data());
  } else if (stage == 2) {
    __builtin_prefetch(go.components().data());
  } else {
    // The list may be out of date (it is found again at the delivery): only entries it still names.
    const auto components = go.components();
    for (const Collider2D::TriggerHandlerEntry& entry : c->handlers_) {
      if (entry.index < components.size()) __builtin_prefetch(components[entry.index].get());
    }
  }
}

void PhysicsWorld2D::Step(float dt) {
  (void)dt;  // nothing integrates: the transforms are the truth
  Impl& m = *impl_;
  const bool matrixChanged = std::exchange(m.matrixChanged, false);
  // Bodies follow their transforms and their objects' layers and trigger flags; a changed scale
  // rebuilds the shapes. A body whose neighbours may have changed other than by moving finds them
  // again here, after its move; the bodies not visited yet fix their own pairs when visited.
  // The bodies, their objects and transforms are scattered over the heap and each is read once a step:
  // they are fetched ahead (a body some places ahead, then what it points to), so the walk does not
  // wait on each in turn.
  const size_t count = m.bodies.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + 2 * kFetchAhead < count) PrefetchBody(*m.bodies[i + 2 * kFetchAhead]);
    if (i + kFetchAhead < count) PrefetchBodyParts(*m.bodies[i + kFetchAhead]);
    Body2D& body = *m.bodies[i];
    const int layer = body.object->layer() & 31;
    const bool trigger = body.triggerSetting;
    if (trigger != body.trigger || matrixChanged) body.nearStale = true;
    body.trigger = trigger;
    body.layer = layer;
    if (layer != body.gridLayer) m.ChangeGrid(body);
    const Transform& t = *body.transform;
    const Vector3 p = t.position();
    // A body turns far less often than it moves (a bullet keeps its heading): the angle is worked
    // out only when the rotation changed.
    const Quaternion q = t.rotation();
    if (!SameRotation(q, body.rotation)) {
      body.rotation = q;
      body.turnedTo = AngleRad(q);
    }
    const float angle = body.turnedTo;
    const b2Vec2 target{p.x, p.y};
    if (body.position != target || body.angle != angle) m.MoveBody(body, target, angle);
    body.placed = false;
    const Vector2 s = Scale2(t);
    if (std::fabs(s.x - body.scale.x) > 1e-6f || std::fabs(s.y - body.scale.y) > 1e-6f)
      Rebuild(*body.collider);
    if (body.nearStale) m.FindNeighbours(body);
  }
  m.FindTouchingPairs();
  m.CompareWithLastStep();
  std::vector<TriggerEvent> pending;
  pending.swap(m.events);
  // Each event reads both colliders, their objects, the objects' component lists and the handlers, all
  // scattered over the heap and each waiting on the one before: what an event reads is fetched over the
  // events before it, a stage an event.
  const size_t eventCount = pending.size();
  for (size_t i = 0; i < eventCount; ++i) {
    for (int stage = 1; stage <= kDeliveryStages && i + static_cast<size_t>(stage) < eventCount; ++stage) {
      const TriggerEvent& ahead = pending[i + static_cast<size_t>(stage)];
      Impl::PrefetchDelivery(ahead.a, stage);
      Impl::PrefetchDelivery(ahead.b, stage);
    }
    const TriggerEvent& e = pending[i];
    Collider2D* a = e.a.get();
    Collider2D* b = e.b.get();
    if (!a || !b) continue;  // a destroyed object's pending events are dropped
    const bool touching = std::find(a->touching_.begin(), a->touching_.end(), b) != a->touching_.end();
    if (e.enter != touching) continue;  // ended (or re-began) since, by an earlier handler
    DeliverPair(*a, *b, e.enter);
  }
  // The list keeps its storage for the next step (a battle has hundreds of events a step, and a list
  // grown afresh each time cost 16 M instructions over the battle's 600 measured frames).
  pending.clear();
  if (m.events.empty()) m.events.swap(pending);
}

// ---- Physics2D ----

namespace {

PhysicsWorld2D::Impl& World() {
  return PhysicsWorld2D::Get().impl();
}

// The layers whose broad phases a query reads.
uint32_t QueryMask(const ContactFilter2D& filter) {
  return filter.useLayerMask ? filter.layerMask.value : ~0u;
}

// Gives the colliders found to `results` oldest first (by age rank, so the order never depends on
// where the bodies are held), as many as `capacity`: a shorter buffer receives the start of a longer
// one's results.
int GiveOldestFirst(std::vector<std::pair<uint32_t, Collider2D*>>& found, std::span<Ref<Collider2D>> results,
                    size_t capacity) {
  const size_t count = std::min(found.size(), capacity);
  const auto byAge = [](const auto& x, const auto& y) { return x.first < y.first; };
  std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(count), found.end(), byAge);
  for (size_t i = 0; i < count; ++i) results[i] = found[i].second;
  return static_cast<int>(count);
}

// Every collider with a shape whose fat box overlaps `box` and for which `hits(shape)` holds, once,
// into `m.found`; the filter's layers pick the broad phases, each of which holds one layer.
template <typename Hits>
void FindColliders(PhysicsWorld2D::Impl& m, const b2AABB& box, const ContactFilter2D& filter, Hits&& hits) {
  m.NextStamp();
  m.found.clear();
  m.ForEachGrid(QueryMask(filter), [&](const BroadPhase2D& grid) {
    grid.Query(box, [&](const GridEntry2D& e) {
      const ShapeProxy2D& theirs = *e.proxy;
      // The shape test first: a circle's needs only its proxy, so a box that holds no overlap never
      // has its collider read.
      if (!hits(theirs)) return true;
      Collider2D* c = theirs.body->collider;
      if (c->isTrigger() && !filter.useTriggers) return true;
      if (m.FirstSighting(*c)) m.found.emplace_back(theirs.body->ageRank, c);
      return true;
    });
  });
}

// Broad phase over the probe's bounds, then the exact shape test against `probe`.
int OverlapShape(const b2Shape& probe, const b2Transform& xf, const ContactFilter2D& filter,
                 std::span<Ref<Collider2D>> results, bool first) {
  auto& m = World();
  const size_t capacity = first ? 1 : results.size();
  if (capacity == 0) return 0;
  b2AABB box;
  probe.ComputeAABB(&box, xf, 0);
  ShapeProxy2D mine(nullptr, &probe, probe.GetType() == b2Shape::e_circle);
  mine.Place(xf);
  FindColliders(m, box, filter,
                [&](const ShapeProxy2D& theirs) { return ShapesOverlap(mine, xf, theirs, theirs.body->xf); });
  return GiveOldestFirst(m.found, results, capacity);
}

ContactFilter2D MaskFilter(uint32_t layerMask, bool triggers) {
  ContactFilter2D f;
  f.SetLayerMask(LayerMask(layerMask));
  f.useTriggers = triggers;
  return f;
}

// The colliders containing `point`, into `m.found` (unordered).
void FindAtPoint(PhysicsWorld2D::Impl& m, b2Vec2 point, const ContactFilter2D& filter) {
  b2AABB box;
  box.lowerBound = point;
  box.upperBound = point;
  FindColliders(m, box, filter,
                [&](const ShapeProxy2D& theirs) { return theirs.shape->TestPoint(theirs.body->xf, point); });
}

int PointQuery(Vector2 point, const ContactFilter2D& filter, std::span<Ref<Collider2D>> results, bool first) {
  auto& m = World();
  const size_t capacity = first ? 1 : results.size();
  if (capacity == 0) return 0;
  FindAtPoint(m, ToB2(point), filter);
  return GiveOldestFirst(m.found, results, capacity);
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
  b2Transform xf;
  xf.SetIdentity();
  xf.p = ToB2(point);
  return OverlapShape(probe, xf, filter, results, false);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, uint32_t layerMask) {
  Ref<Collider2D> one;
  b2CircleShape probe;
  probe.m_radius = std::max(radius, 0.0f);
  b2Transform xf;
  xf.SetIdentity();
  xf.p = ToB2(point);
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
  auto& m = World();
  const Vector2 dir = direction.normalized();
  distance = std::min(distance, 1e6f);  // keeps the segment inside float range
  struct Hit {
    RaycastHit2D hit;
    bool inside;  // at a tie, a collider holding the origin is hit from inside
    uint32_t ageRank;
  };
  std::vector<Hit> hits;
  // Colliders that contain the origin are hit at once.
  FindAtPoint(m, ToB2(origin), filter);
  for (const auto& [rank, c] : m.found) {
    RaycastHit2D h;
    h.collider = c;
    h.point = origin;
    h.normal = -dir;
    hits.push_back({h, true, rank});
  }
  if (dir.sqrMagnitude() > 0.0f && distance > 0.0f) {
    b2RayCastInput input;
    input.p1 = ToB2(origin);
    input.p2 = ToB2(origin + dir * distance);
    input.maxFraction = 1.0f;
    b2AABB box;
    box.lowerBound = b2Min(input.p1, input.p2);
    box.upperBound = b2Max(input.p1, input.p2);
    m.ForEachGrid(QueryMask(filter), [&](const BroadPhase2D& grid) {
      grid.Query(box, [&](const GridEntry2D& e) {
        const ShapeProxy2D& theirs = *e.proxy;
        Collider2D* c = theirs.body->collider;
        if (c->isTrigger() && !filter.useTriggers) return true;
        b2RayCastOutput out;
        if (!theirs.shape->RayCast(&out, input, theirs.body->xf, 0)) return true;
        RaycastHit2D h;
        h.collider = c;
        h.point = FromB2((1.0f - out.fraction) * input.p1 + out.fraction * input.p2);
        h.normal = FromB2(out.normal);
        h.fraction = out.fraction;
        h.distance = out.fraction * distance;
        hits.push_back({h, false, theirs.body->ageRank});
        return true;
      });
    });
  }
  // Nearest first; at a tie, hits from inside, then the older collider.
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.hit.fraction != b.hit.fraction) return a.hit.fraction < b.hit.fraction;
    if (a.inside != b.inside) return a.inside;
    return a.ageRank < b.ageRank;
  });
  size_t count = 0;
  for (size_t i = 0; i < hits.size() && count < results.size(); ++i) {
    bool seen = false;
    for (size_t k = 0; k < count && !seen; ++k) seen = results[k].collider == hits[i].hit.collider;
    if (!seen) results[count++] = hits[i].hit;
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
  const bool wasIgnored = (m.matrix[layer1] & b2) == 0;
  if (wasIgnored != ignore) m.matrixChanged = true;
  if (ignore) {
    m.matrix[layer1] &= ~b2;
    m.matrix[layer2] &= ~b1;
  } else {
    m.matrix[layer1] |= b2;
    m.matrix[layer2] |= b1;
  }
  // Touching pairs the matrix now separates end at the next step, which also finds every shape's
  // neighbours again.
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
