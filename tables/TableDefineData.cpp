#include "tables/TableDefineData.h"

#include "framework/Util.h"

namespace Tamborel::Table {

// The start-up check of the shipped Define table makes sure every key a rule reads has the entries it
// reads; an empty list here is a content fault, answered with 0 / "" rather than undefined behaviour.
float TableDefineData::Value() const {
  return val().empty() ? 0.0f : val()[0];
}

int TableDefineData::IntValue() const {
  return Util::ToIntRound(Value());
}

const std::string& TableDefineData::StrValue() const {
  static const std::string kEmpty;
  return strVal().empty() ? kEmpty : strVal()[0];
}

}  // namespace Tamborel::Table
