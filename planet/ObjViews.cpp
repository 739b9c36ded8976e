#include "planet/ObjViews.h"

#include <cmath>

#include "actors/IActorView.h"
#include "actors/IUnitView.h"
#include "actors/IUnitViewModel.h"
#include "app/ResourceManager.h"
#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/task/Tasks.h"
#include "popups/PopoverManager.h"

namespace {

// The arc of a hop: a quadratic curve from where the object is to a walkable point near it, spinning
// twice over (eased) plus twice more (linear) and ending upright. `speed` is the share of the hop per
// second. False when cancelled, with the object left where it was.
engine::Task<bool> HopAsync(engine::Transform& transform, float jitter, float height, float speed,
                            engine::CancellationToken token) {
  const engine::Vector3 origin = transform.position();
  const engine::Vector2 start{origin.x, origin.y};
  const engine::Vector2 end = Util::GetNearNavmeshPos(start, jitter);
  const engine::Vector2 control = (start + end) * 0.5f + engine::Vector2{0.0f, 1.0f} * height;
  const engine::Quaternion startRot = engine::Quaternion::identity();
  engine::Vector2 previous = start;
  float t = 0.0f;
  while (!token.IsCancellationRequested() && t < 1.0f) {
    const engine::Vector2 p = Util::GetBezier(start, control, end, t);
    const engine::Vector2 d = (p - previous).normalized();
    const float angle = std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg;
    const float spin = angle - 90.0f + 720.0f * EaseUtil::EaseOutCubic(t) + 720.0f * t;
    transform.SetRotation(
        engine::Quaternion::Slerp(startRot, engine::Quaternion::Euler(0.0f, 0.0f, spin), t));
    transform.SetPosition({p.x, p.y, 0.0f});
    if (!co_await engine::NextFrame(token).SuppressCancellationThrow()) co_return false;
    previous = p;
    t += engine::Time::deltaTime() * speed;
  }
  if (token.IsCancellationRequested()) co_return false;
  transform.SetPosition({end.x, end.y, 0.0f});
  transform.SetRotation(startRot);
  co_return true;
}

void ShowIcon(engine::SpriteRenderer* renderer, const std::string& icon) {
  if (renderer) renderer->SetSprite(icon.empty() ? nullptr : ResourceManager::GetSprite(icon));
}

// A squad unit (a living shooter of the player's side) walking over a pickup offers to take it; the
// view model decides. Taking removes the view, so the view model is held for the call.
void OfferToToucher(BaseObjView& view, engine::Collider2D& other) {
  auto* actorView = dynamic_cast<IUnitView*>(other.gameObject().GetComponent<IActorView>());
  const ActorViewModelPtr actor = actorView ? actorView->ActorViewModel() : nullptr;
  const auto unit = std::dynamic_pointer_cast<IUnitViewModel>(actor);
  if (!unit || unit->Team() != ::Team::Player || unit->UnitType() != ::UnitType::Shooter ||
      unit->State() == ActorState::Dead)
    return;
  const std::shared_ptr<IObjViewModel> viewModel = view.ViewModelPtr();
  if (viewModel && !view.IsActivating()) viewModel->Get(unit, view.transform().position(), 0);
}

// The object takes itself where it lies (no unit, id 0). Taking removes the view: the view model is
// held for the call.
void TakeItself(BaseObjView& view) {
  const std::shared_ptr<IObjViewModel> viewModel = view.ViewModelPtr();
  if (viewModel) viewModel->Get(nullptr, view.transform().position(), 0);
}

}  // namespace

EscapeObjViewModel* EscapeObjView::ObjViewModel() const {
  return dynamic_cast<EscapeObjViewModel*>(BaseObjView::ObjViewModel());
}

ItemObjViewModel* ItemObjView::ObjViewModel() const {
  return dynamic_cast<ItemObjViewModel*>(BaseObjView::ObjViewModel());
}

void ItemObjView::Initialize(std::shared_ptr<IObjViewModel> viewModel) {
  BaseObjView::Initialize(std::move(viewModel));
  const ItemObjViewModel* item = ObjViewModel();
  const auto* row = item ? item->TableData() : nullptr;
  ShowIcon(ObjSprite(), row ? row->icon() : std::string());
}

