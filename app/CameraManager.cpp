/*
 * Switches the battle's virtual cameras, turns touches into panning and zooming of the base
 * camera, and answers position questions through the real camera's viewport. SetCameras must come
 * before Initialize, which opens with the creation view. SetCameraZoom shows the creation or
 * follow camera for a second; while either is on, Update copies the real camera's position and
 * size to the base camera, so that touch control resumes from the picture on screen. IsStop blocks
 * touches but not this copying.
 */
#include "app/CameraManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/task/Task.h"
#include "engine/task/Waits.h"

void CameraManager::SetCameras(engine::VirtualCamera* baseCamera, engine::VirtualCamera* followCamera,
                               engine::VirtualCamera* createCamera, engine::Camera* mainCamera) {
  _virtualCamera = baseCamera;
  _virtualFollowCamera = followCamera;
  _virtualCreateCamera = createCamera;
  _mainCamera = mainCamera;
}

void CameraManager::Initialize(engine::TargetGroup* targetGroup) {
  _targetGroup = targetGroup;
  if (!_mainCamera) _mainCamera = engine::Camera::main();
  if (_virtualCamera) _virtualCamera->transform().SetLocalPosition(engine::Vector3(0, 0, 0));
  // Null cameras are skipped, so without SetCameras beforehand there would be no opening creation
  // view.
  SetCameraZoom(kStateCreate);
}

// A camera that was never set counts as off.
bool CameraManager::IsOn(const engine::Ref<engine::VirtualCamera>& c) {
  return c && c->gameObject().activeSelf();
}

void CameraManager::Switch(const engine::Ref<engine::VirtualCamera>& c, bool on) {
  if (c) c->gameObject().SetActive(on);
}

// State 1 turns the creation camera on and the follow camera off, 2 does the reverse, and other
// values turn both off at once. After 1000 ms both go off whatever the state, which also ends a
// SetCreateCamera(true) made within that second.
void CameraManager::SetCameraZoom(int planetState) {
  Switch(_virtualCreateCamera, planetState == kStateCreate);
  Switch(_virtualFollowCamera, planetState == kStatePlay);
  // Only the newest call may switch the cameras off: an older call's switch-off would otherwise cut
  // the camera this call has just turned on short of its second.
  if (_zoomOffCts) {
    _zoomOffCts->Cancel();
    _zoomOffCts->Dispose();
  }
  // Linked to the manager's destroy token, so the wait is cancelled by a newer call or by
  // destruction, whichever comes first.
  _zoomOffCts = engine::CancellationTokenSource::CreateLinkedTokenSource({destroyCancellationToken()});
  [](engine::Ref<CameraManager> self, engine::CancellationToken token) -> engine::Task<> {
    if (!co_await engine::Delay(1000, token).SuppressCancellationThrow()) co_return;
    if (!self) co_return;
    Switch(self->_virtualCreateCamera, false);
    Switch(self->_virtualFollowCamera, false);
  }(engine::Ref<CameraManager>(this), _zoomOffCts->Token())
                                                                              .Forget();
}

void CameraManager::SetCreateCamera(bool value) {
  Switch(_virtualCreateCamera, value);
}

// Also moves the middle of the area that PanCamera allows. The base camera is not moved here; it
// is brought inside the new limits at its next pan.
void CameraManager::SetCameraPos(engine::Vector3 pos) {
  _centerPos = engine::Vector3(pos.x, pos.y, 0);
  if (_virtualCreateCamera) _virtualCreateCamera->transform().SetPosition(engine::Vector3(pos.x, pos.y, -10));
}

void CameraManager::AddGroup(engine::Transform* t) {
  if (_targetGroup && t) _targetGroup->AddMember(t, 1.0f, 1.0f);
}

void CameraManager::RemoveGroup(engine::Transform* t) {
  // The lookup makes removal harmless for a transform that is not in the group, such as one
  // removed twice.
  if (_targetGroup && t && _targetGroup->FindMember(t) >= 0) _targetGroup->RemoveMember(t);
}

