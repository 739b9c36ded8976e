#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/BoneRef.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonPrimitives.h"

namespace engine {

// What the world and UI skeleton components share: a data asset, the skeleton and animation state
// built from it, and a per-frame update in LoopPhase::Animation (SkeletonSystem): the state advances
// by the frame's delta x timeScale(), is applied, and the bones' world transforms are recomputed.
// A world skeleton the main camera does not show still advances (its events fire on time) but leaves
// posing for later: whatever reaches the skeleton through this component (skeleton(), a drawing, a
// BoneRef) first gets the pose it would have had, so nothing can read a stale bone.
// As a Renderer it is drawn in its sorting layer and order; the property block (or material) values
// "_FillPhase" and "_FillColor" tint it (the elite glow).
class SkeletonComponent : public Renderer {
 public:
  ~SkeletonComponent() override;

  // Swaps the data asset and rebuilds (Initialize(true)): entries of the old state and their handlers
  // are dropped. Null clears the component.
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
  const std::shared_ptr<const SkeletonData>& skeletonData() const { return data_; }

  // Builds the skeleton (setup pose) and an empty animation state from the data asset. Without
  // overwrite a component that is already built for that data is left as it is. With overwrite every
  // entry of the old state is dropped together with its handlers, which never fire again.
  void Initialize(bool overwrite);
  bool valid() const { return skeleton_ != nullptr; }
  // Null while there is no data. Do not keep these pointers past the current call: Initialize
  // replaces the skeleton, and the next update may leave its pose for later (hold a BoneRef instead).
  Skeleton* skeleton() {
    BringPoseUpToDate();
    return skeleton_.get();
  }
  const Skeleton* skeleton() const {
    BringPoseUpToDate();
    return skeleton_.get();
  }
  // What the skeleton shows that is not its pose, its tint and its mirroring (Skeleton::color,
  // scaleX/scaleY), reached without bringing a pose left for later up to date: such a pose is
  // finished with the mirroring of the update that left it, as it would have been then. Without a
  // skeleton the setters do nothing and the getters give white and (1, 1).
  Color skeletonColor() const { return skeleton_ ? skeleton_->color : Color::white(); }
  void SetSkeletonColor(Color color) {
    if (skeleton_) skeleton_->color = color;
  }
  Vector2 skeletonScale() const {
    return skeleton_ ? Vector2{skeleton_->scaleX, skeleton_->scaleY} : Vector2{1, 1};
  }
  void SetSkeletonScale(Vector2 scale) {
    if (!skeleton_) return;
    skeleton_->scaleX = scale.x;
    skeleton_->scaleY = scale.y;
  }
  // A bone that stays valid across frames (see BoneRef); empty when there is no such bone.
  BoneRef GetBoneRefByName(std::string_view name);
  AnimationState* animationState() { return skeleton_ ? state_.get() : nullptr; }
  // Changes on every rebuild, so that followers know to look their bone up again.
  uint64_t generation() const { return generation_; }

  // Multiplies the delta time of this component (the state has its own time scale as well).
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

  // One step: advance the state, apply it, update world transforms. The system calls it every frame
  // with the main camera's world view: a world skeleton outside it leaves its pose for later.
  void UpdateAnimation(float deltaSeconds, const std::optional<Rect>& view = std::nullopt);
  // Applies the state as it is (no time passes) and updates world transforms.
  void ApplyState();
  // True while the last update left the pose for later.
  bool posePending() const { return posePending_; }
  // Whether the skeleton may show inside `view` (world units): its position padded by its reach.
  bool MayShowIn(const Rect& view) const;

  // Skeleton space -> world space (through this object's transform).
  Affine2D SkeletonToWorld() const;
  Vector3 BoneWorldPoint(const Bone& bone) const;
  // The visible attachments in world space, back to front.
  std::vector<SkeletonPrimitive> BuildPrimitives() const;
  FillTint fill() const;

  // Material overrides: while a replacement is set for the material this component draws with (its
  // shared material, matched by name), the replacement is drawn instead: its colour multiplies the
  // shapes' colours, and its fill values hold where the property block sets none. Overrides survive
  // data swaps; clearing them returns to the shared material.
  void SetMaterialOverride(const std::string& originalName, std::shared_ptr<const Material> replacement);
  void ClearMaterialOverrides() { materialOverrides_.clear(); }
  // The material drawn with: the override of the shared material's name, else the shared material.
  const Material& drawMaterial() const;

  // Set while an interface graphic draws this skeleton inside its canvas: the world draw skips it.
  void SetDrawnByCanvas(bool drawnByCanvas) { drawnByCanvas_ = drawnByCanvas; }
  bool drawnByCanvas() const { return drawnByCanvas_; }
  // Draws the posed shapes; `toDevice` maps world points to device pixels, `pixelsPerUnit` scales
  // radii and widths, and `alpha` multiplies every colour's alpha.
  void DrawShapes(Graphics2D& g, const std::function<Vector2(Vector2)>& toDevice, float pixelsPerUnit,
                  float alpha);

  static constexpr const char* kFillPhase = "_FillPhase";
  static constexpr const char* kFillColor = "_FillColor";

  void Draw(Graphics2D& g, const Camera& camera) override;

  // Seconds of the frame this component advances by (scaled time; the UI variant may use unscaled).
  virtual float FrameDelta() const;

  // Ask the cache ahead of a pass over many skeletons for what UpdateAnimation reads, each step once
  // the one before is in: this component's own fields, then its state, skeleton and transform, then
  // the state's track entries and the skeleton's bones.
  void PrefetchForUpdate() const;
  void PrefetchPartsForUpdate() const;
  void PrefetchPosesForUpdate() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void BringPoseUpToDate() const {
    if (posePending_) PosePending();
  }
  void PosePending() const;

  std::shared_ptr<const SkeletonData> data_;
  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;  // kept across rebuilds: a handler may rebuild mid-delivery
  // The pose is left for later; const reads bring it up to date, as the pose is a cache of the state.
  mutable bool posePending_ = false;
  Vector2 pendingScale_{1, 1};  // the mirroring when the pose was left for later
  float timeScale_ = 1;
  uint64_t generation_ = 0;
  std::unordered_map<std::string, std::shared_ptr<const Material>> materialOverrides_;
  bool drawnByCanvas_ = false;
  std::vector<SkeletonPrimitive> drawScratch_;
  std::vector<Vector2> pointScratch_;
};

}  // namespace engine
