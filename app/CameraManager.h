#pragma once
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Cancellation.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/TargetGroup.h"
#include "engine/render/VirtualCamera.h"
#include "framework/Singletons.h"

// The battle camera: a base camera panned with one finger and zoomed with two, a creation camera that
// frames the planet's start and a follow camera that frames the squad's target group; and the
// geometric questions about the view that combat and the planet ask.
class CameraManager : public Tamborel::MonoSingleton<CameraManager> {
 public:
  // Planet states that switch the cameras (the planet manager's Create and Play).
  static constexpr int kStateCreate = 1;
  static constexpr int kStatePlay = 2;

  bool IsStop = false;

  // Scene data: the three virtual cameras and the real camera (the engine's main camera when null).
  void SetCameras(engine::VirtualCamera* baseCamera, engine::VirtualCamera* followCamera,
                  engine::VirtualCamera* createCamera, engine::Camera* mainCamera);
  // The injection method of the battle scope.
  void Initialize(engine::TargetGroup* targetGroup);

  engine::Camera* MainCamera() const { return _mainCamera.get(); }

  void SetCameraZoom(int planetState);
  void SetCreateCamera(bool value);
  void SetCameraPos(engine::Vector3 pos);

  void AddGroup(engine::Transform* t);
  void RemoveGroup(engine::Transform* t);
  void SetTargetWeight(engine::Transform* t, float weight);

  engine::Vector2 GetRandomPositionsOutsideCamera(float weight);
  std::vector<engine::Vector3> GetRandomPositionsOutsideCamera(int count, float weight);
  engine::Vector3 GetRandomPositionInsideCamera(float weight);
  bool IsCameraRange(engine::Vector3 pos, float weight) const;

  void PanCamera(engine::Vector3 delta);
  void ZoomCamera(float delta, engine::Vector3 zoomCenter);

  // Tuning that the scene data may override.
  float _minDistanceFromEdge = 0.1f;
  float _maxDistanceFromEdge = 1.0f;
  float _moveSpeed = 0.01f;
  float _zoomSpeed = 1.0f;
  float _minZoom = 7.0f;
  float _maxZoom = 18.0f;
  engine::Vector2 _minPosition{-10.0f, -10.0f};
  engine::Vector2 _maxPosition{15.0f, 15.0f};

  engine::VirtualCamera* BaseCamera() const { return _virtualCamera.get(); }
  engine::VirtualCamera* FollowCamera() const { return _virtualFollowCamera.get(); }
  engine::VirtualCamera* CreateCamera() const { return _virtualCreateCamera.get(); }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  static bool IsOn(const engine::Ref<engine::VirtualCamera>& c);
  static void Switch(const engine::Ref<engine::VirtualCamera>& c, bool on);
  void HandleTouches();
  engine::Vector3 PointerPosition() const;

  engine::Ref<engine::VirtualCamera> _virtualCamera;
  engine::Ref<engine::VirtualCamera> _virtualFollowCamera;
  engine::Ref<engine::VirtualCamera> _virtualCreateCamera;
  engine::Ref<engine::Camera> _mainCamera;
  engine::Ref<engine::TargetGroup> _targetGroup;
  engine::Vector3 _centerPos;
  engine::Vector3 _lastPanPosition;
  int _panFingerId = 0;
  bool _wasZoomingLastFrame = false;
  std::optional<std::array<engine::Vector2, 2>> _lastZoomPositions;
  // The pending switch-off of the last SetCameraZoom; a newer call replaces it.
  std::optional<engine::CancellationTokenSource> _zoomOffCts;
};
