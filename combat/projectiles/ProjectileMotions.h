#pragma once
#include <cstddef>
#include <vector>

#include "combat/projectiles/BaseProjectile.h"

// The five ways a projectile flies. Each flight starts the Continuous casts, moves one step per
// frame in scaled time until it is over or cancelled, then ends (EndShoot). Speeds are the row's
// `speed` in world units per second.

// Straight along the aim, past the target point, until it is `dist` from where it started. The
// flight is the commonest in a battle (a squad keeps thousands in the air), so after its first step it
// is no task of its own: one list per engine moves every straight flight once a frame, right after the
// task pass, in the order the flights began, and ends each (EndShoot) once out of range. A flight whose
// token is cancelled simply leaves the list.
class DirectFlights;
class DirectProjectile : public BaseProjectile {
 public:
  ~DirectProjectile() override;

  // What a straight flight reads on every frame. It is fixed from the shot to the end: a new shot, a
  // chain, a new Initialize and the return to the pool all cancel the flight before they change any of
  // it. The list keeps a copy beside each flight, so that a frame's step reads the projectile's
  // transform and nothing else of it.
  struct Course {
    engine::Transform* transform = nullptr;
    engine::Vector2 origin;
    float dist = 0.0f;
    engine::Vector2 heading;
    float speed = 0.0f;
    // One frame's step along the heading while the flight is in range; false once it is out of range.
    bool Step(float deltaTime) const;
  };
  // Ends a flight that went out of range (its token not cancelled).
  void EndFlight(const engine::CancellationToken& token) { EndShoot(token).Forget(); }

 protected:
  engine::Task<> ShootAsync(engine::CancellationToken token) override;

 private:
  friend class DirectFlights;
  // Where the list keeps this projectile's flight. A cancelled token (a new shot, the return to the
  // pool, the component's teardown) lets the flight go from here as it is cancelled, and so does the
  // projectile's destruction, so the list's pass reads neither the token nor the handle on every frame.
  class FlightSlot final : public engine::CancellationHook {
   public:
    DirectFlights* list = nullptr;  // null while no flight of this projectile is listed
    size_t index = 0;
    bool joined = false;  // among the flights begun during a pass, which join the list after it
    // Lets the listed flight go, if any.
    void Release();
    // Forgets the listed flight without touching the list (it is ending it, or going away).
    void Forget() {
      Unregister();
      list = nullptr;
    }

   private:
    void OnCancellationRequested() override { Release(); }
  };
  FlightSlot _flightSlot;
};

// Straight, re-aimed every frame at its live target (smoothly when the row's angle is above 0);
// a chain projectile whose target died homes on the next one.
class GuideProjectile : public BaseProjectile {
 protected:
  engine::Task<> ShootAsync(engine::CancellationToken token) override;
};

// One quadratic arc towards world up, landing at the target point pulled in to the range; the
// trigger is on for the landing frame only. Chained hops go on shorter and faster.
class ArcProjectile : public BaseProjectile {
 public:
  void Initialize(const std::string& key, ActorViewModelPtr owner, WeaponPtr weapon,
                  const SkillStatBits& skillStatDic, const StatDataMap<ProjectileStatType>& statDic,
                  float value) override;
  float Speed() const { return _speed; }

  // The length of the arc as the sum of its chords between `segments` + 1 evenly spaced points.
  static float GetBezierLength(engine::Vector2 start, engine::Vector2 control, engine::Vector2 end,
                               int segments);

 protected:
  engine::Task<> ShootAsync(engine::CancellationToken token) override;
  engine::Vector2 GetChainPos() override;
  engine::Task<> ArcMove(engine::Vector2 origin, engine::Vector2 destination, float height,
                         engine::CancellationToken token);

  float _speed = 0.0f;
};

// A row of arcs of shrinking height along the aim, landing at the row's `shootValues` fractions and
// at the end point; every landing opens the trigger for two frames and plays the end effect.
class BounceProjectile : public ArcProjectile {
 public:
  void Initialize(const std::string& key, ActorViewModelPtr owner, WeaponPtr weapon,
                  const SkillStatBits& skillStatDic, const StatDataMap<ProjectileStatType>& statDic,
                  float value) override;
  const std::vector<engine::Vector2>& Points() const { return _points; }
  int HopIndex() const { return _idx; }

 protected:
  engine::Task<> ShootAsync(engine::CancellationToken token) override;

 private:
  void SetPoint();

  std::vector<engine::Vector2> _points;
  int _idx = 0;
};

// One Bezier curve through randomly scattered control points, ending on the target point; it never
// opens its trigger, so it acts only through its End and Continuous casts.
class WobblingProjectile : public BaseProjectile {
 public:
  const std::vector<engine::Vector2>& RandomPoints() const { return _randomPoints; }
  float WobblingDist() const { return _wobblingDist; }
  engine::Vector2 GetPathPosition(float t) const;

 protected:
  engine::Task<> ShootAsync(engine::CancellationToken token) override;

 private:
  void SetRandomPoint();
  void SetDistance();

  std::vector<engine::Vector2> _randomPoints;
  // The curve's binomial weights, one per point, worked out with the points.
  std::vector<float> _coefficients;
  float _wobblingDist = 0.0f;
};
