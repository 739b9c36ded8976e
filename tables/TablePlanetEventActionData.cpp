/*
 * Reads an event action's key text as a number once, at load. Both a whole and a decimal reading
 * are tried whatever the event type; the type only decides which missing number is reported.
 */
#include "tables/TablePlanetEventActionData.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace Tamborel::Table {

namespace {

// The whole text, and nothing but the number (no sign prefix "+", no trailing text).
template <class T>
std::optional<T> ParseWhole(const std::string& text) {
  T value{};
  const char* const end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  // Parsing stops at the first character that does not fit, so the end must be reached: as an int
  // "12" passes, while "12a", "1.5" and an empty text give none.
  if (error != std::errc() || ptr != end) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>) {
    // Texts such as "inf" and "nan" parse as floats, so they are turned away here.
    if (!std::isfinite(value)) return std::nullopt;
  }
  return value;
}

}  // namespace

void TablePlanetEventActionData::Initialize() {
  BaseTablePlanetEventActionData::Initialize();
  _intKey = ParseWhole<int>(eventKey());
  _floatKey = ParseWhole<float>(eventKey());
  const char* expected = nullptr;
  if (eventType() == PlanetEventActionType::DifficultyLv && !_intKey) expected = "a whole number";
  if (eventType() == PlanetEventActionType::SpawnLv && !_floatKey) expected = "a decimal number";
  if (expected) {
    engine::Debug::LogError("PlanetEventAction \"" + Key() + "\": eventKey \"" + eventKey() + "\" is not " +
                            expected + "; the action does nothing");
  }
}

}  // namespace Tamborel::Table
