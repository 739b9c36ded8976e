#include "combat/projectiles/ProjectileMotions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "actors/IActorViewModel.h"
#include "app/Util.h"
#include "engine/core/Engine.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/task/TaskScheduler.h"
#include "engine/task/Tasks.h"
#include "framework/Util.h"
#include "tables/TableProjectileData.h"

namespace {

bool IsLiveTarget(const ActorViewModelPtr& actor) {
  return actor && actor->State() != ActorState::Dead;
}

float Clamp01(float v) {
  return std::min(1.0f, std::max(0.0f, v));
}

engine::Vector2 Normalized(engine::Vector2 v) {
  const float length = v.magnitude();
  return length > 0.00001f ? v / length : engine::Vector2();
}

// The end point pulled in to the range along the aim.
engine::Vector2 PullIn(engine::Vector2 origin, engine::Vector2 end, float dist) {
  if ((end - origin).magnitude() > dist) return origin + Normalized(end - origin) * dist;
  return end;
}

}  // namespace

// The straight flights in the air, moved once a frame right after the task pass, where each flight's
// own task used to wake: in the order they began, each first a frame after its start. One per engine.
// A flight is listed only while its projectile lives and its token stands: each projectile's slot
// lets its flight go when the token is cancelled or the projectile destroyed.
class DirectFlights final : public engine::EngineService {
 public:
  static constexpr int kLoopOrder = engine::TaskScheduler::kLoopOrder + 1;

  DirectFlights() {
    _system =
        engine::Engine::Current().Loop().AddSystem(engine::LoopPhase::Update, kLoopOrder, [this] { Run(); });
  }
  ~DirectFlights() override {
    for (std::vector<Flight>* list : {&_flights, &_joined}) {
      for (Flight& flight : *list) {
        if (DirectProjectile* projectile = flight.projectile.get()) projectile->_flightSlot.Forget();
      }
    }
    if (engine::Engine::HasCurrent()) engine::Engine::Current().Loop().RemoveSystem(_system);
  }
  static DirectFlights& Get() { return engine::Engine::Current().GetService<DirectFlights>(); }

  void Add(DirectProjectile& projectile, engine::CancellationToken token,
           const DirectProjectile::Course& course) {
    DirectProjectile::FlightSlot& slot = projectile._flightSlot;
    slot.Release();  // one flight per projectile: a new shot cancels the last one before it starts
    // Flights begun during a pass (a chained end shoots again) join after the ones kept.
    std::vector<Flight>& list = _passing ? _joined : _flights;
    list.push_back({engine::Ref<DirectProjectile>(projectile), std::move(token), course,
                    engine::Time::frameCount(), false});
    slot.list = this;
    slot.index = list.size() - 1;
    slot.joined = _passing;
    slot.Register(list.back().token);  // a token cancelled already lets the flight go at once
  }

  // A projectile's slot letting its flight go.
  void Release(size_t index, bool joined) {
    (joined ? _joined : _flights)[index] = Flight{};
    if (!joined) ++_ended;
  }

 private:
  struct Flight {
    engine::Ref<DirectProjectile> projectile;
    engine::CancellationToken token;
    DirectProjectile::Course course;
    int64_t started = 0;  // the frame of the first step, taken where the flight began
    bool ended = true;    // let go, waiting for the list to close ranks
  };

  static void Place(Flight& flight, size_t index) {
    if (DirectProjectile* projectile = flight.projectile.get()) {
      projectile->_flightSlot.index = index;
      projectile->_flightSlot.joined = false;
    }
  }

