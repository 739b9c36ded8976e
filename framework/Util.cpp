/*
 * Implements the number, text, time, random and vector helpers of Util. Rounded floats reach int
 * through ClampToInt, and the integer weighted picks combine Sum, DrawInclusive and
 * WalkIntWeights. The formatters for fractional numbers take their digits from RoundedDigits,
 * group them with GroupThousands and add the sign last. Apart from the text buffer in
 * GetStringBuilder, the helpers keep no state here; the RandomIndex overloads without a generator
 * draw from engine::Random::Source().
 */
#include "framework/Util.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace Tamborel {
namespace {

constexpr double kIntMin = static_cast<double>(std::numeric_limits<int32_t>::min());
constexpr double kIntMax = static_cast<double>(std::numeric_limits<int32_t>::max());

// The one safe conversion of an already integral double to int32_t.
int ClampToInt(double integral) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(integral)) return 0;
  if (integral <= kIntMin) return std::numeric_limits<int32_t>::min();
  if (integral >= kIntMax) return std::numeric_limits<int32_t>::max();
  return static_cast<int>(integral);
}

bool IsEven(double integral) {
  return std::fmod(integral, 2.0) == 0.0;
}

// Subtracts the weights from the draw until it is used up. With weights {2, 0, 3}, a draw of 2
// ends at index 0 (2 - 2 = 0), and a draw of 3 leaves 1, passes index 1 and ends at index 2.
int WalkIntWeights(const std::vector<int>& weights, int64_t draw) {
  for (size_t i = 0; i < weights.size(); ++i) {
    // Without this skip a draw of 0 on {0, 5} would pick index 0, which has no weight.
    if (weights[i] == 0) continue;
    draw -= weights[i];
    if (draw <= 0) return static_cast<int>(i);
  }
  return -1;
}

int64_t Sum(const std::vector<int>& weights) {
  // Summed in 64 bits, since a few large int weights already exceed the 32-bit range.
  int64_t sum = 0;
  for (const int w : weights) sum += w;
  return sum;
}

// A draw from 0 to sum inclusive (the engine's integer range to sum + 1, upper end excluded).
int64_t DrawInclusive(int64_t sum, engine::RandomGenerator& random) {
  // A sum of 5 gives Range(0, 6), so 0 to 5. The clamp keeps the cast below in range: a sum at or
  // above the int maximum is drawn up to that maximum minus 1.
  const int64_t upper = std::clamp<int64_t>(sum + 1, 0, std::numeric_limits<int32_t>::max());
  return random.Range(0, static_cast<int>(upper));
}

}  // namespace

int Util::ToIntRound(float value) {
  // Widening is exact and leaves room for adding 0.5; in float, 0.49999997 + 0.5 would already
  // round to 1.
  const double widened = value;
  if (std::isnan(widened)) return 0;
  if (std::isinf(widened))
    return widened > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
  double integral = 0.0;
  const double fraction = std::modf(widened, &integral);
  double rounded = 0.0;
  if (widened >= 0.0) {
    // Only an exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and 2.6 takes the
    // floor of 3.1, which is 3.
    rounded = fraction == 0.5 ? (IsEven(integral) ? integral : integral + 1.0) : std::floor(widened + 0.5);
  } else {
    rounded = fraction == -0.5 ? (IsEven(integral) ? integral : integral - 1.0) : std::ceil(widened - 0.5);
  }
  return ClampToInt(rounded);
}

int Util::ToIntCeil(float value) {
  return ClampToInt(std::ceil(static_cast<double>(value)));
}

int Util::ToIntFloor(float value) {
  return ClampToInt(std::floor(static_cast<double>(value)));
}

int Util::RandomIndex(const std::vector<int>& weights) {
  return RandomIndex(weights, engine::Random::Source());
}

int Util::RandomIndex(const std::vector<int>& weights, engine::RandomGenerator& random) {
  const int64_t sum = Sum(weights);
  return WalkIntWeights(weights, DrawInclusive(sum, random));
}

int Util::RandomIndex(const std::vector<float>& weights) {
  return RandomIndex(weights, engine::Random::Source());
}

int Util::RandomIndex(const std::vector<float>& weights, engine::RandomGenerator& random) {
  float sum = 0.0f;
  for (const float w : weights) sum += w;
  float draw = random.Range(0.0f, sum);
  for (size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] == 0.0f) continue;
    draw -= weights[i];
    if (draw <= 0.0f) return static_cast<int>(i);
  }
  return -1;
}

std::vector<int> Util::RandomIndex(const std::vector<int>& weights, int count, bool limit) {
  return RandomIndex(weights, count, limit, engine::Random::Source());
}

