#pragma once
#include "actors/BaseUnitView.h"

// A monster's view: each event of its attack animation fires the weapon from the rig's "gun_point"
// (or the body without one); its death marks where the wave's income will show.
class MonsterView : public BaseUnitView {
 public:
  void Shoot(engine::TrackEntry& trackEntry, const engine::Event& e) override;
  void OnDead() override;
};
