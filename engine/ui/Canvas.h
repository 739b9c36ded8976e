#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class RectTransform;
class Camera;

// The root of an interface tree. A screen-overlay canvas covers the screen: its rect is the screen in
// reference units (1080x1920 fitted inside the screen), its scale turns them into screen pixels, so its
// world space is screen pixels with the origin at the bottom-left. A world-space canvas is an ordinary
// rect in the world, seen by the main camera. Canvases draw after the cameras, world-space ones first,
// then the overlays by sorting order (ties: the order they were enabled). A nested canvas draws with its
// root unless it overrides sorting, in which case it draws on its own at its own sorting order.
class Canvas : public Behaviour {
 public:
  enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool v) { overrideSorting_ = v; }
  bool isRootCanvas() const;
  // The outermost enabled canvas above (or this one).
  Canvas* rootCanvas();
  // The canvas this one draws and sorts with: itself when it is a root or overrides sorting.
  Canvas* sortingCanvas();
  // Screen pixels per canvas unit for overlays; 1 for world space.
  float scaleFactor() const;
  Vector2 referenceResolution() const;

  // Puts an overlay canvas's rect on the current screen (done every frame before layout and drawing).
  void FitToScreen();
  // Screen point (pixels, origin bottom-left) to this canvas's world space, and back.
  bool ScreenToWorld(Vector2 screen, Vector3& world) const;
  Vector2 WorldToScreen(Vector3 world) const;
  // The device point (drawing API pixels) of a world point of this canvas; false without a camera.
  bool WorldToDevice(Vector3 world, Vector2& device) const;

  // Order in which canvases were enabled; breaks ties between equal sorting orders.
  uint64_t enableSequence() const { return enableSequence_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  uint64_t enableSequence_ = 0;
};

// Fades and gates a subtree: alpha multiplies every graphic below; interactable off makes every control
// below non-interactable; blocksRaycasts off lets the pointer pass through the subtree. Nested groups
// combine (alphas multiply, flags AND) unless a group ignores its parents.
class CanvasGroup : public Behaviour {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float a);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

  // Combined values of the enabled groups on `object` and above.
  static float CombinedAlpha(const GameObject& object);
  static bool CombinedInteractable(const GameObject& object);
  static bool CombinedBlocksRaycasts(const GameObject& object);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
