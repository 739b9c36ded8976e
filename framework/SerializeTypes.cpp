/*
 * Adds a stored date's ticks as a span; subtracts them as a full date.
 */
#include "framework/SerializeTypes.h"

namespace Tamborel {

DateTime operator+(DateTime left, const SerializeDateTime& right) {
  return left + TimeSpan(right.Ticks);
}

TimeSpan operator-(DateTime left, const SerializeDateTime& right) {
  return left - DateTime(right.Ticks);
}

}  // namespace Tamborel
