/*
 * Walks the slots in draw order and turns each visible attachment into one shape, its points
 * carried from bone space through skeleton space to the target space. The list is only appended
 * to, so shapes from earlier calls stay in it. A sprite's path is a pointer into the attachment,
 * so the skeleton data must outlive the list.
 */
#include "engine/skeleton/SkeletonPrimitives.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

void BuildSkeletonPrimitives(const Skeleton& skeleton, const Affine2D& toTarget, FillTint fill,
                             std::vector<SkeletonPrimitive>& out) {
  const float phase = Mathf::Clamp01(fill.phase);
  for (const int slotIndex : skeleton.drawOrder()) {
    const Slot& slot = skeleton.slots()[static_cast<size_t>(slotIndex)];
    const Attachment* attachment = slot.attachment();
    if (!attachment) continue;
    Color color = skeleton.color * slot.color * attachment->color;
    // Tested before the tint, which leaves alpha alone and so cannot make a hidden shape visible.
    if (color.a <= 0) continue;
    // Phase 0.25 moves a red of 0.2 towards 1.0 by a quarter of the gap, to 0.4.
    color.r += (fill.color.r - color.r) * phase;
    color.g += (fill.color.g - color.g) * phase;
    color.b += (fill.color.b - color.b) * phase;

    const Bone& bone = skeleton.bones()[static_cast<size_t>(slot.boneIndex())];
    // Bone space -> skeleton space -> target space, composed once per attachment.
    const Affine2D boneMap{bone.a(), bone.b(), bone.c(), bone.d(), bone.worldX(), bone.worldY()};
    const Affine2D& t = toTarget;
    // The bone map applies first, so its translation also passes through the target's matrix: with
    // a target scale of 2 and tx 10, a bone at x 3 lands at 16.
    const Affine2D map{
        t.a * boneMap.a + t.b * boneMap.c,          t.a * boneMap.b + t.b * boneMap.d,
        t.c * boneMap.a + t.d * boneMap.c,          t.c * boneMap.b + t.d * boneMap.d,
        t.a * boneMap.tx + t.b * boneMap.ty + t.tx, t.c * boneMap.tx + t.d * boneMap.ty + t.ty};

    SkeletonPrimitive p;
    p.slot = slotIndex;
    p.color = color;
    // Placement of boxes, sprites and circles inside the bone.
    const float radians = attachment->rotation * Mathf::Deg2Rad;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    auto placed = [&](float lx, float ly) {
      return map.Apply({attachment->x + cosine * lx - sine * ly, attachment->y + sine * lx + cosine * ly});
    };
    switch (attachment->type) {
      case AttachmentType::Circle:
        p.shape = PrimitiveShape::Circle;
        p.points = {placed(0, 0)};
        // The root of the determinant is the mean scale: 2 by 2 doubles the radius, 2 by 0.5 keeps
        // it. A mirrored bone has a negative determinant, hence fabs, without which sqrt would
        // give NaN.
        p.radius = attachment->radius * std::sqrt(std::fabs(map.a * map.d - map.b * map.c));
        break;
      case AttachmentType::Box:
      case AttachmentType::Sprite: {
        p.shape = attachment->type == AttachmentType::Box ? PrimitiveShape::Box : PrimitiveShape::Sprite;
        const float hw = attachment->width * 0.5f, hh = attachment->height * 0.5f;
        // Corners run around the outline, centred on the attachment's x and y.
        p.points = {placed(-hw, -hh), placed(hw, -hh), placed(hw, hh), placed(-hw, hh)};
        if (p.shape == PrimitiveShape::Sprite) p.sprite = &attachment->sprite;
        break;
      }
      case AttachmentType::Polygon:
        p.shape = PrimitiveShape::Polygon;
        p.points.reserve(attachment->points.size());
        for (const Vector2 v : attachment->points) p.points.push_back(map.Apply(v));
        break;
      case AttachmentType::Line:
        p.shape = PrimitiveShape::Line;
        p.points = {map.Apply(attachment->points[0]), map.Apply(attachment->points[1])};
        p.width = attachment->width * std::sqrt(std::fabs(map.a * map.d - map.b * map.c));
        break;
    }
    out.push_back(std::move(p));
  }
}

}  // namespace engine
