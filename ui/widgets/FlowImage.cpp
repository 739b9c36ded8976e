/*
 * Moves a pooled icon to a target in one of three ways, each a coroutine that sets the position
 * once per frame. All of them take a lease on the current showing and the object's cancellation
 * token at the start, and test them after waiting. A flight that arrives releases the icon to the
 * UI pool; one that is cut short leaves without releasing it, because the icon may already belong
 * to someone else.
 */
#include "ui/widgets/FlowImage.h"

#include <cmath>

#include "app/PoolManager.h"
#include "app/Util.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/task/Waits.h"

namespace {

engine::Vector3 PositionOf(const engine::Ref<engine::RectTransform>& rect, engine::Vector3 fallback) {
  return rect ? rect->transform().position() : fallback;
}

}  // namespace

void FlowImage::SetIcon(std::shared_ptr<engine::Sprite> icon) {
  if (engine::Image* image = _iconImg.get()) image->SetSprite(std::move(icon));
}

void FlowImage::ReturnToPool() {
  if (Pool* pool = PoolManager::UIPool()) pool->Release(this);
}

engine::Task<> FlowImage::Move(engine::Ref<engine::RectTransform> targetRect, float speed) {
  const PoolLease lease(*this);
  const engine::CancellationToken token = destroyCancellationToken();
  engine::Transform& self = transform();
  while (lease.Held()) {
    const engine::Vector3 position = self.position();
    // If the target is gone, the icon's own position stands in, so the distance is 0 and the icon
    // goes back to the pool at once.
    const engine::Vector3 target = PositionOf(targetRect, position);
    if ((target - position).sqrMagnitude() <= kArriveSqrDistance) {
      ReturnToPool();
      co_return;
    }
    // With speed 5 and a 0.02 s frame the step is a tenth of the way: 100 units left become 90,
    // then 81. The clamp stops a long frame from overshooting the target.
    self.SetPosition(position +
                     (target - position) * engine::Mathf::Clamp01(speed * engine::Time::deltaTime()));
    if (!co_await engine::NextFrame(token).SuppressCancellationThrow()) co_return;
  }
}

engine::Task<> FlowImage::MoveCurve(engine::Ref<engine::RectTransform> targetRect, float speed,
                                    float controlHeight) {
  const PoolLease lease(*this);
  const engine::CancellationToken token = destroyCancellationToken();
  engine::Transform& self = transform();
  const engine::Vector3 start = self.position();
  const engine::Vector3 target = PositionOf(targetRect, start);
  const engine::Vector3 direction = (target - start).normalized();
  // For a flight to the right, direction (1,0,0) gives the normal (0,-1,0); to the left it gives
  // (0,1,0). That is why the sign below depends on which end has the smaller x.
  const engine::Vector3 normal = engine::Vector3::Cross(direction, {0, 0, 1}).normalized();
  // Either way round, the bow lies on the side of larger y.
  const engine::Vector3 middle = (start + target) * 0.5f;
  const engine::Vector3 control =
      start.x < target.x ? middle - normal * controlHeight : middle + normal * controlHeight;
  float journey = 0.0f;
  while ((target - self.position()).sqrMagnitude() > kArriveSqrDistance) {
    journey += speed * engine::Time::deltaTime();
    // The curve reaches only half the control height: from (0,0) to (200,0) with height 100, the
    // control point is (100,100) and the middle of the flight is (100,50). At a journey of 1 the
    // point is the target itself, which ends the loop.
    const engine::Vector2 point = Util::GetBezier({start.x, start.y}, {control.x, control.y},
                                                  {target.x, target.y}, engine::Mathf::Clamp01(journey));
    self.SetPosition({point.x, point.y, 0});
    if (!co_await engine::NextFrame(token).SuppressCancellationThrow() || !lease.Held()) co_return;
  }
  ReturnToPool();
}

engine::Task<> FlowImage::MoveSpread(engine::Ref<engine::RectTransform> targetRect, float speed,
                                     float spreadRadius) {
  const PoolLease lease(*this);
  const engine::CancellationToken token = destroyCancellationToken();
  engine::Transform& self = transform();
  const engine::Vector3 start = self.position();
  const engine::Vector3 target = PositionOf(targetRect, start);
  const float angle = engine::Random::Range(0.0f, 360.0f) * engine::Mathf::Deg2Rad;
  const engine::Vector3 spread = start + engine::Vector3(std::cos(angle), std::sin(angle), 0) * spreadRadius;

  for (float journey = 0.0f; journey < 1.0f;) {
    journey += speed * engine::Time::deltaTime();
    const float t = engine::Mathf::Clamp01(journey);
    // Fast first, then slowing: halfway through the time the icon has covered 0.5 × 1.5 = 0.75 of
    // the way.
    self.SetPosition(start + (spread - start) * (t * (2.0f - t)));
    if (!co_await engine::NextFrame(token).SuppressCancellationThrow() || !lease.Held()) co_return;
  }
  if (!co_await engine::Delay(100, token).SuppressCancellationThrow() || !lease.Held()) co_return;
  const engine::Vector3 from = self.position();
  for (float journey = 0.0f; journey < 1.0f;) {
    // With speed 2 the way out takes about 0.5 s and the way in about 0.33 s. The square makes it
    // start slowly: at half time only a quarter is covered.
    journey += speed * 1.5f * engine::Time::deltaTime();
    const float t = engine::Mathf::Clamp01(journey);
    self.SetPosition(from + (target - from) * std::fmin(t * t, 1.0f));
    if (!co_await engine::NextFrame(token).SuppressCancellationThrow() || !lease.Held()) co_return;
  }
  ReturnToPool();
}
