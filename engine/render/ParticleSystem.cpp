#include "engine/render/ParticleSystem.h"

#include <math.h>
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics2D.h"

namespace engine {
namespace {
constexpr float kMaxSimulationStep = 0.1f;  // long frames are simulated in pieces

// The cosine and sine of one angle. The C library's sincosf gives the very bits of its cosf and sinf
// (checked over every float) for about the price of one of them.
Vector3 PlaneDirection(float radians) {
#if defined(__GLIBC__)
  float s = 0.0f, c = 0.0f;
  ::sincosf(radians, &s, &c);
  return {c, s, 0.0f};
#else
  return {std::cos(radians), std::sin(radians), 0.0f};
#endif
}
}  // namespace

ParticleSystem::ParticleSystem() : random_(Random::NextSeed()) {}

template <class Fn>
void ParticleSystem::ForEach(bool withChildren, Fn&& fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  const GameObject& object = gameObject();
  if (soloVersion_ == object.componentsVersion() && object.childObjects().empty()) {
    // Still the only system of an object without children, as the last walk found it: the list has not
    // changed since, and the object's first system is this one unless it has been torn down meanwhile.
    if (object.GetComponent<ParticleSystem>() == this) fn(*this);
    return;
  }
  family_.clear();
  object.GetComponentsInChildren(family_, true);
  const bool alone = family_.size() == 1 && family_[0] == this && object.childObjects().empty();
  soloVersion_ = alone ? object.componentsVersion() : 0;
  for (ParticleSystem* ps : family_) fn(*ps);
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (playOnAwake && !playedOnAwake_) {
    playedOnAwake_ = true;
    Play(false);
  }
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) {
    if (!ps.playing_ || !ps.emitting_) ps.time_ = 0.0f;
    ps.playing_ = true;
    ps.paused_ = false;
    ps.emitting_ = true;
  });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  ForEach(withChildren, [behavior](ParticleSystem& ps) {
    ps.playing_ = false;
    ps.paused_ = false;
    ps.emitting_ = false;
    ps.time_ = 0.0f;
    ps.emitDebt_ = 0.0f;
    if (behavior == StopBehavior::StopEmittingAndClear) ps.particles_.Clear();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) {
    if (ps.playing_) ps.paused_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) { ps.particles_.Clear(); });
}

void ParticleSystem::Arrays::MakeRoom() {
  if (count() > capacity_ / 2 || capacity_ == 0) {
    const size_t larger = std::max<size_t>(16, 2 * capacity_);
    std::vector<float> grown(kFields * larger);
    for (size_t f = 0; f < kFields; ++f)
      std::copy_n(field(static_cast<Field>(f)), count(), grown.data() + f * larger);
    data_ = std::move(grown);
    capacity_ = larger;
  } else {
    for (size_t f = 0; f < kFields; ++f) {
      float* row = data_.data() + f * capacity_;
      std::copy(row + begin_, row + end_, row);
    }
  }
  end_ -= begin_;
  begin_ = 0;
}

// Apart from the rare making of room, so that it folds into each spawn.
inline void ParticleSystem::Arrays::Push(const Particle& p) {
  if (end_ == capacity_) MakeRoom();
  const float values[kFields] = {p.position.x, p.position.y, p.position.z, p.velocity.x, p.velocity.y,
                                 p.velocity.z, p.age,        p.lifetime,   p.size,       p.color.r,
                                 p.color.g,    p.color.b,    p.color.a};
  for (size_t f = 0; f < kFields; ++f) data_[f * capacity_ + end_] = values[f];
  ++end_;
}

void ParticleSystem::Arrays::DropDeadFrom(size_t first) {
  const size_t n = count();
  float* age = field(kAge);
  float* lifetime = field(kLifetime);
  const auto alive = [&](size_t i) { return !(age[i] >= lifetime[i]); };
  // Every other field first, while the ages and lifetimes still say which ones live.
  for (size_t f = 0; f < kFields; ++f) {
    if (f == kAge || f == kLifetime) continue;
    float* row = field(static_cast<Field>(f));
    size_t out = first;
    for (size_t i = first; i < n; ++i) {
      if (alive(i)) row[out++] = row[i];
    }
  }
  size_t out = first;
  for (size_t i = first; i < n; ++i) {
    if (!alive(i)) continue;
    age[out] = age[i];
    lifetime[out] = lifetime[i];
    ++out;
  }
  end_ = begin_ + out;
}

ParticleSystem::Particle ParticleSystem::GetParticle(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= particles_.count()) return {};
  const auto at = [&](Arrays::Field f) { return particles_.field(f)[index]; };
  Particle p;
  p.position = {at(Arrays::kPx), at(Arrays::kPy), at(Arrays::kPz)};
  p.velocity = {at(Arrays::kVx), at(Arrays::kVy), at(Arrays::kVz)};
  p.age = at(Arrays::kAge);
  p.lifetime = at(Arrays::kLifetime);
  p.size = at(Arrays::kSize);
  p.color = Color(at(Arrays::kR), at(Arrays::kG), at(Arrays::kB), at(Arrays::kA));
  return p;
}

