#pragma once
#include "actors/BaseUnitModel.h"

// A monster's model: a unit of the Enemy side with the attack delay that its weapon's reload time
// sets after each shot.
class MonsterModel : public BaseUnitModel {
 public:
  explicit MonsterModel(::Team team = ::Team::Enemy) : BaseUnitModel(team) {}

  // Milliseconds still to wait before the battle branch opens again; 0 when none runs.
  int AtkDelay = 0;
};
