/*
 * Runs a skeleton through its frame: the animation state advances, then its pose is either applied
 * at once or, for a world skeleton out of view, left pending until something reads it through
 * skeleton(). Drawing turns the posed skeleton into world-space primitives and maps those to
 * device pixels with a function supplied by the camera or the canvas. While enabled, the component
 * is registered with the SkeletonSystem. Each rebuild raises the generation number, which is how a
 * BoneRef notices that its index belongs to an older skeleton.
 */
#include "engine/skeleton/SkeletonComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Prefetch.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics2D.h"
#include "engine/skeleton/SkeletonSystem.h"

namespace engine {

// The engine or the system may already be gone when a component is destroyed, so both are checked
// before the system is told to forget this pointer.
SkeletonComponent::~SkeletonComponent() {
  if (!Engine::HasCurrent()) return;
  if (SkeletonSystem* system = Engine::Current().FindService<SkeletonSystem>()) system->Remove(this);
}

void SkeletonComponent::Awake() {
  // A skeleton already built by SetSkeletonData before Awake is kept, along with whatever was
  // queued on its state.
  if (data_ && !skeleton_) Initialize(false);
}

void SkeletonComponent::OnEnable() {
  Renderer::OnEnable();
  Engine::Current().GetService<SkeletonSystem>().Add(this);
}

void SkeletonComponent::OnDisable() {
  if (SkeletonSystem* system = Engine::Current().FindService<SkeletonSystem>()) system->Remove(this);
  Renderer::OnDisable();
}

void SkeletonComponent::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  data_ = std::move(data);
  Initialize(true);
}

void SkeletonComponent::Initialize(bool overwrite) {
  // Compares the data pointer, not its contents: the same asset keeps its pose and animation
  // entries.
  if (!overwrite && skeleton_ && skeleton_->dataPtr() == data_) return;
  if (!data_) {
    // The state is disposed but not destroyed, because this may run inside one of its handlers,
    // with Update still on the stack.
    if (state_) state_->Dispose();
    skeleton_.reset();
    posePending_ = false;
    ++generation_;
    return;
  }
  if (state_) {
    state_->Reset(data_);
  } else {
    state_ = std::make_unique<AnimationState>(data_);
  }
  skeleton_ = std::make_unique<Skeleton>(data_);
  // A pending pose belonged to the old skeleton; finishing it on the new one would use a stale
  // scale and state.
  posePending_ = false;
  ++generation_;
}

float SkeletonComponent::FrameDelta() const {
  return Time::deltaTime();
}

void SkeletonComponent::UpdateAnimation(float deltaSeconds, const std::optional<Rect>& view) {
  // Initialize creates the state before the skeleton and never frees it, so a skeleton implies a
  // state here and in the methods below.
  if (!skeleton_) return;
  state_->Update(deltaSeconds * timeScale_);
  // A handler run by Update may have rebuilt or cleared this component.
  if (!skeleton_) return;
  // An interface skeleton's position is not in world units: only world skeletons wait.
  if (view && !drawnByCanvas_ && !MayShowIn(*view) && state_->DeferApply(*skeleton_)) {
    posePending_ = true;
    // The scale setters may change the mirroring before the pose is finished, so the values of
    // this update are saved.
    pendingScale_ = {skeleton_->scaleX, skeleton_->scaleY};
    return;
  }
  ApplyState();
}

void SkeletonComponent::PrefetchForUpdate() const {
  // The lines an update reads (the virtual table and the component's links in the first two, the
  // parts and the flags), not the renderer's fields between them.
  PrefetchBytes(this, 2 * 64);
  __builtin_prefetch(&data_);
  __builtin_prefetch(&timeScale_);
  __builtin_prefetch(&drawnByCanvas_);
}

void SkeletonComponent::PrefetchPartsForUpdate() const {
  if (!skeleton_) return;
  state_->PrefetchForUpdate();
  __builtin_prefetch(skeleton_.get());
  __builtin_prefetch(&skeleton_->slots());
  PrefetchObject(transform());
}

void SkeletonComponent::PrefetchPosesForUpdate() const {
  if (!skeleton_) return;
  state_->PrefetchPartsForUpdate();
  __builtin_prefetch(skeleton_->bones().data());
}

