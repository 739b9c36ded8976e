#pragma once
#include <memory>

#include "framework/Enums.h"
#include "framework/OrderedDictionary.h"

// The one stat modifier: applied to a value it gives (value + add) x (1 + multi). It is a reference
// object: dictionaries and owners share one instance, and accumulating into it changes it for all.
class StatData {
 public:
  StatData() = default;
  // Multi fills the multiplicative part, Add the additive one; None and Change leave both at 0.
  StatData(AddType addType, float value);
  StatData(float add, float multi) : _addValue(add), _multiValue(multi) {}

  float Add() const { return _addValue; }
  float Multi() const { return _multiValue; }

  void AddByType(AddType addType, float value);
  void AddValue(float addValue) { _addValue += addValue; }
  void MultiValue(float multiValue) { _multiValue += multiValue; }
  void ClearValue();

  // The additive part first, so bonus points are multiplied too; nothing is clamped or rounded.
  float Execute(float stat) const;
  // The same, written back into the caller's variable.
  float ExecuteInPlace(float& stat) const;

 private:
  float _addValue = 0.0f;
  float _multiValue = 0.0f;
};

using StatDataPtr = std::shared_ptr<StatData>;
// Modifiers keyed by the kind of value they change, in insertion order (the order callers walk).
template <class Key>
using StatDataMap = Tamborel::OrderedDictionary<Key, StatDataPtr>;

// Adds (addType, value) to the entry of key, creating it from (addType, value) when absent.
template <class Key>
void AccumulateStat(StatDataMap<Key>& map, Key key, AddType addType, float value) {
  if (StatDataPtr* existing = map.TryGet(key); existing != nullptr && *existing) {
    (*existing)->AddByType(addType, value);
    return;
  }
  map.insert_or_assign(key, std::make_shared<StatData>(addType, value));
}
