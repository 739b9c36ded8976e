/*
 * Finds the active cameras through the render system and converts points between world, viewport,
 * screen and device space. A camera registers there in OnEnable and leaves in OnDisable. World and
 * screen points convert by way of viewport space in both directions, using the camera's transform,
 * its orthographic size and its pixel rectangle on the current screen.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {

Camera* Camera::main() {
  if (!Engine::HasCurrent()) return nullptr;
  auto* rs = Engine::Current().FindService<RenderSystem>();
  if (!rs) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : rs->cameras()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->CompareTag("MainCamera")) return c;
    // Only a fallback: a tagged camera later in the list still wins.
    if (!first) first = c;
  }
  return first;
}

std::optional<Rect> Camera::MainWorldView() {
  const Camera* camera = main();
  if (!camera) return std::nullopt;
  return camera->worldViewRect();
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  if (!Engine::HasCurrent()) return out;
  if (auto* rs = Engine::Current().FindService<RenderSystem>()) {
    for (Camera* c : rs->cameras()) {
      if (c->isActiveAndEnabled()) out.push_back(c);
    }
  }
  return out;
}

void Camera::OnEnable() {
  RenderSystem::Get().RegisterCamera(this);
}

void Camera::OnDisable() {
  if (auto* rs = Engine::Current().FindService<RenderSystem>()) rs->UnregisterCamera(this);
}

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

// Adding 0.5 before the cast rounds to the nearest pixel: 539.6 becomes 540, not 539.
int Camera::pixelWidth() const {
  return static_cast<int>(pixelRect().width + 0.5f);
}
int Camera::pixelHeight() const {
  return static_cast<int>(pixelRect().height + 0.5f);
}

float Camera::aspect() const {
  const Rect r = pixelRect();
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

// The orthographic size is half the view's height, so size 5 over 1000 pixels gives 10 / 1000 =
// 0.01. A rectangle without height gives 0 instead of dividing by it.
float Camera::worldUnitsPerPixel() const {
  const Rect r = pixelRect();
  return r.height > 0.0f ? 2.0f * orthographicSize_ / r.height : 0.0f;
}

Rect Camera::worldViewRect() const {
  const Vector3 p = transform().position();
  // A rotated camera sees more than its unrotated rectangle: use the circumscribed square then.
  const float halfH = orthographicSize_, halfW = orthographicSize_ * aspect();
  const bool rotated = Mathf::Abs(transform().eulerAngles().z) > 0.01f;
  // Half the diagonal reaches the corners at any angle: half sides of 4 and 3 give r = 5, so a
  // square of side 10.
  const float r = rotated ? Mathf::Sqrt(halfW * halfW + halfH * halfH) : 0.0f;
  return rotated ? Rect(p.x - r, p.y - r, 2 * r, 2 * r)
                 : Rect(p.x - halfW, p.y - halfH, 2 * halfW, 2 * halfH);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform& t = transform();
  // Taking off the position and then the rotation leaves the point in the camera's own axes, with
  // the view's centre at 0. With h = 10, a local y of 5 gives 5 / 10 + 0.5 = 1, the top edge.
  const Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
  const float h = 2.0f * orthographicSize_, w = h * aspect();
  return {local.x / w + 0.5f, local.y / h + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  const Transform& t = transform();
  const float h = 2.0f * orthographicSize_, w = h * aspect();
  const Vector3 local{(v.x - 0.5f) * w, (v.y - 0.5f) * h, v.z};
  return t.position() + t.rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  const Rect r = pixelRect();
  return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  const Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector2 Camera::WorldToDevicePoint(Vector3 world) const {
  const Vector3 s = WorldToScreenPoint(world);
  // Flips y for the top-left origin: on a screen 960 high, y = 900 becomes 60.
  return {s.x, static_cast<float>(Screen::height()) - s.y};
}

}  // namespace engine