std::vector<int> Util::RandomIndex(const std::vector<int>& weights, int count, bool /*limit*/,
                                   engine::RandomGenerator& random) {
  std::vector<int> result;
  if (count <= 0) return result;
  // Zero weights are included here but not in the draws below: {0, 5} with count 3 gives 0 and 1,
  // with count 2 only 1.
  if (weights.size() < static_cast<size_t>(count)) {
    for (size_t i = 0; i < weights.size(); ++i) result.push_back(static_cast<int>(i));
    return result;
  }
  std::vector<int> remaining = weights;
  for (int n = 0; n < count; ++n) {
    const int64_t sum = Sum(remaining);
    // Nothing is left to draw once every weight is used, so the result can be shorter than count.
    if (sum <= 0) break;
    const int index = WalkIntWeights(remaining, DrawInclusive(sum, random));
    // Only negative weights can leave the walk without an index; stop rather than index with -1.
    if (index < 0) break;
    result.push_back(index);
    // Zeroing instead of erasing prevents a second pick and keeps later indices valid for the
    // caller's list.
    remaining[static_cast<size_t>(index)] = 0;
  }
  return result;
}

std::string& Util::GetStringBuilder() {
  static std::string builder;
  builder.clear();
  return builder;
}

std::string_view Util::OrdinalSuffixOf(int n) {
  const int j = n % 10;
  // The last two digits single out 11, 12 and 13: 21 gives "st" but 111 gives "th". A negative n
  // has negative remainders and gives "th".
  const int k = n % 100;
  if (j == 1 && k != 11) return "st";
  if (j == 2 && k != 12) return "nd";
  if (j == 3 && k != 13) return "rd";
  return "th";
}

namespace {

// Puts a comma wherever a multiple of three digits is still to come: "1234" has three left after
// the 1. The input must carry no sign, which would count as a digit and turn "-123" into "-,123".
std::string GroupThousands(std::string_view digits) {
  std::string grouped;
  const size_t length = digits.size();
  for (size_t i = 0; i < length; ++i) {
    grouped.push_back(digits[i]);
    const size_t left = length - i - 1;
    if (left > 0 && left % 3 == 0) grouped.push_back(',');
  }
  return grouped;
}

}  // namespace

std::string Util::GetCommaThreeDigits(int64_t number) {
  const bool negative = number < 0;
  // Through unsigned so that the most negative value has a magnitude too.
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
  std::string text = GroupThousands(std::to_string(magnitude));
  return negative ? "-" + text : text;
}

namespace {

// The digits of `magnitude` (not negative, finite) rounded half away from zero at `decimals` places,
// from its exact decimal expansion as the number formats round: the integer digits, then exactly
// `decimals` decimal digits.
std::pair<std::string, std::string> RoundedDigits(double magnitude, int decimals) {
  // Thirty places show what the double really holds: 1.005 is stored as 1.00499..., so at two
  // places it gives 1.00, not 1.01. The digit after the kept ones decides, so decimals must stay
  // below 30.
  const std::string exact = fmt::format("{:.30f}", magnitude);
  const size_t dot = exact.find('.');
  const auto places = static_cast<size_t>(decimals);
  std::string all = exact.substr(0, dot) + exact.substr(dot + 1, places);
  if (exact[dot + 1 + places] >= '5') {
    int i = static_cast<int>(all.size()) - 1;
    while (i >= 0 && all[static_cast<size_t>(i)] == '9') all[static_cast<size_t>(i--)] = '0';
    // All kept digits were nines, so the carry needs a new leading digit: 99.999 at two places
    // goes from "9999" to "10000".
    if (i < 0) {
      all.insert(all.begin(), '1');
    } else {
      ++all[static_cast<size_t>(i)];
    }
  }
  // Split from the end, because the carry may have lengthened the integer part.
  return {all.substr(0, all.size() - places), all.substr(all.size() - places)};
}

}  // namespace

std::string Util::GetCommaThreeDigits(double number) {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
  auto [integerPart, decimals] = RoundedDigits(std::fabs(number), 2);
  while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
  std::string text = GroupThousands(integerPart);
  if (!decimals.empty()) text += "." + decimals;
  // Tested after rounding, so that -0.001 prints "0" and not "-0".
  const bool isZero = text == "0";
  if (number < 0 && !isZero) text.insert(text.begin(), '-');
  return text.empty() ? "0" : text;
}

std::string Util::FormatPercent(double share) {
  if (std::isnan(share)) return "NaN";
  if (std::isinf(share)) return share > 0 ? "Infinity" : "-Infinity";
  const auto [integerPart, decimals] = RoundedDigits(std::fabs(share) * 100.0, 2);
  std::string text = GroupThousands(integerPart) + "." + decimals + " %";
  // A share that rounds away loses its sign: -0.00001 gives "0.00 %".
  if (share < 0 && text != "0.00 %") text.insert(text.begin(), '-');
  return text;
}