  // A flight that ends is let go where it lies and skipped from then on; the list closes ranks only
  // once half of it is ended, since moving every later flight up on each frame where one ends cost
  // more than the moves themselves. The flights in the air keep their order either way.
  void Run() {
    const int64_t frame = engine::Time::frameCount();
    const float deltaTime = engine::Time::deltaTime();
    _passing = true;
    for (Flight& flight : _flights) {
      if (flight.ended || flight.started >= frame) continue;
      // Listed, so the projectile lives and the token stands: only the course is read.
      if (flight.course.Step(deltaTime)) continue;
      if (DirectProjectile* projectile = flight.projectile.get()) {
        projectile->_flightSlot.Forget();  // ended here, and cancelled by its end
        projectile->EndFlight(flight.token);
      }
      flight = Flight{};
      ++_ended;
    }
    _passing = false;
    if (_ended * 2 > _flights.size()) {
      size_t kept = 0;
      for (size_t i = 0; i < _flights.size(); ++i) {
        if (_flights[i].ended) continue;
        if (kept != i) {
          _flights[kept] = std::move(_flights[i]);
          Place(_flights[kept], kept);
        }
        ++kept;
      }
      _flights.resize(kept);
      _ended = 0;
    }
    for (Flight& flight : _joined) {
      if (flight.ended) continue;
      _flights.push_back(std::move(flight));
      Place(_flights.back(), _flights.size() - 1);
    }
    _joined.clear();
  }

  engine::LoopSystemId _system = 0;
  std::vector<Flight> _flights, _joined;
  size_t _ended = 0;
  bool _passing = false;
};

void DirectProjectile::FlightSlot::Release() {
  Unregister();
  if (DirectFlights* const listed = std::exchange(list, nullptr)) listed->Release(index, joined);
}

DirectProjectile::~DirectProjectile() {
  _flightSlot.Release();
}

bool DirectProjectile::Course::Step(float deltaTime) const {
  const engine::Vector3 p = transform->position();
  if ((engine::Vector2(p.x, p.y) - origin).sqrMagnitude() >= dist * dist) return false;
  const engine::Vector2 step = heading * (speed * deltaTime);
  transform->Translate(engine::Vector3(step.x, step.y, 0.0f));
  return true;
}

engine::Task<> DirectProjectile::ShootAsync(engine::CancellationToken token) {
  Course course{&transform(), _origin, _dist, Normalized(_targetPos - _origin), 0.0f};
  // Turned before the trigger is switched on: the body then starts at the flight's heading, and the
  // next physics step finds the rotation it already has instead of working the angle out again.
  Face(course.heading);
  EnableCollider(true);
  StartContinuous(token);
  course.speed = _projectileData->speed();
  // Without a direction the flight would stand still for ever: it ends at once.
  const bool hasDirection = course.heading.x != 0.0f || course.heading.y != 0.0f;
  if (hasDirection && !token.IsCancellationRequested() && course.Step(engine::Time::deltaTime())) {
    DirectFlights::Get().Add(*this, token, course);
    co_return;
  }
  co_await EndShoot(token);
}

engine::Task<> GuideProjectile::ShootAsync(engine::CancellationToken token) {
  EnableCollider(true);
  StartContinuous(token);
  const float speed = _projectileData->speed();
  const bool smooth = _projectileData->angle() > 0.0f;
  engine::Vector2 d = Normalized(_targetPos - Position2D());
  float travelled = 0.0f;
  float timer = 0.0f;
  while (!token.IsCancellationRequested() && travelled < _dist) {
    if (!IsLiveTarget(_target) && _projectileData->colType() == ColType::Chain) _target = GetChainTarget();
    if (IsLiveTarget(_target)) {
      const engine::Vector2 aim = _target->Position();
      if (smooth) {
        const engine::Vector2 current = Normalized(d);
        const engine::Vector2 wanted = Normalized(aim - Position2D());
        // The turning share grows with the cube of the timer: a slow start, then a firm turn.
        const float k = Clamp01(timer * timer * timer * 4.0f * engine::Time::deltaTime());
        d = Normalized(current + (wanted - current) * k);
      } else {
        d = Normalized(aim - Position2D());
      }
      Face(d);
    }
    const float stepLength = speed * engine::Time::deltaTime();
    travelled += stepLength;
    const engine::Vector2 step = d * stepLength;
    transform().Translate(engine::Vector3(step.x, step.y, 0.0f));
    if (!co_await engine::NextFrame(token).SuppressCancellationThrow()) break;
    timer += engine::Time::deltaTime() * speed * 0.5f;
  }
  co_await EndShoot(token);
}

