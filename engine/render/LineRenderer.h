/*
 * Holds a line's points and styling, which the setters change freely between frames because bounds
 * and Draw recompute everything from the current values.
 */
#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// A line through a list of points, with widths and colours interpolated from the first to the last.
class LineRenderer : public Renderer {
 public:
  int positionCount() const { return static_cast<int>(positions_.size()); }
  // A negative count clears the list. Shrinking drops points from the end, and growing keeps the
  // existing ones and appends default points.
  void SetPositionCount(int count) { positions_.resize(static_cast<size_t>(count < 0 ? 0 : count)); }
  // An index outside the list is ignored here, and GetPosition returns a default point for it;
  // neither grows the list, so set the count first.
  void SetPosition(int index, Vector3 p);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> points) { positions_ = std::move(points); }
  const std::vector<Vector3>& positions() const { return positions_; }

  float startWidth() const { return startWidth_; }
  void SetStartWidth(float w) { startWidth_ = w; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float w) { endWidth_ = w; }
  void SetWidth(float w) { startWidth_ = endWidth_ = w; }
  Color startColor() const { return startColor_; }
  void SetStartColor(Color c) { startColor_ = c; }
  Color endColor() const { return endColor_; }
  void SetEndColor(Color c) { endColor_ = c; }
  void SetColor(Color c) { startColor_ = endColor_ = c; }
  // Points in world space (default) or relative to the transform.
  bool useWorldSpace() const { return useWorldSpace_; }
  // Only changes how the stored points are read; they aren't converted, so switching can move the
  // line.
  void SetUseWorldSpace(bool w) { useWorldSpace_ = w; }
  bool loop() const { return loop_; }
  void SetLoop(bool l) { loop_ = l; }

  Bounds bounds() const override;
  void Draw(Graphics2D& g, const Camera& camera) override;

 private:
  Vector3 WorldPoint(int index) const;
  std::vector<Vector3> positions_;
  // Device-space points of the latest Draw, kept as a member so that its memory is reused from
  // frame to frame.
  std::vector<Vector2> scratch_;
  float startWidth_ = 0.1f, endWidth_ = 0.1f;
  Color startColor_ = Color::white(), endColor_ = Color::white();
  bool useWorldSpace_ = true;
  bool loop_ = false;
};

}  // namespace engine
