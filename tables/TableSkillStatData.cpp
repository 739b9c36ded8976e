#include "tables/TableSkillStatData.h"

#include <charconv>

namespace Tamborel::Table {

void TableSkillStatData::Initialize() {
  BaseTableSkillStatData::Initialize();
  // Culture-invariant: the decimal point is always '.'. The whole text must be the number.
  const std::string& text = addValue();
  float parsed = 0.0f;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  if (!text.empty() && *begin == '+') ++begin;
  const auto [ptr, ec] = std::from_chars(begin, end, parsed);
  NumberValue = (ec == std::errc() && ptr == end && begin != end) ? parsed : 0.0f;
}

}  // namespace Tamborel::Table
