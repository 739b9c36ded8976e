#pragma once
#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"

namespace engine {

// An orthographic camera looking along +z. Screen points are pixels with the origin at the bottom-left
// (as touches report them); viewport points are 0..1 over the camera's rect; device points are the
// drawing API's pixels (origin top-left). The z of a screen or viewport point is the distance in front
// of the camera.
class Camera : public Behaviour {
 public:
  // The enabled camera tagged "MainCamera"; else the first enabled camera; else null.
  static Camera* main();
  // The main camera's world view rectangle; none without an active main camera.
  static std::optional<Rect> MainWorldView();
  static std::vector<Camera*> allCameras();

  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size > 0.0001f ? size : 0.0001f; }
  bool orthographic() const { return true; }
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color c) { backgroundColor_ = c; }
  bool clearsBackground() const { return clears_; }
  void SetClearsBackground(bool clears) { clears_ = clears; }
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  float nearClipPlane() const { return near_; }
  void SetNearClipPlane(float v) { near_ = v; }
  float farClipPlane() const { return far_; }
  void SetFarClipPlane(float v) { far_ = v; }
  uint32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
  // Normalised viewport rectangle on the screen.
  Rect rect() const { return rect_; }
  void SetRect(Rect r) { rect_ = r; }

  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  // World units per screen pixel.
  float worldUnitsPerPixel() const;
  // The world rectangle the camera sees (ignoring rotation).
  Rect worldViewRect() const;

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // For the drawing API.
  Vector2 WorldToDevicePoint(Vector3 world) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float orthographicSize_ = 5.0f;
  Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
  bool clears_ = true;
  float depth_ = -1.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  uint32_t cullingMask_ = 0xFFFFFFFFu;
  Rect rect_{0, 0, 1, 1};
};

}  // namespace engine
