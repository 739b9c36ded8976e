#pragma once
#include <string>

#include "combat/CombatTypes.h"

// A unit's passive: a stat and a skill that its condition set switches on and off.
class Passive {
 public:
  Passive(std::string key, ActorViewModelWeak owner) : _key(std::move(key)), _owner(std::move(owner)) {}

  const std::string& Key() const { return _key; }
  // Switches the passive off (its owner died).
  void Inactive() { _active = false; }
  bool IsActive() const { return _active; }
  void Dispose() { _active = false; }

 private:
  std::string _key;
  ActorViewModelWeak _owner;
  bool _active = false;
};
