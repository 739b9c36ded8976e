#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Physics2D.h"

namespace engine {
class Button;
class Collider2D;
class SkeletonComponent;
class SkeletonData;
class Tilemap;
class TilemapCollider2D;
class TrackEntry;
}  // namespace engine

class IActorViewModel;
enum class SelectType : int32_t;

// The game's own utilities (distinct from the framework's Tamborel::Util).
class Util {
 public:
  // A delay in seconds as the whole milliseconds that the asynchronous waits take: delay × 1000,
  // truncated toward zero. NaN gives 0; values beyond the 32-bit range give its nearest end (a plain
  // conversion would be undefined behaviour).
  static int32_t GetDelay(float delay);
  // The energy a planet's start costs: the fifth number of "ENERGY_DATA"; 0 without it.
  static int32_t PlayEnergyCost();

  // --- random distributions (randomValue is a draw the caller made in [0, 1]) ----------------------
  static int32_t GetSmoothWeightedRandom(double randomValue, int32_t min, int32_t max, double exponent);
  // Most results fall in the lower half: 45% in the first quarter of the range, 45% in the second,
  // 7.5% in the next 15%, 2% in the next 10% and 0.5% in the last quarter.
  static int32_t GetCustomWeightedRandom(double randomValue, int32_t min, int32_t max);

  // --- geometry (angles in degrees unless named otherwise) ------------------------------------------
  static engine::Vector2 AngleToDir(float angle);
  static engine::Vector2 GetBezier(engine::Vector2 startPos, engine::Vector2 curvePos,
                                   engine::Vector2 arrivePos, float time);
  static float BinomialCoefficient(int32_t n, int32_t k);
  // An offset (not a point) of a random length up to originRadius - targetRadius.
  static engine::Vector2 GetRandomPos(float originRadius, float targetRadius);
  static engine::Vector2 GetRandomPointOnCircle(engine::Vector3 center, float radius);
  static engine::Vector2 GetDistributedPointsOnCircle(engine::Vector3 center, float radius, int32_t count,
                                                      int32_t index);
  static std::vector<engine::Vector2> GetDistributedPointsOnCircle(engine::Vector3 center, float radius,
                                                                   int32_t count);
  // How many spots of `radius` fit around a circle of `dist`: the full turn over the spacing angle,
  // both in radians. 0 when no spot fits (dist or radius 0, or a count past the 32-bit range).
  static int32_t GetNumberOfPoints(float dist, float radius);

  // --- colours and widgets ---------------------------------------------------------------------------
  // "RRGGBB" or "RRGGBBAA", "#" allowed, any case; white for an empty text. A text that is not
  // hexadecimal gives magenta with a warning.
  static engine::Color ToHexColor(std::string_view str);
  static std::string ApplyColor(std::string_view source, engine::Color color);
  static engine::Color SetAlpha(engine::Color color, float alpha);
  static void SetBtnAction(engine::Button* btn, std::function<void()> action);

  // --- positions --------------------------------------------------------------------------------------
  static bool IsPositionOnTilemap(const engine::Tilemap* tilemap, engine::Vector2 worldPos);
  static engine::Vector2 GetNearestPoint(const engine::TilemapCollider2D* tilemap, engine::Vector2 worldPos);
  static engine::Vector2 GetNearNavmeshPos(engine::Vector2 pos, float randRate);
  static engine::Vector2 GetNearNavmeshPos(engine::Vector3 pos, float randRate);
  // Whether a circle at targetPos touches nothing but the asker (at myPos) and the object at targetPos.
  // Not re-entrant: it fills one shared buffer.
  // The layer of the unit manager's active area, named on first use (the first free layer from 8);
  // -1 when every layer is taken. The area is a trigger over the field, not a body in the way.
  static int ActiveAreaLayer();
  static bool IsAvailablePosition(engine::Vector2 myPos, engine::Vector2 targetPos, float radius);
  // The free spot on the circle of `dist` around targetPos nearest to myPos; (0, 0) when none is free.
  static engine::Vector2 FindClosestAvailablePosition(engine::Vector2 myPos, engine::Vector2 targetPos,
                                                      float dist, float radius);
  // Where HasAvailablePosition begins probing: the spot on the ring beyond the target from the asker,
  // or the one on the asker's side. Only how soon a free spot is met depends on it, not the answer.
  enum class RingStart { FarSide, NearSide };
  // Whether FindClosestAvailablePosition would find a spot, asked without the nearest-spot search: it
  // stops at the first free spot (a free spot exactly at (0, 0), the "none" answer, does not count).
  static bool HasAvailablePosition(engine::Vector2 myPos, engine::Vector2 targetPos, float dist, float radius,
                                   RingStart start = RingStart::FarSide);
  static const engine::ContactFilter2D CircleCastFilter;

  // --- skeletal animation ----------------------------------------------------------------------------
  static std::shared_ptr<engine::TrackEntry> PlayAnimation(engine::SkeletonComponent* skeletonAnimation,
                                                           std::string_view animationName, bool loop,
                                                           int32_t index);
  static std::shared_ptr<engine::TrackEntry> AddAnimation(engine::SkeletonComponent* skeletonAnimation,
                                                          std::string_view animationName, bool loop,
                                                          int32_t index);
  static float GetDuration(const engine::SkeletonData* skeletonData, std::string_view animationName);
  static float GetDuration(const engine::SkeletonData* skeletonData, std::string_view animationName,
                           std::string_view eventName);

  // --- combat ---------------------------------------------------------------------------------------
  // The point on the edge of a body of `radius` at pos towards target; pos itself when the two
  // points are no more than 1e-5 apart.
  static engine::Vector2 GetTangentPos(engine::Vector2 pos, engine::Vector2 target, float radius);
  // The side test of a candidate for an owner with `checkType` as the TargetType bits.
  static bool CheckTarget(const std::shared_ptr<IActorViewModel>& owner,
                          const std::shared_ptr<IActorViewModel>& target, SelectType selectType,
                          int checkType);

 private:
  static int32_t WalkAbleMask();
  static std::array<engine::Ref<engine::Collider2D>, 10> _positionResult;
};

// Two cubic easing curves.
class EaseUtil {
 public:
  static float EaseInCubic(float t) { return t * t * t; }
  static float EaseOutCubic(float t) { return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t); }
};