void ArcProjectile::Initialize(const std::string& key, ActorViewModelPtr owner, WeaponPtr weapon,
                               const SkillStatBits& skillStatDic,
                               const StatDataMap<ProjectileStatType>& statDic, float value) {
  BaseProjectile::Initialize(key, std::move(owner), std::move(weapon), skillStatDic, statDic, value);
  _speed = _projectileData != nullptr ? _projectileData->speed() : 0.0f;
}

float ArcProjectile::GetBezierLength(engine::Vector2 start, engine::Vector2 control, engine::Vector2 end,
                                     int segments) {
  float length = 0.0f;
  engine::Vector2 previous = start;
  for (int i = 1; i <= segments; ++i) {
    const engine::Vector2 point =
        Util::GetBezier(start, control, end, static_cast<float>(i) / static_cast<float>(segments));
    length += (point - previous).magnitude();
    previous = point;
  }
  return length;
}

engine::Task<> ArcProjectile::ShootAsync(engine::CancellationToken token) {
  EnableCollider(false);
  StartContinuous(token);
  const float c = std::pow(0.6f, static_cast<float>(_colCnt));
  const engine::Vector2 end = PullIn(_origin, _targetPos, _dist);
  co_await ArcMove(_origin, end, std::max(c, 0.1f) * _projectileData->height(), token);
  co_await EndShoot(token);
}

engine::Task<> ArcProjectile::ArcMove(engine::Vector2 origin, engine::Vector2 destination, float height,
                                      engine::CancellationToken token) {
  const engine::Vector2 control = (origin + destination) * 0.5f + engine::Vector2(0.0f, height);
  const float total = GetBezierLength(origin, control, destination, 20);
  float travelled = 0.0f;
  while (!token.IsCancellationRequested() && travelled < total) {
    const engine::Vector2 p = Util::GetBezier(origin, control, destination, travelled / total);
    Face(p - Position2D());
    PlaceAt(p);
    travelled += _speed * engine::Time::deltaTime();
    if (!co_await engine::NextFrame(token).SuppressCancellationThrow()) co_return;
  }
  if (token.IsCancellationRequested()) co_return;
  PlaceAt(destination);
  EnableCollider(true);
  co_await engine::NextFrame(token).SuppressCancellationThrow();
}

engine::Vector2 ArcProjectile::GetChainPos() {
  const float c = std::pow(0.6f, static_cast<float>(_colCnt));
  const engine::Vector2 next = Position2D() + Normalized(_dir) * (_dist * c);
  _speed *= 1.0f / c;
  return next;
}

void BounceProjectile::Initialize(const std::string& key, ActorViewModelPtr owner, WeaponPtr weapon,
                                  const SkillStatBits& skillStatDic,
                                  const StatDataMap<ProjectileStatType>& statDic, float value) {
  ArcProjectile::Initialize(key, std::move(owner), std::move(weapon), skillStatDic, statDic, value);
  _idx = 0;
}

void BounceProjectile::SetPoint() {
  const engine::Vector2 end = PullIn(_origin, _targetPos, _dist);
  _points.clear();
  _points.push_back(_origin);
  for (const float fraction : _projectileData->shootValues()) {
    _points.push_back(_origin + (end - _origin) * Clamp01(fraction));
  }
  _points.push_back(end);
}

