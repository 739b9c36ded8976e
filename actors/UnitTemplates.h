#pragma once
#include <memory>
#include <string>

namespace engine {
class GameObject;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

// The parts that every unit view finds on its object when it is created: a child "Body" with the
// rig (the Resources path of its skeleton data, for example "Skeleton/monster"), a child "Shadow"
// (a dark ellipse under the feet), a child "UI" at the head for bars and texts, and on the root a
// navigation agent, a sorting group and a trigger circle of colliderRadius. The view component is
// added after these by the caller.
void BuildUnitParts(engine::GameObject& root, const std::string& skeletonPath, float colliderRadius,
                    float headHeight);

// The round sprite of shadows, one unit across (the scenes' "disc", tinted dark by each shadow and
// squashed into an ellipse by its scale); null when the content lacks it, and then no shadow is drawn.
std::shared_ptr<engine::Sprite> ShadowSprite();

// The layer of a side's units, "Player" or "Monster", named on first use (the first free layer from
// 8): skills and projectiles find their targets by these layers, so every unit template puts its
// root on its side's layer. -1 when all layers are taken.
int UnitLayer(const char* name);

// The hand-held weapon of the shooter kinds, a child "Weapon" with the weapon rig. It follows the
// body's "gun" bone, so it turns with the aim and mirrors with the unit, and it is drawn under the
// body, so the sleeve and the hand close over its grip and the stock rests behind the shoulder. Call
// after BuildUnitParts.
void AddHeldWeapon(engine::GameObject& root);

// One pooled template serves every Unit row of its kind, so the look is chosen when a view is bound:
// the body takes the rig that the unit's row names ("Skeleton/" + its skeleton). A row that names
// none keeps the template's rig; a name that content lacks is reported and the template's rig stays,
// so the unit still shows. Returns whether the body now shows the row's rig.
bool UseRowSkeleton(engine::SkeletonAnimation& body, const std::string& unitKey);
