/*
 * Sums additive and multiplicative bonuses separately, so their order of arrival does not change
 * the result.
 */
#include "combat/StatData.h"

StatData::StatData(AddType addType, float value) {
  AddByType(addType, value);
}

void StatData::AddByType(AddType addType, float value) {
  switch (addType) {
    case AddType::Add:
      _addValue += value;
      break;
    case AddType::Multi:
      // Shares add up: two of 0.5 give x2, not x2.25.
      _multiValue += value;
      break;
    default:
      break;
  }
}

void StatData::ClearValue() {
  _addValue = 0.0f;
  _multiValue = 0.0f;
}

float StatData::Execute(float stat) const {
  // Changes only this by-value copy.
  return ExecuteInPlace(stat);
}

float StatData::ExecuteInPlace(float& stat) const {
  if (_addValue != 0.0f) stat = stat + _addValue;
  if (_multiValue != 0.0f) stat = stat * (_multiValue + 1.0f);
  return stat;
}