engine::Task<> BounceProjectile::ShootAsync(engine::CancellationToken token) {
  EnableCollider(false);
  SetPoint();
  StartContinuous(token);
  // Every flight hops from its own start: a chained flight does not go on from the hop index of
  // the flight it replaced (which re-chained without end once the hops were used up).
  _idx = 0;
  const std::vector<engine::Vector2> points = _points;
  const int last = static_cast<int>(points.size()) - 1;
  for (int idx = 0; idx < last && !token.IsCancellationRequested(); ++idx) {
    EnableCollider(false);
    const float x = std::pow(0.6f, static_cast<float>(idx));
    _speed *= 1.0f / x;
    co_await ArcMove(points[static_cast<size_t>(idx)], points[static_cast<size_t>(idx) + 1],
                     x * _projectileData->height(), token);
    if (token.IsCancellationRequested()) break;
    if (idx < last - 1) EndEffect();
    if (!co_await engine::NextFrame(token).SuppressCancellationThrow()) break;
    _idx = idx + 1;
  }
  co_await EndShoot(token);
}

engine::Vector2 WobblingProjectile::GetPathPosition(float t) const {
  const int n = static_cast<int>(_randomPoints.size()) - 1;
  engine::Vector2 p;
  for (int i = 0; i <= n; ++i) {
    // A power of 0 is exactly 1 (for any base), so the two end terms skip that call; a flight asks for
    // a hundred points before it starts and two a frame after.
    const float towardsStart = i == n ? 1.0f : std::pow(1.0f - t, static_cast<float>(n - i));
    const float towardsEnd = i == 0 ? 1.0f : std::pow(t, static_cast<float>(i));
    const float weight = _coefficients[static_cast<size_t>(i)] * towardsStart * towardsEnd;
    p += _randomPoints[static_cast<size_t>(i)] * weight;
  }
  return p;
}

void WobblingProjectile::SetRandomPoint() {
  _randomPoints.clear();
  _randomPoints.push_back(_origin);
  const int count = Tamborel::Util::ToIntRound(ShootValue(0));
  const float height = _projectileData->height();
  for (int i = 0; i < count; ++i) {
    const float f = Clamp01(engine::Random::Range(ShootValue(1), ShootValue(2)));
    const engine::Vector2 u = engine::Random::insideUnitCircle();
    _randomPoints.push_back(_origin + (_targetPos - _origin) * f + u * height);
  }
  _randomPoints.push_back(_targetPos);
  const int n = static_cast<int>(_randomPoints.size()) - 1;
  _coefficients.clear();
  for (int i = 0; i <= n; ++i) _coefficients.push_back(Util::BinomialCoefficient(n, i));
}

void WobblingProjectile::SetDistance() {
  _wobblingDist = 0.0f;
  // Each sample's end is the next one's start (the same sum of the same floats), so every point of
  // the curve is worked out once.
  engine::Vector2 start = GetPathPosition(0.0f);
  for (float a = 0.0f; a <= 1.0f; a += 0.01f) {
    const engine::Vector2 end = GetPathPosition(a + 0.01f);
    _wobblingDist += (end - start).magnitude();
    start = end;
  }
}

engine::Task<> WobblingProjectile::ShootAsync(engine::CancellationToken token) {
  StartContinuous(token);
  SetRandomPoint();
  SetDistance();
  const float speed = _projectileData->speed();
  float travelled = 0.0f;
  float t = 0.0f;
  while (!token.IsCancellationRequested() && travelled < _wobblingDist) {
    const engine::Vector2 p = GetPathPosition(t);
    Face(GetPathPosition(t + 0.01f) - p);
    PlaceAt(p);
    const float stepLength = speed * engine::Time::deltaTime();
    travelled += stepLength;
    t += stepLength / _wobblingDist;
    if (!co_await engine::NextFrame(token).SuppressCancellationThrow()) break;
  }
  // A cancelled flight (a chain, the return to the pool) stops where it is: jumping to the target
  // point would move a projectile that already belongs to its next flight or to the pool.
  if (!token.IsCancellationRequested()) PlaceAt(_targetPos);
  co_await EndShoot(token);
}