void CameraManager::SetTargetWeight(engine::Transform* t, float weight) {
  if (_targetGroup && t) _targetGroup->SetWeight(t, weight);
}

engine::Vector3 CameraManager::PointerPosition() const {
  return engine::Input::mousePosition();
}

void CameraManager::Update() {
  if (IsOn(_virtualCreateCamera) || IsOn(_virtualFollowCamera)) {
    // The base camera takes over from wherever the blend leaves the real camera, without a jump.
    if (_virtualCamera && _mainCamera) {
      _virtualCamera->transform().SetPosition(_mainCamera->transform().position());
      _virtualCamera->SetOrthographicSize(_mainCamera->orthographicSize());
    }
    // Kept at the pointer while panning is off, here and under IsStop, so that a finger already
    // down does not pan by the whole distance it covered in the meantime.
    _lastPanPosition = PointerPosition();
  } else if (!IsStop) {
    HandleTouches();
  } else {
    _lastPanPosition = PointerPosition();
  }
}

void CameraManager::HandleTouches() {
  const int count = engine::Input::touchCount();
  if (count == 1) {
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
      _lastPanPosition = engine::Vector3(touch.position.x, touch.position.y, 0);
      // Panning belongs to the finger that began as the only touch. If finger 0 starts, finger 1
      // joins and finger 0 lifts, finger 1 does not pan until it touches down anew.
      _panFingerId = touch.fingerId;
    } else if (touch.fingerId == _panFingerId && touch.phase == engine::TouchPhase::Moved) {
      const engine::Vector3 now(touch.position.x, touch.position.y, 0);
      PanCamera(now - _lastPanPosition);
      _lastPanPosition = now;
    }
    _wasZoomingLastFrame = false;
  } else if (count == 2) {
    const std::array<engine::Vector2, 2> now = {engine::Input::GetTouch(0).position,
                                                engine::Input::GetTouch(1).position};
    // The first frame with two fingers only records where they are. Any other finger count clears
    // the flag, so a new pinch is never measured against the positions of an earlier one.
    if (_wasZoomingLastFrame && _lastZoomPositions) {
      const auto& last = *_lastZoomPositions;
      const float change = (now[0] - now[1]).magnitude() - (last[0] - last[1]).magnitude();
      engine::Vector3 center;
      if (_mainCamera) {
        const engine::Vector2 mid = (now[0] + now[1]) * 0.5f;
        center = _mainCamera->ScreenToWorldPoint(engine::Vector3(mid.x, mid.y, 0));
      }
      // Fingers spreading from 200 to 300 pixels apart give a change of 100, passed on as 1;
      // closing fingers give a negative value.
      ZoomCamera(change * 0.01f, center);
      _lastZoomPositions = now;
    } else {
      _lastZoomPositions = now;
      _wasZoomingLastFrame = true;
    }
  } else {
    _wasZoomingLastFrame = false;
  }
}

void CameraManager::PanCamera(engine::Vector3 delta) {
  if (!_virtualCamera) return;
  engine::Transform& t = _virtualCamera->transform();
  // Subtracted, so the scene follows the finger: at a speed of 0.01, a drag of 100 pixels to the
  // right moves the camera 1 unit left.
  engine::Vector3 p = t.position() - engine::Vector3(delta.x, delta.y, 0) * _moveSpeed;
  // The limits are relative to the centre and not symmetric: with the centre at x 0 and the
  // default limits, x stays between -10 and 15, so -10.5 becomes -10.
  p.x = std::max(std::min(p.x, _centerPos.x + _maxPosition.x), _centerPos.x + _minPosition.x);
  p.y = std::max(std::min(p.y, _centerPos.y + _maxPosition.y), _centerPos.y + _minPosition.y);
  t.SetPosition(p);
}

