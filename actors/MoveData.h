#pragma once
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

// A steering order. With Control set, Dir is a direction to walk in (any length); otherwise it is
// the destination point.
struct MoveData {
  MoveData() = default;
  MoveData(engine::Vector2 dir, float speed, bool control) : Dir(dir), Speed(speed), Control(control) {}

  engine::Vector2 Dir;
  float Speed = 0.0f;
  bool Control = false;
};

// An order to walk to a point: the point, the walking speed, and whether the walk is forced.
struct MoveTargetData {
  engine::Vector3 Pos;
  float Speed = 0.0f;
  bool Force = false;
};
