#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"

namespace engine {

// Particles emitted over time from the object's position, moving in straight lines (plus gravity) and
// fading out over their lifetime; drawn as circles or squares. Emission runs for `duration` seconds
// (again and again when looping); simulationSpeed scales the system's time. Randomness comes from
// the system's own seed, so a run is the same every time.
class ParticleSystem final : public Renderer {
 public:
  enum class StopBehavior { StopEmitting, StopEmittingAndClear };
  enum class Shape { Circle, Square };

  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color;
  };

  ParticleSystem();

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Adds `count` particles at once (also when not playing).
  void Emit(int count);
  // Advances the system by `seconds` of its own time.
  void Simulate(float seconds);

  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return playing_ && !paused_ && emitting_; }
  bool isStopped() const { return !playing_ && !paused_ && particles_.count() == 0; }
  bool IsAlive() const { return playing_ || particles_.count() > 0; }
  int particleCount() const { return static_cast<int>(particles_.count()); }
  // The particle at `index` (0 is the oldest alive), or a default one outside the range.
  Particle GetParticle(int index) const;
  // Seconds into the current cycle.
  float time() const { return time_; }

  // Main settings.
  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;
  float startLifetime = 5.0f;
  float startSpeed = 5.0f;
  float startSize = 1.0f;
  Color startColor = Color::white();
  float simulationSpeed = 1.0f;
  float gravityModifier = 0.0f;  // world units per second squared, downwards
  int maxParticles = 1000;
  // Emission and shape: particles per second, born within `radius` of the object, moving outwards
  // in directions within `arc` degrees around `direction` (the full circle by default).
  float rateOverTime = 10.0f;
  float radius = 0.0f;
  float arc = 360.0f;
  float direction = 90.0f;  // degrees, 0 = +x
  bool useUnscaledTime = false;
  bool fadeOut = true;  // alpha falls to 0 over each particle's life
  Shape shape = Shape::Circle;
  void SetRandomSeed(uint32_t seed) { random_.InitState(seed); }

  Bounds bounds() const override;
  void Draw(Graphics2D& g, const Camera& camera) override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  template <class Fn>
  void ForEach(bool withChildren, Fn&& fn);
  void Spawn();
  // Ages and moves the particles by one step and drops those whose life is over.
  void Advance(float dt);

  // The live particles, one flat array per field, so a step is a few straight loops over floats
  // (no per-particle allocation, no call). Live ones sit at [begin, end) of the arrays, oldest first:
  // the oldest die first, and dropping them only moves `begin`; spawning at the arrays' end slides
  // them back down (or grows the arrays when they are full).
  class Arrays {
   public:
    enum Field { kPx, kPy, kPz, kVx, kVy, kVz, kAge, kLifetime, kSize, kR, kG, kB, kA, kFields };
    size_t count() const { return end_ - begin_; }
    float* field(Field f) { return data_.data() + static_cast<size_t>(f) * capacity_ + begin_; }
    const float* field(Field f) const { return data_.data() + static_cast<size_t>(f) * capacity_ + begin_; }
    void Push(const Particle& p);
    // Slides the live particles to the front, or grows the arrays when more than half full.
    void MakeRoom();
    // Drops the first `n` live particles.
    void DropFront(size_t n) { begin_ += n; }
    // Drops the live particles from `first` on whose age has reached their lifetime, keeping the order.
    void DropDeadFrom(size_t first);
    void Clear() { begin_ = end_ = 0; }

   private:
    std::vector<float> data_;  // kFields rows of capacity_ floats
    size_t capacity_ = 0;
    size_t begin_ = 0, end_ = 0;
  };

  Arrays particles_;
  // The systems Play/Stop/Pause/Clear reach (this one and those below it), gathered into a list
  // kept between calls: effects are played and stopped by the hundred every second of a battle.
  std::vector<ParticleSystem*> family_;
  // The component list's version at which the last walk found this system alone on an object without
  // children (0: not so). A pooled effect is played and stopped with that list unchanged, and skips
  // the walk over its components.
  uint32_t soloVersion_ = 0;
  RandomGenerator random_;
  float time_ = 0.0f;
  float emitDebt_ = 0.0f;
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  bool playedOnAwake_ = false;
};

}  // namespace engine
