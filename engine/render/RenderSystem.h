#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Graphics2D.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Camera;
class GameObject;
class Renderer;
class SortingGroup;

// The per-engine drawing state: the device, the enabled cameras and renderers. In LoopPhase::Render
// (order 0) it clears the device, draws every camera (by depth) with its renderers sorted, then the
// overlays (screen-space interface, by order), and presents. Until a device is set it draws on a null
// device of 540x960.
class RenderSystem : public EngineService {
 public:
  using OverlayId = uint64_t;
  using Overlay = std::function<void(Graphics2D&)>;

  RenderSystem();
  ~RenderSystem() override;

  static RenderSystem& Get() { return Engine::Current().GetService<RenderSystem>(); }

  void SetDevice(std::unique_ptr<RenderDevice> device);
  RenderDevice& device() { return *device_; }
  Graphics2D& graphics() { return graphics_; }

  // Drawn after the cameras in ascending order (ties: in the order added).
  OverlayId AddOverlay(int order, Overlay draw);
  void RemoveOverlay(OverlayId id);

  // Draws one frame now (the Render phase calls it while drawing is on).
  void Render();
  // Off: the Render phase draws nothing (a run nobody watches); Render() still draws when called.
  void SetDrawing(bool drawing) { drawing_ = drawing; }
  bool drawing() const { return drawing_; }
  // The renderers of the coming frame in draw order (active, enabled).
  const std::vector<Renderer*>& CollectSorted();
  // Writes the last frame as PNG; false when the device keeps no pixels or the file cannot be written.
  bool SaveScreenshot(const std::filesystem::path& path);
  int64_t framesRendered() const { return frames_; }

  // Kept by the components themselves.
  void Register(Renderer* r);
  void Unregister(Renderer* r);
  void RegisterGroup(SortingGroup* g);
  void UnregisterGroup(SortingGroup* g);
  void RegisterCamera(Camera* c);
  void UnregisterCamera(Camera* c);
  const std::vector<Camera*>& cameras() const { return cameras_; }
  size_t rendererCount() const { return renderers_.size(); }

 private:
  struct OverlayEntry {
    OverlayId id;
    int order;
    Overlay draw;
  };
  struct SortEntry {
    unsigned __int128 key;
    Renderer* renderer;
  };
  void AddSortEntry(Renderer* r);
  void PrefetchForSorting(size_t i) const;
  // The outermost counted group on `object` or above it, or null.
  const SortingGroup* FindOutermostGroup(const GameObject& object) const;
  // Makes every renderer on `top` or below it look for its group again at its next sorting.
  void ForgetGroupsBelow(const GameObject& top);

  std::unique_ptr<RenderDevice> device_;
  Graphics2D graphics_;
  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
  struct GroupRef {
    const GameObject* object;
    const SortingGroup* group;
  };
  std::vector<SortingGroup*> groups_;
  // The groups counted enabled by the last pass, by object (then rank); rebuilt when that set changes.
  std::vector<GroupRef> groupIndex_;
  bool groupIndexStale_ = false;
  std::vector<Renderer*> forgetScratch_;
  uint64_t collectStamp_ = 0;
  std::vector<OverlayEntry> overlays_;
  std::vector<SortEntry> sortScratch_;
  std::vector<Renderer*> sorted_;
  OverlayId nextOverlay_ = 1;
  LoopSystemId system_ = 0;
  int64_t frames_ = 0;
  bool drawing_ = true;
};

}  // namespace engine
