#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/RenderSystem.h"

namespace engine {

class Canvas;
class Graphic;
class GameObject;
class LayoutGroup;

// The per-engine interface state: the enabled canvases and layout groups. In LoopPhase::Render at order
// -10 (before the render system draws) it fits overlay canvases to the screen and rebuilds the layouts
// that changed; the canvases draw as one overlay of the render system (order 1000) after the cameras.
class UISystem : public EngineService {
 public:
  static constexpr int kRenderOrder = -10;
  static constexpr int kOverlayOrder = 1000;

  UISystem();
  ~UISystem() override;
  static UISystem& Get() { return Engine::Current().GetService<UISystem>(); }

  // Fits canvases and rebuilds dirty layouts now (the Render phase calls it).
  void UpdateLayout();
  // Draws every canvas (the overlay calls it).
  void Draw(Graphics2D& graphics);

  // Raycast targets under a screen point (pixels, origin bottom-left), topmost first: canvases in
  // reverse drawing order, and inside a canvas the last drawn first. Skips what a canvas group does not
  // let block, what a mask hides, and disabled or inactive graphics. Only the enabled raycast targets
  // are looked at (the pointer asks every frame; the many graphics that take no input cost nothing).
  void Raycast(Vector2 screenPoint, std::vector<Graphic*>& hits);

  // The enabled raycast targets (Graphic keeps its own entry up to date on enable, disable and
  // SetRaycastTarget); unordered.
  void AddRaycastTarget(Graphic* g);
  void RemoveRaycastTarget(Graphic* g);
  size_t raycastTargetCount() const { return targets_.size(); }

  // Canvases in drawing order (world-space first, then overlays by sorting order).
  std::vector<Canvas*> SortedCanvases();

  void Register(Canvas* c);
  void Unregister(Canvas* c);
  void Register(LayoutGroup* g);
  void Unregister(LayoutGroup* g);
  uint64_t NextSequence() { return ++sequence_; }

 private:
  std::vector<Canvas*> canvases_;
  std::vector<LayoutGroup*> layouts_;
  std::vector<Graphic*> targets_;
  uint64_t sequence_ = 0;
  LoopSystemId system_ = 0;
  RenderSystem::OverlayId overlay_ = 0;
};

}  // namespace engine
