#pragma once
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {

// Shortcuts for transforms. Each targets the transform (killed with Tweens::KillTarget(&transform),
// stopped quietly when it is destroyed) and takes its start value when it first plays.

Tween TweenMove(Transform& transform, Vector3 end, float duration);       // world position
Tween TweenLocalMove(Transform& transform, Vector3 end, float duration);  // local position
Tween TweenScale(Transform& transform, Vector3 end, float duration);      // local scale
Tween TweenScale(Transform& transform, float end, float duration);
// Local rotation to Euler angles in degrees, each axis the short way round.
Tween TweenLocalRotate(Transform& transform, Vector3 endEuler, float duration);
// World rotation to Euler angles in degrees, each axis the short way round.
Tween TweenRotate(Transform& transform, Vector3 endEuler, float duration);

// Punches: the value swings from its start toward start + `punch`, back past the start by at most
// `elasticity` (0..1) of the swing, and so on with a linearly shrinking swing, `vibrato` swings per
// second (at least two in all), ending exactly at the start.
Tween TweenPunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
Tween TweenPunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                         float elasticity = 1.0f);
// Euler angles in degrees, added to the start local rotation.
Tween TweenPunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                         float elasticity = 1.0f);

// Moves the world position to `end` with `numJumps` hops of height `jumpPower` above the straight
// line (parabolas along y); the eased progress drives both the travel and the hops.
Tween TweenJump(Transform& transform, Vector3 end, float jumpPower, int numJumps, float duration);

// The punch offset at linear progress `t` in [0, 1] (exposed for tests and other punch shortcuts).
Vector3 PunchOffset(Vector3 punch, float duration, int vibrato, float elasticity, float t);

}  // namespace engine
