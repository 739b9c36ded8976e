#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// A ribbon behind a moving object: a point is kept whenever the object has moved `minVertexDistance`,
// and points older than `time` seconds (scaled) fade away. Widths and colours run from the head
// (start) to the tail (end). Clear() drops every point, for objects reused from a pool.
class TrailRenderer : public Renderer {
 public:
  float time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds; }
  float minVertexDistance() const { return minVertexDistance_; }
  void SetMinVertexDistance(float d) { minVertexDistance_ = d; }
  bool emitting() const { return emitting_; }
  void SetEmitting(bool e) { emitting_ = e; }
  float startWidth() const { return startWidth_; }
  void SetStartWidth(float w) { startWidth_ = w; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float w) { endWidth_ = w; }
  Color startColor() const { return startColor_; }
  void SetStartColor(Color c) { startColor_ = c; }
  Color endColor() const { return endColor_; }
  void SetEndColor(Color c) { endColor_ = c; }

  void Clear() {
    head_ = 0;
    count_ = 0;
  }
  int positionCount() const { return static_cast<int>(count_); }
  Vector3 GetPosition(int index) const;

  Bounds bounds() const override;
  void Draw(Graphics2D& g, const Camera& camera) override;

 protected:
  void LateUpdate() override;

 private:
  // A point is born at a frame's Time::time(), which is a float: kept as one, a point is 16 bytes.
  struct Point {
    Vector3 position;
    float born;
  };
  // A projectile's short trail keeps a handful of points, which fit in the component itself: its update
  // on every frame then reads the points beside the ring's counts instead of behind a pointer.
  static constexpr size_t kInlinePoints = 8;
  void Expire(double now);
  void Append(Point point);
  void Grow();
  size_t Slot(size_t index) const {
    const size_t slot = head_ + index;
    return slot < ringSize_ ? slot : slot - ringSize_;
  }
  const Point& At(size_t index) const { return ring_[Slot(index)]; }
  // A ring, oldest first from `head_`: a pooled projectile's trail is cleared and refilled for every
  // flight, and its points come and go every frame, without allocating once the ring has its size.
  // The fields read on every frame come first, then the inline points.
  Point* ring_ = inlinePoints_;
  size_t ringSize_ = kInlinePoints;  // kept so that finding a slot needs no division
  size_t head_ = 0;
  size_t count_ = 0;
  float time_ = 5.0f;
  float minVertexDistance_ = 0.1f;
  bool emitting_ = true;
  Point inlinePoints_[kInlinePoints];
  std::vector<Point> grownPoints_;  // the ring once it outgrew the inline points
  std::vector<Vector2> scratch_;
  float startWidth_ = 0.2f, endWidth_ = 0.0f;
  Color startColor_ = Color::white(), endColor_ = Color(1, 1, 1, 0);
};

}  // namespace engine