// Folded into its callers: it runs for every particle born, mostly from the emission loop of Simulate.
[[gnu::always_inline]] inline void ParticleSystem::Spawn() {
  if (static_cast<int>(particles_.count()) >= maxParticles) return;
  Particle p;
  const float angle = (direction + random_.Range(-arc * 0.5f, arc * 0.5f)) * Mathf::Deg2Rad;
  const Vector3 dir = PlaneDirection(angle);
  p.position = transform().position() + dir * (radius > 0.0f ? random_.Range(0.0f, radius) : 0.0f);
  p.velocity = dir * startSpeed;
  p.lifetime = std::max(0.001f, startLifetime);
  p.size = startSize;
  p.color = startColor;
  particles_.Push(p);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

namespace {

// One step of every particle's motion, counting those whose life is over. The fields are rows of one
// buffer that never overlap, so the loop runs over whole vectors of floats. Particles are born moving
// in the plane (no depth speed) and gravity pulls along y, so a step leaves their depth alone.
size_t StepParticles(size_t n, float dt, float fall, float* __restrict px, float* __restrict py,
                     const float* __restrict vx, float* __restrict vy, float* __restrict age,
                     const float* __restrict lifetime) {
  uint32_t dead = 0;  // as wide as a float, so the count runs in the same lanes
  // A system holds a few dozen particles: four at a time without interleaving, so most of them go
  // through the vector loop rather than its scalar tail.
  // (An unoptimised build cannot vectorise: the hint is not worth a warning there.)
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wpass-failed"
#pragma clang loop vectorize_width(4) interleave_count(1)
#endif
  for (size_t i = 0; i < n; ++i) {
    age[i] += dt;
    vy[i] -= fall;
    px[i] += vx[i] * dt;
    py[i] += vy[i] * dt;
    dead += age[i] >= lifetime[i] ? 1 : 0;
  }
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
  return dead;
}

}  // namespace

void ParticleSystem::Advance(float dt) {
  const size_t n = particles_.count();
  if (n == 0) return;
  float* age = particles_.field(Arrays::kAge);
  const float* lifetime = particles_.field(Arrays::kLifetime);
  const size_t dead =
      StepParticles(n, dt, gravityModifier * dt, particles_.field(Arrays::kPx), particles_.field(Arrays::kPy),
                    particles_.field(Arrays::kVx), particles_.field(Arrays::kVy), age, lifetime);
  if (dead == 0) return;
  // Born in order with one lifetime, they die oldest first; a lifetime changed meanwhile can leave
  // dead ones behind live ones, which the compaction takes out in order.
  size_t front = 0;
  while (front < n && age[front] >= lifetime[front]) ++front;
  if (front < dead) {
    size_t first = front;
    while (!(age[first] >= lifetime[first])) ++first;
    particles_.DropDeadFrom(first);
  }
  particles_.DropFront(front);
}

void ParticleSystem::Simulate(float seconds) {
  while (seconds > 0.0f) {
    const float dt = std::min(seconds, kMaxSimulationStep);
    seconds -= dt;
    Advance(dt);
    if (!playing_ || paused_ || !emitting_) continue;
    time_ += dt;
    emitDebt_ += rateOverTime * dt;
    while (emitDebt_ >= 1.0f) {
      Spawn();
      emitDebt_ -= 1.0f;
    }
    if (time_ >= duration) {
      if (loop) {
        time_ = std::fmod(time_, std::max(duration, 0.0001f));
      } else {
        time_ = duration;
        emitting_ = false;
      }
    }
  }
  // A finished one-shot stops playing once its last particle is gone.
  if (playing_ && !emitting_ && !loop && particles_.count() == 0) playing_ = false;
}

void ParticleSystem::Update() {
  if (paused_) return;
  if (!playing_ && particles_.count() == 0) return;
  const float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  Simulate(dt * std::max(0.0f, simulationSpeed));
}

Bounds ParticleSystem::bounds() const {
  const size_t n = particles_.count();
  if (n == 0) return {};
  const float* px = particles_.field(Arrays::kPx);
  const float* py = particles_.field(Arrays::kPy);
  const float* pz = particles_.field(Arrays::kPz);
  const float* sizes = particles_.field(Arrays::kSize);
  Bounds b(Vector3{px[0], py[0], pz[0]}, {});
  float size = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    b.Encapsulate({px[i], py[i], pz[i]});
    size = std::max(size, sizes[i]);
  }
  b.Expand(size);
  return b;
}

void ParticleSystem::Draw(Graphics2D& g, const Camera& camera) {
  const float ppu = 1.0f / camera.worldUnitsPerPixel();
  const Color tint = sharedMaterial()->color();
  const BlendMode blend =
      sharedMaterial()->shader() == "Sprites/Additive" ? BlendMode::Additive : BlendMode::Alpha;
  for (int i = 0; i < particleCount(); ++i) {
    const Particle p = GetParticle(i);
    Color c = p.color * tint;
    if (fadeOut) c.a *= 1.0f - Mathf::Clamp01(p.age / p.lifetime);
    const Vector2 at = camera.WorldToDevicePoint(p.position);
    const float half = p.size * 0.5f * ppu;
    if (shape == Shape::Square) {
      const Vector2 quad[4] = {{at.x - half, at.y - half},
                               {at.x + half, at.y - half},
                               {at.x + half, at.y + half},
                               {at.x - half, at.y + half}};
      g.FillPolygon(quad, 4, c, blend);
    } else {
      g.FillCircle(at, half, c, 0, blend);
    }
  }
}

}  // namespace engine