void SkeletonComponent::ApplyState() {
  if (!skeleton_) return;
  // The pose left for later first, so that Apply starts from the bones as they would have been.
  BringPoseUpToDate();
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

void SkeletonComponent::PosePending() const {
  // Cleared first, so that a read through skeleton() while the pose is being finished does not
  // start over.
  posePending_ = false;
  if (!skeleton_) return;
  state_->ApplyDeferred(*skeleton_);
  // The saved mirroring is swapped in for the one pass and the current one put back: if scaleX was
  // 1 at the update and has since been set to -1, the bones are computed with 1 and scaleX stays
  // -1 for the next pass.
  const float scaleX = skeleton_->scaleX, scaleY = skeleton_->scaleY;
  skeleton_->scaleX = pendingScale_.x;
  skeleton_->scaleY = pendingScale_.y;
  skeleton_->UpdateWorldTransform();
  skeleton_->scaleX = scaleX;
  skeleton_->scaleY = scaleY;
}

// Tests a square around the position, erring towards visible. With a pose reach of 3 and scales of
// 1 the reach is 6, so a skeleton at x = -5 still passes on the x axis for a view that starts at
// 0. It reads skeleton_ directly, since skeleton() would finish the very pose that is being left
// for later.
bool SkeletonComponent::MayShowIn(const Rect& view) const {
  if (!skeleton_) return false;
  const Transform& t = transform();
  const Vector3 position = t.position();
  const Vector3 scale = t.lossyScale();
  // Twice what the animations can reach: the game sets some bones itself (an aim, a muzzle).
  const float reach = 2.0f * data_->poseReach() * std::max(std::fabs(scale.x), std::fabs(scale.y)) *
                      std::max(std::fabs(skeleton_->scaleX), std::fabs(skeleton_->scaleY));
  return position.x + reach >= view.xMin() && position.x - reach <= view.xMax() &&
         position.y + reach >= view.yMin() && position.y - reach <= view.yMax();
}

BoneRef SkeletonComponent::GetBoneRefByName(std::string_view name) {
  BoneRef ref;
  if (!skeleton_) return ref;
  const int index = data_->FindBoneIndex(name);
  if (index < 0) return ref;
  ref.component_ = this;
  ref.index_ = index;
  ref.generation_ = generation_;
  return ref;
}

Bone* BoneRef::get() const {
  SkeletonComponent* component = component_.get();
  // The index is used only when the generations match, which means it was looked up in the data of
  // the present skeleton and is in range.
  if (!component || index_ < 0 || component->generation() != generation_) return nullptr;
  Skeleton* skeleton = component->skeleton();
  return skeleton ? &skeleton->bones()[static_cast<size_t>(index_)] : nullptr;
}

// The images of the origin and the two unit points give the matrix columns; subtracting the origin
// takes the translation out of them. An unrotated object at (10, 0) with scale 2 gives {2, 0, 0,
// 2, 10, 0}.
Affine2D SkeletonComponent::SkeletonToWorld() const {
  const Transform& t = transform();
  const Vector3 origin = t.TransformPoint(Vector3(0, 0, 0));
  const Vector3 ex = t.TransformPoint(Vector3(1, 0, 0)) - origin;
  const Vector3 ey = t.TransformPoint(Vector3(0, 1, 0)) - origin;
  return {ex.x, ey.x, ex.y, ey.y, origin.x, origin.y};
}

Vector3 SkeletonComponent::BoneWorldPoint(const Bone& bone) const {
  return transform().TransformPoint(Vector3(bone.worldX(), bone.worldY(), 0));
}

std::vector<SkeletonPrimitive> SkeletonComponent::BuildPrimitives() const {
  std::vector<SkeletonPrimitive> out;
  if (const Skeleton* posed = skeleton()) BuildSkeletonPrimitives(*posed, SkeletonToWorld(), fill(), out);
  return out;
}

FillTint SkeletonComponent::fill() const {
  const MaterialPropertyBlock* block = propertyBlock().isEmpty() ? nullptr : &propertyBlock();
  const Material& material = drawMaterial();
  return {material.ResolveFloat(kFillPhase, block), material.ResolveColor(kFillColor, block)};
}

void SkeletonComponent::SetMaterialOverride(const std::string& originalName,
                                            std::shared_ptr<const Material> replacement) {
  if (replacement) {
    materialOverrides_[originalName] = std::move(replacement);
  } else {
    materialOverrides_.erase(originalName);
  }
}

const Material& SkeletonComponent::drawMaterial() const {
  const Material& shared = *sharedMaterial();
  const auto it = materialOverrides_.find(shared.name());
  // A stored replacement is never null, as SetMaterialOverride erases the entry instead.
  return it != materialOverrides_.end() ? *it->second : shared;
}

void SkeletonComponent::Draw(Graphics2D& g, const Camera& camera) {
  // Outside the camera's view nothing would show: neither drawn nor posed for it.
  if (drawnByCanvas_ || !MayShowIn(camera.worldViewRect())) return;
  DrawShapes(
      g, [&camera](Vector2 w) { return camera.WorldToDevicePoint(Vector3(w.x, w.y, 0)); },
      1.0f / camera.worldUnitsPerPixel(), 1.0f);
}

void SkeletonComponent::DrawShapes(Graphics2D& g, const std::function<Vector2(Vector2)>& toDevice,
                                   float pixelsPerUnit, float alpha) {
  const Skeleton* posed = skeleton();
  if (!posed) return;
  // The scratch vectors are members so that their capacity carries over from one draw to the next.
  std::vector<SkeletonPrimitive>& shapes = drawScratch_;
  shapes.clear();
  BuildSkeletonPrimitives(*posed, SkeletonToWorld(), fill(), shapes);
  const Color tint = drawMaterial().color();
  std::vector<Vector2>& points = pointScratch_;
  for (const SkeletonPrimitive& p : shapes) {
    points.clear();
    for (const Vector2 w : p.points) points.push_back(toDevice(w));
    Color color = p.color * tint;
    color.a *= alpha;
    switch (p.shape) {
      case PrimitiveShape::Circle:
        // Only the centre goes through toDevice, so the radius has to be scaled separately.
        g.FillCircle(points[0], p.radius * pixelsPerUnit, color);
        break;
      case PrimitiveShape::Box:
      case PrimitiveShape::Sprite:  // drawn as its tinted box: no image lookup for skeleton sprites yet
      case PrimitiveShape::Polygon:
        g.FillPolygon(points.data(), static_cast<int>(points.size()), color);
        break;
      case PrimitiveShape::Line: {
        const float width = p.width * pixelsPerUnit;
        g.DrawPolyline(points.data(), 2, width, width, color, color);
        break;
      }
    }
  }
}

}  // namespace engine
