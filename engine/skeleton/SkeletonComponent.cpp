#include "engine/skeleton/SkeletonComponent.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics2D.h"
#include "engine/skeleton/SkeletonSystem.h"

namespace engine {

SkeletonComponent::~SkeletonComponent() {
  if (!Engine::HasCurrent()) return;
  if (SkeletonSystem* system = Engine::Current().FindService<SkeletonSystem>()) system->Remove(this);
}

void SkeletonComponent::Awake() {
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
  if (!overwrite && skeleton_ && skeleton_->dataPtr() == data_) return;
  if (!data_) {
    if (state_) state_->Dispose();
    skeleton_.reset();
    ++generation_;
    return;
  }
  if (state_) {
    state_->Reset(data_);
  } else {
    state_ = std::make_unique<AnimationState>(data_);
  }
  skeleton_ = std::make_unique<Skeleton>(data_);
  ++generation_;
}

float SkeletonComponent::FrameDelta() const {
  return Time::deltaTime();
}

void SkeletonComponent::UpdateAnimation(float deltaSeconds) {
  if (!skeleton_) return;
  state_->Update(deltaSeconds * timeScale_);
  ApplyState();
}

void SkeletonComponent::ApplyState() {
  // A handler run by Update may have rebuilt or cleared this component.
  if (!skeleton_) return;
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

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
  if (skeleton_) BuildSkeletonPrimitives(*skeleton_, SkeletonToWorld(), fill(), out);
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
  return it != materialOverrides_.end() ? *it->second : shared;
}

void SkeletonComponent::Draw(Graphics2D& g, const Camera& camera) {
  if (drawnByCanvas_) return;
  DrawShapes(
      g, [&camera](Vector2 w) { return camera.WorldToDevicePoint(Vector3(w.x, w.y, 0)); },
      1.0f / camera.worldUnitsPerPixel(), 1.0f);
}

void SkeletonComponent::DrawShapes(Graphics2D& g, const std::function<Vector2(Vector2)>& toDevice,
                                   float pixelsPerUnit, float alpha) {
  if (!skeleton_) return;
  std::vector<SkeletonPrimitive>& shapes = drawScratch_;
  shapes.clear();
  BuildSkeletonPrimitives(*skeleton_, SkeletonToWorld(), fill(), shapes);
  const Color tint = drawMaterial().color();
  std::vector<Vector2>& points = pointScratch_;
  for (const SkeletonPrimitive& p : shapes) {
    points.clear();
    for (const Vector2 w : p.points) points.push_back(toDevice(w));
    Color color = p.color * tint;
    color.a *= alpha;
    switch (p.shape) {
      case PrimitiveShape::Circle:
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
