#include "app/Util.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/render/Tilemap.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/Util.h"
#include "tables/TableDefineData.h"
#include "tables/generated/TableAccess_TableDefine.h"

int32_t Util::PlayEnergyCost() {
  const auto* energyData = Tamborel::Table::TableAccess::GetTableDefineData("ENERGY_DATA");
  return energyData && energyData->val().size() > 4 ? Tamborel::Util::ToIntRound(energyData->val()[4]) : 0;
}

int32_t Util::GetDelay(float delay) {
  const float ms = delay * 1000.0f;
  if (std::isnan(ms)) return 0;
  // 2^31 is exactly representable as a float; every float below it truncates into range.
  constexpr float kLimit = 2147483648.0f;
  if (ms >= kLimit) return std::numeric_limits<int32_t>::max();
  if (ms <= -kLimit) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(ms);
}

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;

// The angle of v from the +x axis in [0, 2pi], within about 1e-5 of the exact one: a polynomial on the
// first octant, mirrored into the others. For where a ring search starts, whose answer does not
// depend on the start, this is close enough, and far cheaper than the library's exact angle.
float ApproximateAngle(engine::Vector2 v) {
  const float ax = std::fabs(v.x);
  const float ay = std::fabs(v.y);
  const float hi = std::max(ax, ay);
  if (hi == 0.0f) return 0.0f;
  const float t = std::min(ax, ay) / hi;
  const float s = t * t;
  float angle = ((-0.0464964749f * s + 0.15931422f) * s - 0.327622764f) * s * t + t;
  if (ay > ax) angle = kHalfPi - angle;
  if (v.x < 0.0f) angle = kPi - angle;
  if (v.y < 0.0f) angle = kTwoPi - angle;
  return angle;
}

// The directions of the spots of a ring of `count` spots, spot 0 at angle 0: the same for every ring
// of that count, and the trees ask about rings of a few counts many times a step. A count above the
// kept ones (a tiny body on a wide ring) is worked out on every call instead.
class RingDirections {
 public:
  explicit RingDirections(int32_t count) : _count(count) {
    if (count <= kMaxKept) _kept = &Kept(count);
  }
  engine::Vector2 At(int32_t i) const {
    if (_kept) return (*_kept)[static_cast<size_t>(i)];
    return Direction(_count, i);
  }
  // The kept directions in order, or null for a count that is worked out on every call.
  const engine::Vector2* KeptData() const { return _kept ? _kept->data() : nullptr; }

 private:
  static constexpr int32_t kMaxKept = 512;
  static engine::Vector2 Direction(int32_t count, int32_t i) {
    const float a = 360.0f / static_cast<float>(count) * static_cast<float>(i) * kDegToRad;
    return {std::cos(a), std::sin(a)};
  }
  static const std::vector<engine::Vector2>& Kept(int32_t count) {
    static std::unordered_map<int32_t, std::vector<engine::Vector2>> kept;
    // A unit's searches ask about the same ring over and over: the last count is looked up once. The
    // table's entries never move, so the kept reference stays good.
    static int32_t lastCount = -1;
    static const std::vector<engine::Vector2>* last = nullptr;
    if (count == lastCount) return *last;
    auto [at, added] = kept.try_emplace(count);
    lastCount = count;
    last = &at->second;
    if (added) {
      at->second.reserve(static_cast<size_t>(count));
      for (int32_t i = 0; i < count; ++i) at->second.push_back(Direction(count, i));
    }
    return at->second;
  }

  int32_t _count;
  const std::vector<engine::Vector2>* _kept = nullptr;
};

// Truncation toward zero; a value that does not fit (or is not a number) gives the smallest 32-bit
// integer, the result the game's arithmetic has always produced there, without undefined behaviour.
int32_t TruncToInt(double v) {
  if (!(v > -2147483649.0 && v < 2147483648.0)) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

engine::Vector2 OnCircle(engine::Vector3 center, float radius, float degrees) {
  const float a = degrees * kDegToRad;
  return {center.x + radius * std::cos(a), center.y + radius * std::sin(a)};
}

}  // namespace

const engine::ContactFilter2D Util::CircleCastFilter = engine::ContactFilter2D::NoFilter();
std::array<engine::Ref<engine::Collider2D>, 10> Util::_positionResult;

