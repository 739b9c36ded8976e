#pragma once
#include <string>

namespace engine {
class GameObject;
}  // namespace engine

// The parts that every unit view finds on its object when it is created: a child "Body" with the
// rig (the Resources path of its skeleton data, for example "Skeleton/monster"), a child "Shadow"
// (a dark ellipse under the feet), a child "UI" at the head for bars and texts, and on the root a
// navigation agent, a sorting group and a trigger circle of colliderRadius. The view component is
// added after these by the caller.
void BuildUnitParts(engine::GameObject& root, const std::string& skeletonPath, float colliderRadius,
                    float headHeight);

// The layer of a side's units, "Player" or "Monster", named on first use (the first free layer from
// 8): skills and projectiles find their targets by these layers, so every unit template puts its
// root on its side's layer. -1 when all layers are taken.
int UnitLayer(const char* name);
