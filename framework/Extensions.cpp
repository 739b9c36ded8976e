#include "framework/Extensions.h"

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

}  // namespace Tamborel
