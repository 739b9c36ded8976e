// The utility members that need the engine's resources, rendering and physics modules.
#include <array>
#include <cmath>

#include "engine/core/Bounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/res/Resources.h"
#include "framework/Util.h"

namespace Tamborel {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

// Inside where Dot(normal, p) + distance >= 0.
struct Plane {
  Vector3 normal;
  float distance;
};

// The six planes of the camera's orthographic volume (left, right, bottom, top, near, far). The inner
// factors scale the volume's extents measured from the camera, so the shrunken view stays centred on
// it wherever the camera is.
std::array<Plane, 6> ViewPlanes(const engine::Camera& camera, Vector3 inner) {
  const engine::Transform& t = camera.transform();
  const Vector3 at = t.position();
  const Vector3 right = t.right(), up = t.up(), forward = t.forward();
  const float halfHeight = camera.orthographicSize() * inner.y;
  const float halfWidth = camera.orthographicSize() * camera.aspect() * inner.x;
  const float nearDistance = camera.nearClipPlane() * inner.z;
  const float farDistance = camera.farClipPlane() * inner.z;
  const float alongRight = Vector3::Dot(right, at), alongUp = Vector3::Dot(up, at);
  const float alongForward = Vector3::Dot(forward, at);
  return {{{right, halfWidth - alongRight},
           {right * -1.0f, halfWidth + alongRight},
           {up, halfHeight - alongUp},
           {up * -1.0f, halfHeight + alongUp},
           {forward, -alongForward - nearDistance},
           {forward * -1.0f, alongForward + farDistance}}};
}

// False when the box lies wholly on the outer side of some plane.
bool IntersectsPlanes(const std::array<Plane, 6>& planes, const engine::Bounds& box) {
  for (const Plane& plane : planes) {
    const Vector3 n = plane.normal;
    const float reach =
        std::fabs(n.x) * box.extents.x + std::fabs(n.y) * box.extents.y + std::fabs(n.z) * box.extents.z;
    if (Vector3::Dot(n, box.center) + plane.distance + reach < 0.0f) return false;
  }
  return true;
}

// Heading h (degrees, counter-clockwise from up) as a direction in the x-y plane.
Vector2 HeadingDirection(float degrees) {
  const float radians = degrees * kDegreesToRadians;
  return {-std::sin(radians), std::cos(radians)};
}

}  // namespace

// --- templates ----------------------------------------------------------------------------------------

std::shared_ptr<const engine::GameObjectTemplate> Util::LoadTemplate(std::string_view fullName) {
  auto loaded = engine::Resources::Load<engine::GameObjectTemplate>(fullName);
  if (!loaded) engine::Debug::LogError("Resources.Load() is failed !! / fullName = " + std::string(fullName));
  return loaded;
}

engine::GameObject* Util::LoadInstantiate(std::string_view fullName) {
  if (fullName.empty()) {
    engine::Debug::LogError("fullName is invalid !!");
    return nullptr;
  }
  const auto loaded = LoadTemplate(fullName);
  return loaded ? Clone(loaded.get()) : nullptr;
}

engine::GameObject* Util::InstantiateQuietly(std::string_view fullName) {
  if (fullName.empty()) {
    engine::Debug::LogError("fullName is invalid !!");
    return nullptr;
  }
  // Asked first so that a path with no template stays silent (the resources would log it).
  if (!engine::Templates::Exists(fullName)) return nullptr;
  const auto loaded = engine::Resources::Load<engine::GameObjectTemplate>(fullName);
  return loaded ? Clone(loaded.get()) : nullptr;
}

engine::GameObject* Util::Clone(const engine::GameObjectTemplate* original) {
  if (!original) return nullptr;
  engine::GameObject* copy =
      engine::Templates::Instantiate(*original, Vector3::zero(), engine::Quaternion::identity());
  if (!copy) engine::Debug::LogError("Object.Instantiate() is failed !!");
  return copy;
}

engine::Transform* Util::Clone(const engine::GameObjectTemplate* original, Vector3 position,
                               engine::Quaternion rotation) {
  if (!original) return nullptr;
  engine::GameObject* copy = engine::Templates::Instantiate(*original, position, rotation);
  if (!copy) {
    engine::Debug::LogError("Object.Instantiate() is failed !!");
    return nullptr;
  }
  return &copy->transform();
}

// --- the main camera ----------------------------------------------------------------------------------

Vector3 Util::GetScreenOffset(const engine::Transform& transform, Vector3 offset) {
  Vector3 flat = Vector3::zero();
  if (const engine::Camera* camera = engine::Camera::main()) {
    Vector3 toTarget = transform.position() - camera->transform().position();
    toTarget.y = 0.0f;
    if (toTarget.magnitude() >= 1e-5f) flat = toTarget.normalized();
  }
  const Vector3 side = Vector3::Cross(flat, Vector3::up()).normalized();
  return side * offset.x + Vector3::up() * offset.y + flat * offset.z;
}

bool Util::IsOutofView2D(const engine::GameObject* object, Vector3 offset, Vector3 inner) {
  if (!object) return false;
  const auto* collider = object->GetComponent<engine::Collider2D>();
  const engine::Camera* camera = engine::Camera::main();
  if (!collider || !camera) return false;
  engine::Bounds box = collider->bounds();
  box.center += offset;
  return !IntersectsPlanes(ViewPlanes(*camera, inner), box);
}

// --- free spawn directions ------------------------------------------------------------------------

std::vector<std::pair<int, int>> Util::GetPossibleMobSpawnDegree(const engine::Transform* transform,
                                                                 float radius, uint32_t layerMask) {
  std::vector<std::pair<int, int>> runs;
  if (!transform) return runs;
  const Vector3 at = transform->position();
  const Vector2 origin{at.x, at.y};
  const float facing = transform->eulerAngles().z;
  int start = 0;  // 0: no run open
  for (int degree = 1; degree <= 360; ++degree) {
    const bool hit = static_cast<bool>(engine::Physics2D::Raycast(
        origin, HeadingDirection(facing + static_cast<float>(degree)), radius, layerMask));
    if (!hit && start == 0) {
      start = degree;
    } else if (hit && start != 0) {
      runs.emplace_back(start, degree);
      start = 0;
    }
  }
  if (start != 0) runs.emplace_back(start, 360);
  return runs;
}

Vector3 Util::GetRandomSpawnPosition(const engine::Transform* transform, float radiusHundredths,
                                     uint32_t layerMask) {
  const float radius = radiusHundredths * 0.01f;
  const auto runs = GetPossibleMobSpawnDegree(transform, radius, layerMask);
  if (!transform || runs.empty()) return Vector3::zero();
  int total = 0;
  for (const auto& [start, end] : runs) total += end - start;
  // Only a lone free degree 360 gives no width; it is then the one free heading.
  int degree = runs.front().first;
  if (total > 0) {
    int draw = engine::Random::Range(0, total);
    for (const auto& [start, end] : runs) {
      if (draw < end - start) {
        degree = start + draw;
        break;
      }
      draw -= end - start;
    }
  }
  // The same world heading the runs were measured from, so the point lies in the chosen free run.
  const Vector2 direction = HeadingDirection(transform->eulerAngles().z + static_cast<float>(degree));
  return transform->position() + Vector3(direction.x, direction.y, 0.0f) * radius;
}

}  // namespace Tamborel