int32_t Util::GetSmoothWeightedRandom(double randomValue, int32_t min, int32_t max, double exponent) {
  return static_cast<int32_t>(static_cast<int64_t>(min) +
                              TruncToInt(std::pow(randomValue, exponent) * (static_cast<double>(max) - min)));
}

int32_t Util::GetCustomWeightedRandom(double randomValue, int32_t min, int32_t max) {
  const double range = static_cast<double>(max) - min;
  const int64_t q1 = TruncToInt(range * 0.25);
  const int64_t q2 = TruncToInt(range * 0.5);
  const int64_t q3 = TruncToInt(range * 0.65);
  const int64_t q4 = TruncToInt(range * 0.75);
  // Sums are taken in 64 bits and wrapped to 32, as the game's integer arithmetic always wrapped.
  const auto at = [min](int64_t base, double part) {
    return static_cast<int32_t>(static_cast<int64_t>(min) + base + TruncToInt(part));
  };
  if (randomValue < 0.45) return at(0, randomValue / 0.45 * static_cast<double>(q1));
  if (randomValue < 0.9) return at(q1, (randomValue - 0.45) / 0.45 * static_cast<double>(q2 - q1));
  if (randomValue < 0.975) return at(q2, (randomValue - 0.9) / 0.075 * static_cast<double>(q3 - q2));
  if (randomValue < 0.995) return at(q3, (randomValue - 0.975) / 0.02 * static_cast<double>(q4 - q3));
  return at(q4, (randomValue - 0.995) / 0.005 * (range - static_cast<double>(q4)));
}

engine::Vector2 Util::AngleToDir(float angle) {
  const float a = angle * kDegToRad;
  return {std::cos(a), std::sin(a)};
}

engine::Vector2 Util::GetBezier(engine::Vector2 startPos, engine::Vector2 curvePos, engine::Vector2 arrivePos,
                                float time) {
  const float u = 1.0f - time;
  return {u * u * startPos.x + 2 * u * time * curvePos.x + time * time * arrivePos.x,
          u * u * startPos.y + 2 * u * time * curvePos.y + time * time * arrivePos.y};
}

float Util::BinomialCoefficient(int32_t n, int32_t k) {
  if (k <= 0) return 1.0f;
  float result = 1.0f;
  for (int32_t i = 1; i <= k; ++i) {
    result *= static_cast<float>(n - k + i);
    result /= static_cast<float>(i);
  }
  return result;
}

engine::Vector2 Util::GetRandomPos(float originRadius, float targetRadius) {
  const float angle = engine::Random::Range(0.0f, 360.0f) * kDegToRad;
  const float length = engine::Random::Range(0.0f, originRadius - targetRadius);
  return {length * std::cos(angle), length * std::sin(angle)};
}

engine::Vector2 Util::GetRandomPointOnCircle(engine::Vector3 center, float radius) {
  const float a = engine::Random::Range(0.0f, kTwoPi);
  return {center.x + radius * std::cos(a), center.y + radius * std::sin(a)};
}

engine::Vector2 Util::GetDistributedPointsOnCircle(engine::Vector3 center, float radius, int32_t count,
                                                   int32_t index) {
  const float step = 360.0f / static_cast<float>(count);
  const float angle = step * static_cast<float>(index) + (count % 2 == 0 ? step / 2.0f : 0.0f) + 90.0f;
  return OnCircle(center, radius, angle);
}

std::vector<engine::Vector2> Util::GetDistributedPointsOnCircle(engine::Vector3 center, float radius,
                                                                int32_t count) {
  std::vector<engine::Vector2> points;
  if (count <= 0) return points;
  const float step = 360.0f / static_cast<float>(count);
  for (int32_t i = 0; i < count; ++i)
    points.push_back(
        OnCircle(center, radius, step * static_cast<float>(i) + (count % 2 == 0 ? step / 2.0f : 0.0f)));
  return points;
}

int32_t Util::GetNumberOfPoints(float dist, float radius) {
  // The spacing angle is radius / dist radians; the full turn is measured in radians too.
  if (!(radius > 0.0f) || !(dist > 0.0f)) return 0;
  const double n = std::ceil(static_cast<double>(kTwoPi) / (static_cast<double>(radius) / dist));
  const int32_t count = TruncToInt(n);
  return count < 0 ? 0 : count;
}

