/*
 * Finds the canvas that governs an object, fits overlay canvases to the screen, converts points
 * between screen, world and device space, and combines group settings up the parent chain. Canvas
 * lookups walk the parents afresh on each call and count only active, enabled ancestors, so
 * reparenting or disabling one shows at once. The root's render mode decides the conversions:
 * under an overlay root, world x and y are screen pixels; otherwise the main camera converts.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  // Set before registering, so the canvas already has its number when UISystem receives it; each
  // enable takes a new one.
  enableSequence_ = UISystem::Get().NextSequence();
  UISystem::Get().Register(this);
}

void Canvas::OnDisable() {
  if (auto* ui = Engine::Current().FindService<UISystem>()) ui->Unregister(this);
}

bool Canvas::isRootCanvas() const {
  for (Transform* p = transform().parent(); p; p = p->parent()) {
    if (auto* c = p->gameObject().GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return false;
  }
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (Transform* p = transform().parent(); p; p = p->parent()) {
    if (auto* c = p->gameObject().GetComponent<Canvas>(); c && c->isActiveAndEnabled()) root = c;
  }
  return root;
}

Canvas* Canvas::sortingCanvas() {
  if (overrideSorting_) return this;
  for (Transform* p = transform().parent(); p; p = p->parent()) {
    if (auto* c = p->gameObject().GetComponent<Canvas>(); c && c->isActiveAndEnabled()) {
      // Nested canvases without an override are passed over: the nearest overriding ancestor wins,
      // else the root.
      if (c->overrideSorting_ || c->isRootCanvas()) return c;
    }
  }
  return this;
}

float Canvas::scaleFactor() const {
  const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
  if (root->renderMode_ == RenderMode::WorldSpace) return 1.0f;
  const float s = Screen::referenceScale();
  // Keeps the result positive, since FitToScreen divides by it.
  return s > 0.0f ? s : 1.0f;
}

Vector2 Canvas::referenceResolution() const {
  return {static_cast<float>(Screen::kReferenceWidth), static_cast<float>(Screen::kReferenceHeight)};
}

void Canvas::FitToScreen() {
  if (renderMode_ != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) return;
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  const float scale = scaleFactor();
  const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  Transform& t = transform();
  t.SetLocalScale({scale, scale, 1});
  t.SetLocalRotation(Quaternion::identity());
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({0, 0});
  rt->SetPivot({0.5f, 0.5f});
  // With both anchors at one point the size delta is the full size. A 1920x1080 screen at scale
  // 1.5 gives 1280x720 units, which the local scale brings back to 1920x1080, centred at (960,
  // 540).
  rt->SetSizeDelta(screen / scale);
  rt->SetAnchoredPosition(screen * 0.5f);
}

bool Canvas::ScreenToWorld(Vector2 screen, Vector3& world) const {
  const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
  if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) {
    world = {screen.x, screen.y, 0};
    return true;
  }
  const Camera* cam = Camera::main();
  // Failure leaves `world` untouched; WorldToScreen has no flag and returns a default vector
  // instead.
  if (!cam) return false;
  // Orthographic: the ray is along +z, so the point on the canvas plane has the screen point's x, y.
  const Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  // Depth comes from the root, so points for a nested canvas also land on the root's plane.
  world = {w.x, w.y, root->transform().position().z};
  return true;
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
  const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
  if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) return {world.x, world.y};
  const Camera* cam = Camera::main();
  if (!cam) return {};
  const Vector3 s = cam->WorldToScreenPoint(world);
  return {s.x, s.y};
}

bool Canvas::WorldToDevice(Vector3 world, Vector2& device) const {
  const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
  if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) {
    // Device y counts down from the top: at height 1080, world y 100 becomes 980.
    device = {world.x, static_cast<float>(Screen::height()) - world.y};
    return true;
  }
  const Camera* cam = Camera::main();
  if (!cam) return false;
  device = cam->WorldToDevicePoint(world);
  return true;
}

void CanvasGroup::SetAlpha(float a) {
  alpha_ = Mathf::Clamp01(a);
}

// Multiplies from the object upwards: 0.5 inside a 0.8 group gives 0.4, or 0.5 if the inner group
// ignores its parents. A disabled group is skipped along with its ignore flag.
float CanvasGroup::CombinedAlpha(const GameObject& object) {
  float a = 1.0f;
  for (const GameObject* o = &object; o; o = o->parentObject()) {
    if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) {
      a *= g->alpha_;
      if (g->ignoreParentGroups_) break;
    }
  }
  return a;
}

bool CanvasGroup::CombinedInteractable(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parentObject()) {
    if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) {
      // Tested before the ignore flag, so a group that ignores its parents still applies its own
      // setting.
      if (!g->interactable_) return false;
      if (g->ignoreParentGroups_) break;
    }
  }
  return true;
}

bool CanvasGroup::CombinedBlocksRaycasts(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parentObject()) {
    if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) {
      if (!g->blocksRaycasts_) return false;
      // Reached only when this group lets raycasts through; blocking groups further up then no
      // longer count.
      if (g->ignoreParentGroups_) break;
    }
  }
  return true;
}

}  // namespace engine
