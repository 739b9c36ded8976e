#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;
class Graphics2D;
class SortingGroup;

// Base of everything the render system draws in the world. Renderers are drawn by sorting layer
// (SortingLayer order), then sorting order, then farther z first; an enclosing SortingGroup draws its
// renderers together at the group's layer and order.
class Renderer : public Behaviour {
 public:
  int sortingLayerID() const { return sortingLayerId_; }
  void SetSortingLayerID(int id) { sortingLayerId_ = id; }
  std::string sortingLayerName() const;
  void SetSortingLayerName(std::string_view name);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // The renderer's own material: a copy of the shared one made on first use, so changes stay local.
  const std::shared_ptr<Material>& material();
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> m);
  void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }

  // Per-renderer overrides of material values.
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  const MaterialPropertyBlock& propertyBlock() const { return block_; }
  // One float of the overrides, changed in place (an animated value set every frame copies nothing).
  void SetPropertyFloat(std::string_view name, float value) { block_.SetFloat(name, value); }

  // World-space box of what is drawn, for culling (an empty box is never culled).
  virtual Bounds bounds() const { return {}; }
  virtual void Draw(Graphics2D& g, const Camera& camera) = 0;

  // Set by the render system.
  int registryIndex = -1;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class RenderSystem;
  // What sorting reads of every renderer every frame stays together, next to registryIndex.
  int sortingLayerId_ = 0;
  int sortingOrder_ = 0;
  int drawIndex_ = -1;         // its place in the render system's draw list, so leaving it is one write
  uint64_t collectStamp_ = 0;  // the render system's sorting pass that saw it last
  // The outermost enabled group above, as found when the hierarchy had `sortGroupVersion_`; the
  // render system forgets it when a group above changes state.
  const SortingGroup* sortGroup_ = nullptr;
  uint32_t sortGroupVersion_ = 0;
  bool sortGroupKnown_ = false;
  bool ownsMaterial_ = false;
  std::shared_ptr<Material> material_ = Material::Default();
  MaterialPropertyBlock block_;
};

}  // namespace engine
