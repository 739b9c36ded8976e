#pragma once
#include "engine/core/Component.h"

namespace engine {

// Marks the object of a scene under which the navigation meshes are laid. It holds no mesh itself:
// data is added and removed through NavMesh. Switching its object (or a parent) off and on again makes
// the agents below re-bind to the meshes present at that moment, since agents find their mesh when
// they are enabled.
class NavMeshSurface final : public Behaviour {};

}  // namespace engine