std::string Util::FormatP0(double share) {
  if (std::isnan(share)) return "NaN";
  if (std::isinf(share)) return share > 0 ? "Infinity" : "-Infinity";
  std::string text = GroupThousands(RoundedDigits(std::fabs(share) * 100.0, 0).first) + "%";
  if (share < 0 && text != "0%") text.insert(text.begin(), '-');
  return text;
}

std::string Util::FormatP0(float share) {
  if (!std::isfinite(share)) return FormatP0(static_cast<double>(share));
  // Widening 0.005f directly gives 0.00499999..., which would round to "0%"; the detour through
  // its shortest text gives 0.005 and "1%".
  return FormatP0(std::stod(fmt::format("{}", share)));
}

int32_t Util::ParseEnumValue(const EnumTable& table, std::string_view text) {
  if (text.empty()) return 0;
  if (const std::optional<int32_t> parsed = table.Parse(text)) return *parsed;
  engine::Debug::LogError("Enum Dont Parse // Name : " + std::string(text));
  // The caller can't tell an unknown name from a member whose value is 0; only the log shows it.
  return 0;
}

bool Util::IsPassTime(float startTime, float duration) {
  // Strictly greater: with start 2 and duration 3, time 5 has not passed yet.
  return engine::Time::time() - startTime > duration;
}

bool Util::IsPassUnscaledTime(float startTime, float duration) {
  // startTime must come from the unscaled clock as well, or the difference means nothing.
  return engine::Time::unscaledTime() - startTime > duration;
}

engine::Vector2 Util::GetBezier(engine::Vector2 start, engine::Vector2 curve, engine::Vector2 arrive,
                                float t) {
  // Quadratic curve: t = 0 gives start, t = 1 gives arrive, and t = 0.5 weighs the points 0.25,
  // 0.5 and 0.25. The middle point only pulls the curve. t is not clamped, so values outside 0 to
  // 1 run past the ends.
  const float u = 1.0f - t;
  return start * (u * u) + curve * (2.0f * u * t) + arrive * (t * t);
}

engine::Vector3 Util::GetBezier(engine::Vector3 start, engine::Vector3 curve, engine::Vector3 arrive,
                                float t) {
  const float u = 1.0f - t;
  return start * (u * u) + curve * (2.0f * u * t) + arrive * (t * t);
}

engine::Vector3 Util::RotateX(engine::Vector3 v, float degrees) {
  const float a = degrees * engine::Mathf::Deg2Rad;
  const float c = std::cos(a);
  const float s = std::sin(a);
  // A positive angle turns y towards z: (0, 1, 0) by 90 degrees gives (0, 0, 1), up to float
  // rounding.
  return {v.x, v.y * c - v.z * s, v.z * c + v.y * s};
}

engine::Vector3 Util::RotateY(engine::Vector3 v, float degrees) {
  const float a = degrees * engine::Mathf::Deg2Rad;
  const float c = std::cos(a);
  const float s = std::sin(a);
  // Here z turns towards x: (0, 0, 1) by 90 degrees gives (1, 0, 0).
  return {v.x * c + v.z * s, v.y, v.z * c - v.x * s};
}

engine::Vector3 Util::RotateZ(engine::Vector3 v, float degrees) {
  const float a = degrees * engine::Mathf::Deg2Rad;
  const float c = std::cos(a);
  const float s = std::sin(a);
  // Here x turns towards y: (1, 0, 0) by 90 degrees gives (0, 1, 0).
  return {v.x * c - v.y * s, v.y * c + v.x * s, v.z};
}

float Util::Vector3AngleWith360(engine::Vector3 forward, engine::Vector3 direction) {
  float angle = engine::Vector3::Angle(forward, direction);
  // Angle is unsigned, so the z of the cross product supplies the side: from (0, 1, 0) to (1, 0,
  // 0) it is -1, and 90 becomes 270.
  if (engine::Vector3::Cross(forward, direction).z < 0.0f) angle = 360.0f - angle;
  // A direction a hair to the negative side would read as almost 360; the wrap brings it to about
  // 0, possibly just below, so IsFront accepts it.
  if (angle > 359.9999f) angle -= 360.0f;
  return angle;
}

float Util::AngleDir(engine::Vector3 forward, engine::Vector3 targetDirection, engine::Vector3 up) {
  // The sign tells on which side of forward the target lies around up: forward (0, 0, 1), target
  // (1, 0, 0) and up (0, 1, 0) give 1. Parallel directions give 0, both ahead and straight behind.
  const float dir = engine::Vector3::Dot(engine::Vector3::Cross(forward, targetDirection), up);
  if (dir > 0.0f) return 1.0f;
  if (dir < 0.0f) return -1.0f;
  return 0.0f;
}

std::vector<std::string> Util::Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    pieces.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
  // The rest after the last separator is added even when empty, so "a_" gives "a" and "".
  pieces.emplace_back(text.substr(start));
  return pieces;
}

}  // namespace Tamborel