void ItemObjView::Dispose() {
  const IObjViewModel* viewModel = BaseObjView::ObjViewModel();
  if (viewModel) Effect("Effect99004", ResourceManager::GetTextColor(viewModel->GradeType()));
  BaseObjView::Dispose();
}

engine::Task<> ItemObjView::ActiveAsync(engine::CancellationToken token) {
  if (!co_await HopAsync(transform(), 1.5f, _upPower, 1.5f, token)) co_return;
  if (!co_await engine::Delay(700, token).SuppressCancellationThrow()) co_return;
  FlyIconToCounter();
  TakeItself(*this);
}

// One icon of the item flies from the item's point on the screen to the battle screen's currency
// counter; without a counter to fly to (no battle screen has named one) nothing flies.
void ItemObjView::FlyIconToCounter() {
  if (!PopoverManager::IsValid()) return;
  PopoverManager* popover = PopoverManager::Instance();
  const engine::Camera* camera = engine::Camera::main();
  const ItemObjViewModel* item = ObjViewModel();
  const auto* row = item ? item->TableData() : nullptr;
  if (!popover->FlowTarget || !camera || !row) return;
  popover
      ->FlowIcon(ResourceManager::GetSprite(row->icon()), camera->WorldToScreenPoint(transform().position()),
                 popover->FlowTarget, 1, 1.5f, FlowType::Curve, 30)
      .Forget();
}

UnitObjViewModel* UnitObjView::ObjViewModel() const {
  return dynamic_cast<UnitObjViewModel*>(BaseObjView::ObjViewModel());
}

void UnitObjView::Initialize(std::shared_ptr<IObjViewModel> viewModel) {
  BaseObjView::Initialize(std::move(viewModel));
  const UnitObjViewModel* unit = ObjViewModel();
  const auto* row = unit ? unit->TableData() : nullptr;
  if (engine::SkeletonAnimation* skeleton = _skeletonAnimation.get(); skeleton && row) {
    skeleton->transform().SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f} * row->scale());
    skeleton->SetSkeletonData(ResourceManager::GetSkeleton(row->skeleton()));
    Util::PlayAnimation(skeleton, row->unitType() == ::UnitType::Shooter ? "die" : "idle", true, 0);
  }
  CreateEffect();
}

void UnitObjView::OnTriggerEnter2D(engine::Collider2D& other) {
  OfferToToucher(*this, other);
}

engine::Task<> UnitObjView::ActiveAsync(engine::CancellationToken token) {
  co_await engine::Delay(300, token).SuppressCancellationThrow();
}

WeaponObjViewModel* WeaponObjView::ObjViewModel() const {
  return dynamic_cast<WeaponObjViewModel*>(BaseObjView::ObjViewModel());
}

void WeaponObjView::Initialize(std::shared_ptr<IObjViewModel> viewModel) {
  BaseObjView::Initialize(std::move(viewModel));
  const WeaponObjViewModel* weapon = ObjViewModel();
  const auto* row = weapon ? weapon->TableData() : nullptr;
  ShowIcon(ObjSprite(), row ? row->icon() : std::string());
  CreateEffect();
}

void WeaponObjView::OnTriggerEnter2D(engine::Collider2D& other) {
  OfferToToucher(*this, other);
}

engine::Task<> WeaponObjView::ActiveAsync(engine::CancellationToken token) {
  co_await engine::Delay(300, token).SuppressCancellationThrow();
}

SkillObjViewModel* SkillObjView::ObjViewModel() const {
  return dynamic_cast<SkillObjViewModel*>(BaseObjView::ObjViewModel());
}

void SkillObjView::Initialize(std::shared_ptr<IObjViewModel> viewModel) {
  BaseObjView::Initialize(std::move(viewModel));
  const SkillObjViewModel* skill = ObjViewModel();
  const auto* row = skill ? skill->TableData() : nullptr;
  ShowIcon(ObjSprite(), row ? row->icon() : std::string());
  CreateEffect();
}

engine::Task<> SkillObjView::ActiveAsync(engine::CancellationToken token) {
  if (!co_await HopAsync(transform(), 3.0f, 10.0f, 1.0f, token)) co_return;
  if (!co_await engine::Delay(1000, token).SuppressCancellationThrow()) co_return;
  if (!co_await engine::Delay(1000, token).SuppressCancellationThrow()) co_return;
  TakeItself(*this);
}