engine::Color Util::ToHexColor(std::string_view str) {
  if (str.empty()) return engine::Color::white();
  std::string text(str);
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  if (!text.empty() && text.front() == '#') text.erase(0, 1);
  if (text.size() == 6) text += "ff";
  const bool hex =
      !text.empty() && text.size() <= 8 &&
      std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
  if (!hex) {
    // A wrong colour text in a table must not take a screen down; show it plainly instead.
    engine::Debug::LogWarning("Util::ToHexColor: not a hexadecimal colour: \"" + std::string(str) + "\"");
    return engine::Color(1.0f, 0.0f, 1.0f, 1.0f);
  }
  const uint32_t v = static_cast<uint32_t>(std::stoul(text, nullptr, 16));
  return engine::Color(static_cast<float>(v >> 24) / 255.0f, static_cast<float>((v >> 16) & 255u) / 255.0f,
                       static_cast<float>((v >> 8) & 255u) / 255.0f, static_cast<float>(v & 255u) / 255.0f);
}

std::string Util::ApplyColor(std::string_view source, engine::Color color) {
  const auto channel = [](float c) {
    return static_cast<int>(std::nearbyint(std::clamp(c, 0.0f, 1.0f) * 255.0f));
  };
  char hex[8];
  std::snprintf(hex, sizeof(hex), "%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b));
  return "<color=#" + std::string(hex) + ">" + std::string(source) + "</color>";
}

engine::Color Util::SetAlpha(engine::Color color, float alpha) {
  color.a = alpha;
  return color;
}

void Util::SetBtnAction(engine::Button* btn, std::function<void()> action) {
  if (!btn) return;
  btn->onClick().RemoveAllListeners();
  btn->onClick().AddListener(std::move(action));
}

bool Util::IsPositionOnTilemap(const engine::Tilemap* tilemap, engine::Vector2 worldPos) {
  if (!tilemap) return false;
  return tilemap->HasTile(tilemap->WorldToCell({worldPos.x, worldPos.y, 0}));
}

engine::Vector2 Util::GetNearestPoint(const engine::TilemapCollider2D* tilemap, engine::Vector2 worldPos) {
  return tilemap ? tilemap->ClosestPoint(worldPos) : worldPos;
}

int32_t Util::WalkAbleMask() {
  static const int32_t mask = [] {
    const int area = engine::NavMesh::GetAreaFromName("Walkable");
    return static_cast<int32_t>(1u << (static_cast<unsigned>(area) & 31u));
  }();
  return mask;
}

engine::Vector2 Util::GetNearNavmeshPos(engine::Vector2 pos, float randRate) {
  const float r1 = engine::Random::Range(-randRate, randRate);
  const float r2 = engine::Random::Range(-randRate, randRate);
  const engine::Vector2 p{pos.x + r1, pos.y + r2};
  engine::NavMeshHit hit;
  if (engine::NavMesh::SamplePosition({p.x, p.y, 0}, hit, 10.0f, WalkAbleMask()))
    return {hit.position.x, hit.position.y};
  return p;
}

engine::Vector2 Util::GetNearNavmeshPos(engine::Vector3 pos, float randRate) {
  return GetNearNavmeshPos(engine::Vector2{pos.x, pos.y}, randRate);
}

int Util::ActiveAreaLayer() {
  static int layer = -1;
  if (layer >= 0) return layer;
  layer = engine::LayerMask::NameToLayer("ActiveArea");
  for (int i = 8; layer < 0 && i < 32; ++i) {
    if (engine::LayerMask::LayerToName(i).empty()) {
      engine::LayerMask::SetLayerName(i, "ActiveArea");
      layer = i;
    }
  }
  return layer;
}

bool Util::IsAvailablePosition(engine::Vector2 myPos, engine::Vector2 targetPos, float radius) {
  // The active area covers the field: standing inside it is not standing on someone. A bullet in flight
  // holds no ground either, and in a battle the bullets outnumber everything else near a fight. Both
  // layers are left out of the query itself, so they take no result slot and no shape test per probe.
  // The bullets' layer is named when their templates register; until then there is none to leave out.
  static engine::ContactFilter2D filter;
  static int projectileLayer = -1;
  static bool built = false;
  if (!built || projectileLayer < 0) {
    uint32_t mask = ~0u;
    const int areaLayer = ActiveAreaLayer();
    if (areaLayer >= 0) mask &= ~(1u << static_cast<uint32_t>(areaLayer));
    projectileLayer = engine::LayerMask::NameToLayer("Projectile");
    if (projectileLayer >= 0) mask &= ~(1u << static_cast<uint32_t>(projectileLayer));
    filter = CircleCastFilter;
    filter.SetLayerMask(engine::LayerMask(mask));
    built = true;
  }
  // A spot is taken by any body that is neither the asker (standing at myPos) nor one standing on the
  // spot itself. In a crowd the first body found usually settles it, so the query first stops after
  // a couple of bodies; only when those were all excused is the full list asked for. A query fills
  // in a fixed order, so the short list is the start of the full one and the answer is the same.
  constexpr size_t kFirstLook = 2;
  static_assert(kFirstLook < std::tuple_size_v<decltype(_positionResult)>);
  const auto blockedAmong = [&](int n) {
    for (int i = 0; i < n; ++i) {
      const engine::Collider2D* hit = _positionResult[static_cast<size_t>(i)].get();
      if (!hit) continue;
      const engine::Vector3 p = hit->transform().position();
      const engine::Vector2 at{p.x, p.y};
      if ((at - myPos).sqrMagnitude() <= 0.001f) continue;
      if ((at - targetPos).sqrMagnitude() > 0.001f) return true;
    }
    return false;
  };
  const std::span<engine::Ref<engine::Collider2D>> firstLook(_positionResult.data(), kFirstLook);
  const int seen = engine::Physics2D::OverlapCircle(targetPos, radius, filter, firstLook);
  if (blockedAmong(seen)) return false;
  if (static_cast<size_t>(seen) < kFirstLook) return true;
  return !blockedAmong(engine::Physics2D::OverlapCircle(targetPos, radius, filter, _positionResult));
}

engine::Vector2 Util::FindClosestAvailablePosition(engine::Vector2 myPos, engine::Vector2 targetPos,
                                                   float dist, float radius) {
  const int32_t n = GetNumberOfPoints(dist, radius);
  const RingDirections directions(n);
  const auto candidateAt = [&](int32_t i) {
    const engine::Vector2 d = directions.At(i);
    return engine::Vector2{targetPos.x + dist * d.x, targetPos.y + dist * d.y};
  };
  // The overlap query is what costs, so the spots are tried nearest first (the earlier spot on a tie)
  // and the first free one is the answer: the same spot a probe of every spot would keep, found with
  // one query where the near side of the ring is free. A distance that is not below the float maximum
  // never wins, so such spots are not tried. The nearest spot often settles it, so that one is found
  // by a plain scan; only when it is taken are the others put in a heap, and only as many taken out in
  // order as are probed.
  struct Spot {
    float d;
    int32_t index;
  };
  // Whether `a` is tried after `b`; distances here are never NaN, so this orders the spots fully.
  const auto triedLater = [](const Spot& a, const Spot& b) {
    return a.d > b.d || (a.d == b.d && a.index > b.index);
  };
  // The distances are worked out in one pass without branches, over plain arrays for the kept
  // directions so that the loop runs several spots per instruction; the strict comparison of the scan
  // keeps the earliest spot of equal distance and never takes one at or above the float maximum.
  static std::vector<float> distances;
  distances.resize(static_cast<size_t>(n > 0 ? n : 0));
  if (const engine::Vector2* kept = directions.KeptData()) {
    float* const out = distances.data();
    for (int32_t i = 0; i < n; ++i) {
      const engine::Vector2 d = kept[i];
      const engine::Vector2 candidate{targetPos.x + dist * d.x, targetPos.y + dist * d.y};
      out[i] = (candidate - myPos).sqrMagnitude();
    }
  } else {
    for (int32_t i = 0; i < n; ++i)
      distances[static_cast<size_t>(i)] = (candidateAt(i) - myPos).sqrMagnitude();
  }
  int32_t nearest = -1;
  float nearestD = std::numeric_limits<float>::max();
  for (int32_t i = 0; i < n; ++i) {
    if (distances[static_cast<size_t>(i)] < nearestD) {
      nearest = i;
      nearestD = distances[static_cast<size_t>(i)];
    }
  }
  if (nearest < 0) return {0, 0};
  const engine::Vector2 nearestSpot = candidateAt(nearest);
  if (IsAvailablePosition(myPos, nearestSpot, radius)) return nearestSpot;
  static std::vector<Spot> left;
  left.clear();
  for (int32_t i = 0; i < n; ++i) {
    const float d = distances[static_cast<size_t>(i)];
    if (i != nearest && d < std::numeric_limits<float>::max()) left.push_back({d, i});
  }
  std::make_heap(left.begin(), left.end(), triedLater);
  while (!left.empty()) {
    std::pop_heap(left.begin(), left.end(), triedLater);
    const engine::Vector2 candidate = candidateAt(left.back().index);
    if (IsAvailablePosition(myPos, candidate, radius)) return candidate;
    left.pop_back();
  }
  return {0, 0};
}

bool Util::HasAvailablePosition(engine::Vector2 myPos, engine::Vector2 targetPos, float dist, float radius,
                                RingStart start) {
  const int32_t n = GetNumberOfPoints(dist, radius);
  if (n <= 0) return false;
  const RingDirections directions(n);
  // Whether some spot is free does not depend on the order of the probes, so they begin where the
  // caller expects a free spot soonest, and the ring is walked round once in its own order from there.
  const engine::Vector2 toFirst = start == RingStart::FarSide ? targetPos - myPos : myPos - targetPos;
  const float angle = ApproximateAngle(toFirst);
  int32_t first = 0;
  if (std::isfinite(angle)) {
    first = static_cast<int32_t>(angle / kTwoPi * static_cast<float>(n) + 0.5f);
    first = first >= n || first < 0 ? 0 : first;
  }
  for (int32_t k = 0; k < n; ++k) {
    const int32_t i = first + k < n ? first + k : first + k - n;
    const engine::Vector2 d = directions.At(i);
    const engine::Vector2 candidate{targetPos.x + dist * d.x, targetPos.y + dist * d.y};
    if (candidate.x == 0.0f && candidate.y == 0.0f) continue;
    if (IsAvailablePosition(myPos, candidate, radius)) return true;
  }
  return false;
}

std::shared_ptr<engine::TrackEntry> Util::PlayAnimation(engine::SkeletonComponent* skeletonAnimation,
                                                        std::string_view animationName, bool loop,
                                                        int32_t index) {
  engine::AnimationState* state = skeletonAnimation ? skeletonAnimation->animationState() : nullptr;
  if (!state) return nullptr;
  if (animationName.empty()) return state->SetEmptyAnimation(index, 0.01f);
  return state->SetAnimation(index, animationName, loop);
}

std::shared_ptr<engine::TrackEntry> Util::AddAnimation(engine::SkeletonComponent* skeletonAnimation,
                                                       std::string_view animationName, bool loop,
                                                       int32_t index) {
  engine::AnimationState* state = skeletonAnimation ? skeletonAnimation->animationState() : nullptr;
  if (!state) return nullptr;
  if (animationName.empty()) return state->AddEmptyAnimation(index, 0.01f, 0.0f);
  return state->AddAnimation(index, animationName, loop, 0.0f);
}

float Util::GetDuration(const engine::SkeletonData* skeletonData, std::string_view animationName) {
  const engine::Animation* animation = skeletonData ? skeletonData->FindAnimation(animationName) : nullptr;
  return animation ? animation->duration : 0.0f;
}

float Util::GetDuration(const engine::SkeletonData* skeletonData, std::string_view animationName,
                        std::string_view eventName) {
  const engine::Animation* animation = skeletonData ? skeletonData->FindAnimation(animationName) : nullptr;
  if (!animation) return 0.0f;
  // Our skeleton data keeps an animation's event keys in one time-ordered list.
  for (const engine::Event& e : animation->events) {
    if (e.data && e.name() == eventName) return e.time;
  }
  return 0.0f;
}