void CameraManager::ZoomCamera(float delta, engine::Vector3 /*zoomCenter*/) {
  if (!_virtualCamera) return;
  // A smaller orthographic size means a closer view, so a positive delta zooms in: size 10 with
  // delta 1 and speed 1 becomes 9. The clamp needs _minZoom to be no greater than _maxZoom.
  const float size = _virtualCamera->orthographicSize() - _zoomSpeed * delta;
  _virtualCamera->SetOrthographicSize(std::clamp(size, _minZoom, _maxZoom));
}

// Picks a side of the view (0 top, 1 bottom, 2 left, otherwise right), a point along that edge,
// and then pushes it outward. The push is in world units, not viewport units: with the default
// distances, weight 2 gives 0.2 to 2 units. It runs along the camera's own axes, so it would stay
// outward for a rotated camera too.
engine::Vector2 CameraManager::GetRandomPositionsOutsideCamera(float weight) {
  if (!_mainCamera) return {};
  const engine::Camera& cam = *_mainCamera;
  const float z = cam.nearClipPlane() + 10.0f;
  const int side = engine::Random::Range(0, 4);
  // Reaches slightly past both ends of the edge, so the corners are covered as well.
  const float t = engine::Random::Range(-0.01f, 1.01f);
  const float lo = _minDistanceFromEdge * weight;
  const float hi = _maxDistanceFromEdge * weight;
  const engine::Vector3 up = cam.transform().up();
  const engine::Vector3 right = cam.transform().right();
  engine::Vector3 p;
  switch (side) {
    case 0:
      p = cam.ViewportToWorldPoint({t, 1, z});
      p = p + up * engine::Random::Range(lo, hi);
      break;
    case 1:
      p = cam.ViewportToWorldPoint({t, 0, z});
      p = p - up * engine::Random::Range(lo, hi);
      break;
    case 2:
      p = cam.ViewportToWorldPoint({0, t, z});
      p = p - right * engine::Random::Range(lo, hi);
      break;
    default:
      p = cam.ViewportToWorldPoint({1, t, z});
      p = p + right * engine::Random::Range(lo, hi);
      break;
  }
  return {p.x, p.y};
}

// Each point draws its own side and distance, so neighbours may lie close together. A count of 0
// or less gives an empty list.
std::vector<engine::Vector3> CameraManager::GetRandomPositionsOutsideCamera(int count, float weight) {
  std::vector<engine::Vector3> points;
  for (int i = 0; i < count; ++i) {
    const engine::Vector2 p = GetRandomPositionsOutsideCamera(weight);
    points.emplace_back(p.x, p.y, 0);
  }
  return points;
}

engine::Vector3 CameraManager::GetRandomPositionInsideCamera(float weight) {
  if (!_mainCamera) return {};
  const float h = weight / 2.0f;
  const float x = engine::Random::Range(0.5f - h, 0.5f + h);
  const float y = engine::Random::Range(0.5f - h, 0.5f + h);
  return _mainCamera->ViewportToWorldPoint({x, y, 0});
}

// Uses the same centred share as GetRandomPositionInsideCamera, widened by 0.01 on each side:
// weight 0.5 accepts 0.24 to 0.76. The top is cut at 0.85, which takes effect for weights above
// 0.68; at weight 1, x may run from -0.01 to 1.01 but y only up to 0.85. Without a camera nothing
// is in range.
bool CameraManager::IsCameraRange(engine::Vector3 pos, float weight) const {
  if (!_mainCamera) return false;
  const engine::Vector3 v = _mainCamera->WorldToViewportPoint({pos.x, pos.y, 0});
  const float h = weight / 2.0f;
  const float lo = 0.5f - h - 0.01f;
  const float hi = 0.5f + h + 0.01f;
  return lo <= v.x && v.x <= hi && lo <= v.y && v.y <= std::min(hi, 0.85f);
}

void CameraManager::OnDestroy() {
  // Empty when SetCameraZoom has never run.
  if (_zoomOffCts) _zoomOffCts->Dispose();
  MonoSingleton<CameraManager>::OnDestroy();
}
