#pragma once
#include "engine/rx/ReactiveProperty.h"

// The in-battle currency of one planet battle.
class PlanetItem {
 public:
  void AddCost(int amount) { _cost.SetValue(_cost.Value() + amount); }
  engine::ReactiveProperty<int>& Cost() { return _cost; }

 private:
  engine::ReactiveProperty<int> _cost{0};
};
