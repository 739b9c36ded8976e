/*
 * Translates between enumeration values and text by linear search through a table's entries. Name
 * tries an exact member, then a union for flag tables, then the plain number; Parse accepts each
 * of these forms back.
 */
#include "framework/EnumTable.h"

#include "framework/TextCompare.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace Tamborel {
namespace {

std::optional<int32_t> ParseNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const char first = text.front();
  if (!(first == '-' || first == '+' || (first >= '0' && first <= '9'))) return std::nullopt;
  // std::from_chars accepts a leading minus but not a plus.
  if (first == '+') text.remove_prefix(1);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Rejects trailing characters, as in "12a", and numbers beyond int32_t, such as 3000000000.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string EnumTable::Name(int32_t value) const {
  for (const EnumEntry& entry : entries) {
    // When members share a value, the first declared gives the name.
    if (entry.value == value) return std::string(entry.name);
  }
  if (isFlags && value != 0) {
    // Take the widest members first so that named unions ("GreaterEqual") win over their bits, then
    // list the chosen members in ascending value order.
    std::vector<const EnumEntry*> chosen;
    uint32_t remaining = static_cast<uint32_t>(value);
    std::vector<const EnumEntry*> byValue;
    for (const EnumEntry& entry : entries) byValue.push_back(&entry);
    // Compared as unsigned so that a member using the sign bit counts as the largest instead of
    // sorting last.
    std::stable_sort(byValue.begin(), byValue.end(), [](const EnumEntry* a, const EnumEntry* b) {
      return static_cast<uint32_t>(a->value) > static_cast<uint32_t>(b->value);
    });
    for (const EnumEntry* entry : byValue) {
      const auto bits = static_cast<uint32_t>(entry->value);
      // A member is taken only if all its bits are still unclaimed. With A=1, B=2, AB=3 and C=4,
      // the value 7 takes C, then AB, leaving nothing for A or B; reversed, that reads "AB, C".
      if (bits != 0 && (remaining & bits) == bits) {
        chosen.push_back(entry);
        remaining &= ~bits;
      }
    }
    // A bit that no member covers discards the partial list, and the whole value is written as a
    // number.
    if (remaining == 0) {
      std::string result;
      for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) {
        if (!result.empty()) result += ", ";
        result += (*it)->name;
      }
      return result;
    }
  }
  return std::to_string(value);
}

std::optional<int32_t> EnumTable::Parse(std::string_view text) const {
  text = TrimSpaces(text);
  if (text.empty()) return std::nullopt;
  const auto parseOne = [this](std::string_view part) -> std::optional<int32_t> {
    part = TrimSpaces(part);
    if (part.empty()) return std::nullopt;
    // A number is returned without checking that a member has that value; IsDefined answers that
    // separately.
    if (const std::optional<int32_t> number = ParseNumber(part)) return number;
    for (const EnumEntry& entry : entries) {
      if (EqualsIgnoreCase(entry.name, part)) return entry.value;
    }
    return std::nullopt;
  };
  // A comma union gives the OR of its members for every enumeration, as sheets and saves may write it.
  if (text.find(',') == std::string_view::npos) return parseOne(text);
  int32_t combined = 0;
  // Each pass consumes one part: "1, 2" gives 1 | 2 = 3. A trailing or doubled comma leaves an
  // empty part, which fails the whole text.
  while (true) {
    const size_t comma = text.find(',');
    const std::optional<int32_t> part = parseOne(text.substr(0, comma));
    if (!part) return std::nullopt;
    combined |= *part;
    if (comma == std::string_view::npos) return combined;
    text.remove_prefix(comma + 1);
  }
}

bool EnumTable::IsDefined(int32_t value) const {
  for (const EnumEntry& entry : entries) {
    if (entry.value == value) return true;
  }
  return false;
}

}  // namespace Tamborel
