#include "framework/Extensions.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"

namespace Tamborel {

// The pose is set whole after parenting, so whether the parenting kept the world pose cannot be seen.
void TransformExtensions::Identity(engine::Transform& transform, engine::Transform* parent,
                                   engine::Vector3 position, engine::Quaternion rotation,
                                   engine::Vector3 scale) {
  transform.SetParent(parent, true);
  transform.SetPosition(position);
  transform.SetRotation(rotation);
  transform.SetLocalScale(scale);
}

void TransformExtensions::IdentityLocal(engine::Transform& transform, engine::Transform* parent,
                                        engine::Vector3 position, engine::Quaternion rotation,
                                        engine::Vector3 scale) {
  transform.SetParent(parent, true);
  transform.SetLocalPosition(position);
  transform.SetLocalRotation(rotation);
  transform.SetLocalScale(scale);
}

// The bounds are in world units already, so they are not scaled again.
float Vector3Extensions::Radius(const engine::Collider2D* collider) {
  if (!collider) return 0.0f;
  if (const auto* circle = dynamic_cast<const engine::CircleCollider2D*>(collider)) {
    return circle->radius() * std::fabs(circle->transform().lossyScale().x);
  }
  const engine::Vector3 size = collider->bounds().size();
  return std::max(size.x, size.y) * 0.5f;
}

}  // namespace Tamborel
