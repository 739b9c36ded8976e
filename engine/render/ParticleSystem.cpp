#include "engine/render/ParticleSystem.h"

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
}

ParticleSystem::ParticleSystem() : random_(Random::NextSeed()) {}

template <class Fn>
void ParticleSystem::ForEach(bool withChildren, Fn&& fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true)) fn(*ps);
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
    if (behavior == StopBehavior::StopEmittingAndClear) ps.particles_.clear();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) {
    if (ps.playing_) ps.paused_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::Spawn() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Particle p;
  const float angle = (direction + random_.Range(-arc * 0.5f, arc * 0.5f)) * Mathf::Deg2Rad;
  const Vector3 dir{std::cos(angle), std::sin(angle), 0.0f};
  p.position = transform().position() + dir * (radius > 0.0f ? random_.Range(0.0f, radius) : 0.0f);
  p.velocity = dir * startSpeed;
  p.lifetime = std::max(0.001f, startLifetime);
  p.size = startSize;
  p.color = startColor;
  particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Simulate(float seconds) {
  while (seconds > 0.0f) {
    const float dt = std::min(seconds, kMaxSimulationStep);
    seconds -= dt;
    for (auto& p : particles_) {
      p.age += dt;
      p.velocity.y -= gravityModifier * dt;
      p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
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
  if (playing_ && !emitting_ && !loop && particles_.empty()) playing_ = false;
}

void ParticleSystem::Update() {
  if (paused_) return;
  if (!playing_ && particles_.empty()) return;
  const float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  Simulate(dt * std::max(0.0f, simulationSpeed));
}

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return {};
  Bounds b(particles_.front().position, {});
  float size = 0.0f;
  for (const auto& p : particles_) {
    b.Encapsulate(p.position);
    size = std::max(size, p.size);
  }
  b.Expand(size);
  return b;
}

void ParticleSystem::Draw(Graphics2D& g, const Camera& camera) {
  const float ppu = 1.0f / camera.worldUnitsPerPixel();
  const Color tint = sharedMaterial()->color();
  const BlendMode blend =
      sharedMaterial()->shader() == "Sprites/Additive" ? BlendMode::Additive : BlendMode::Alpha;
  for (const auto& p : particles_) {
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
