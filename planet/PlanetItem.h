#pragma once
#include <string>
#include <vector>

#include "engine/rx/ReactiveProperty.h"

// The in-battle currency of one planet battle, and the items that its kills dropped.
class PlanetItem {
 public:
  // One dropped item: its Item row key and how many.
  struct Drop {
    std::string key;
    int count = 0;
  };

  void AddCost(int amount) { _cost.SetValue(_cost.Value() + amount); }
  engine::ReactiveProperty<int>& Cost() { return _cost; }

  // Dropped items stay with the planet until its rewards are settled, in the order they fell.
  void AddDrop(std::string key, int count) { _drops.push_back({std::move(key), count}); }
  const std::vector<Drop>& Drops() const { return _drops; }

 private:
  engine::ReactiveProperty<int> _cost{0};
  std::vector<Drop> _drops;
};
