#include "planet/ObjViews.h"

#include <algorithm>
#include <cmath>

#include "actors/IActorView.h"
#include "actors/IUnitView.h"
#include "actors/IUnitViewModel.h"
#include "actors/PlayerFactory.h"
#include "actors/UnitManager.h"
#include "app/LocalizeManager.h"
#include "app/ResourceManager.h"
#include "app/TimeManager.h"
#include "app/Util.h"
#include "combat/ISkill.h"
#include "combat/skills/SkillFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/task/Tasks.h"
#include "planet/PlanetManager.h"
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

void EscapeObjView::SetShuttleParts(const Parts& parts) {
  _sortingGroup = parts.sortingGroup;
  _markerSkeleton = parts.markerSkeleton;
  _suttleSkeleton = parts.shuttleSkeleton;
  _virtualCamera = parts.virtualCamera;
  _navMeshAgent = parts.navMeshAgent;
  _lineRenderer = parts.lineRenderer;
  // The agent only plans the path line: it follows the shuttle and never turns it (a 2D agent).
  if (engine::NavMeshAgent* agent = _navMeshAgent.get()) {
    agent->SetUpdateRotation(false);
    agent->SetSpeed(0.0f);
  }
}

void EscapeObjView::Inject(engine::IObjectResolver& container) {
  _container = container.Handle();
}

void EscapeObjView::Initialize(std::shared_ptr<IObjViewModel> viewModel) {
  BaseObjView::Initialize(std::move(viewModel));
  for (engine::SkeletonAnimation* skeleton : {_markerSkeleton.get(), _suttleSkeleton.get()}) {
    if (skeleton) skeleton->Initialize(true);
  }
  if (engine::SkeletonAnimation* shuttle = _suttleSkeleton.get()) shuttle->gameObject().SetActive(false);
  if (engine::VirtualCamera* camera = _virtualCamera.get()) camera->gameObject().SetActive(false);
  _units.clear();
  if (engine::SortingGroup* group = _sortingGroup.get()) group->SetSortingOrder(20);
  _skillIndex = 0;
  _completeSubscription = engine::Subscription();
  if (EscapeObjViewModel* escape = ObjViewModel()) {
    const engine::Ref<EscapeObjView> self(this);
    _completeSubscription = escape->OnComplete().Subscribe([self](bool success) {
      if (EscapeObjView* view = self.get()) view->OnComplete(success);
    });
  }
  if (engine::LineRenderer* line = _lineRenderer.get()) line->SetPositionCount(0);
  if (engine::NavMeshAgent* agent = _navMeshAgent.get()) {
    agent->gameObject().SetActive(true);
    agent->Warp(transform().position());
  }
}

float EscapeObjView::Timing(size_t index) const {
  const EscapeObjViewModel* escape = ObjViewModel();
  const auto* row = escape ? escape->TableData() : nullptr;
  return row && row->val().size() > index ? row->val()[index] : 0.0f;
}

float EscapeObjView::ArrivalLength() const {
  const engine::SkeletonAnimation* shuttle = _suttleSkeleton.get();
  return Util::GetDuration(shuttle ? shuttle->skeletonData().get() : nullptr, kArrival);
}

int EscapeObjView::MarkerDelay() const {
  // A landing time shorter than the arrival animation would ask for a negative wait: the shuttle then
  // comes down at once and lands when its animation ends.
  return Util::GetDelay(std::max(0.0f, Timing(1) - ArrivalLength()));
}

engine::Task<> EscapeObjView::ActiveAsync(engine::CancellationToken token) {
  engine::SkeletonAnimation* const marker = _markerSkeleton.get();
  engine::SkeletonAnimation* const shuttle = _suttleSkeleton.get();
  // Marked.
  if (shuttle) shuttle->gameObject().SetActive(false);
  if (marker) {
    marker->gameObject().SetActive(true);
    Util::PlayAnimation(marker, "idle", true, 0);
  }
  const float arrival = ArrivalLength();
  if (!co_await engine::Delay(MarkerDelay(), token).SuppressCancellationThrow()) co_return;

  // Arriving: above everything, a skill at each event of the animation.
  if (shuttle) shuttle->gameObject().SetActive(true);
  if (marker) marker->gameObject().SetActive(false);
  ReleaseSkill();
  _skillEntry = Util::PlayAnimation(shuttle, kArrival, false, 0);
  if (_skillEntry) {
    const engine::Ref<EscapeObjView> self(this);
    _skillHandler = _skillEntry->EventFired().Add([self](engine::TrackEntry&, const engine::Event&) {
      if (EscapeObjView* view = self.get()) view->OnSkill();
    });
  }
  if (engine::SortingGroup* group = _sortingGroup.get()) {
    group->SetSortingLayerName("UI");
    group->SetSortingOrder(150);
  }
  float timer = 0.0f;
  while (!token.IsCancellationRequested() && timer < arrival) {
    if (!co_await engine::NextFrame(token).SuppressCancellationThrow()) break;
    timer += engine::Time::deltaTime();
  }

  // Landed.
  if (engine::SortingGroup* group = _sortingGroup.get()) {
    group->SetSortingLayerName("Character");
    group->SetSortingOrder(20);
  }
  if (PopoverManager::IsValid())
    PopoverManager::Instance()->ShowToast(LocalizeManagerExtension::Localize(kLandedToast));
  if (marker) marker->gameObject().SetActive(false);
  if (token.IsCancellationRequested()) co_return;
  StopDrawing();
  _drawCts.emplace(engine::CancellationTokenSource::CreateLinkedTokenSource({destroyCancellationToken()}));
  DrawPathAsync(_drawCts->Token()).Forget();
  if (engine::Collider2D* zone = Collider()) zone->SetEnabled(true);
  Util::PlayAnimation(shuttle, "idle", true, 0);

  if (!co_await engine::Delay(Util::GetDelay(Timing(2)), token).SuppressCancellationThrow()) co_return;
  // Nobody pressed the button: the squad boards by itself.
  if (engine::IObjectResolver* const container = _container.get()) {
    if (auto* planetManager = container->TryResolve<PlanetManager>()) planetManager->Escape();
  }
}

void EscapeObjView::OnSkill() {
  if (_skill) _skill->Dispose();
  _skill.reset();
  engine::IObjectResolver* const container = _container.get();
  auto* unitManager = container ? container->TryResolve<UnitManager>() : nullptr;
  const std::shared_ptr<IUnitViewModel> owner = unitManager ? unitManager->GlobalUnitViewModel : nullptr;
  if (!owner) return;
  engine::SkeletonAnimation* shuttle = _suttleSkeleton.get();
  const engine::Vector3 at = shuttle ? shuttle->transform().position() : transform().position();
  // Nothing advances the index: every event of one arrival casts the first skill with its effect.
  _skill = SkillFactory::CreateSkill(_skillIndex == 0 ? kSkill : kLaterSkill, owner, owner->Weapon());
  if (_skillIndex == 0) Effect(kSkillEffect, std::nullopt);
  if (_skill) _skill->ExecuteSkill(engine::Vector2{at.x, at.y}, 1.0f, ConditionType::None).Forget();
}

engine::Task<> EscapeObjView::DrawPathAsync(engine::CancellationToken token) {
  if (engine::LineRenderer* line = _lineRenderer.get()) line->SetEnabled(true);
  while (!token.IsCancellationRequested()) {
    DrawPath();
    if (!co_await engine::NextFrame(token).SuppressCancellationThrow()) co_return;
  }
}

void EscapeObjView::DrawPath() {
  engine::IObjectResolver* const container = _container.get();
  auto* squad = container ? container->TryResolve<PlayerFactory>() : nullptr;
  engine::NavMeshAgent* agent = _navMeshAgent.get();
  engine::LineRenderer* line = _lineRenderer.get();
  if (!squad || !agent || !line) return;
  const engine::Vector2 centre = squad->GetCenterPos();
  agent->SetDestination({centre.x, centre.y, 0.0f});
  std::vector<engine::Vector3> points;
  const engine::NavMeshPath path = agent->path();
  for (const engine::Vector3& corner : path.corners()) points.push_back({corner.x, corner.y, 0.0f});
  line->SetPositions(std::move(points));
}

void EscapeObjView::StopDrawing() {
  if (_drawCts) TimeManager::StopTimer(_drawCts);
  _drawCts.reset();
}

engine::Component* EscapeObjView::SquadShooter(engine::Collider2D& other) {
  auto* actorView = dynamic_cast<IUnitView*>(other.gameObject().GetComponent<IActorView>());
  const ActorViewModelPtr actor = actorView ? actorView->ActorViewModel() : nullptr;
  const auto unit = std::dynamic_pointer_cast<IUnitViewModel>(actor);
  if (!unit || unit->Team() != ::Team::Player || unit->UnitType() != ::UnitType::Shooter) return nullptr;
  return dynamic_cast<engine::Component*>(actorView);
}

void EscapeObjView::RaiseEscape(bool active) {
  engine::IObjectResolver* const container = _container.get();
  if (auto* planetManager = container ? container->TryResolve<PlanetManager>() : nullptr)
    planetManager->OnActiveEscape().Execute(active);
}

void EscapeObjView::OnTriggerEnter2D(engine::Collider2D& other) {
  if (_complete) return;
  engine::Component* unit = SquadShooter(other);
  if (!unit) return;
  _units.emplace_back(unit);
  RaiseEscape(true);
}

void EscapeObjView::OnTriggerExit2D(engine::Collider2D& other) {
  if (_complete) return;
  engine::Component* unit = SquadShooter(other);
  if (!unit) return;
  const auto it =
      std::find_if(_units.begin(), _units.end(), [unit](const auto& ref) { return ref.get() == unit; });
  if (it == _units.end()) return;
  _units.erase(it);
  if (_units.empty()) RaiseEscape(false);
}

void EscapeObjView::Escape() {
  const std::shared_ptr<IObjViewModel> viewModel = ViewModelPtr();
  if (viewModel && viewModel->Get(nullptr, transform().position(), 0)) _complete = true;
}

void EscapeObjView::OnComplete(bool success) {
  if (_complete) return;
  // A boarding by the button stops the automatic one still waiting.
  StopActivation();
  engine::IObjectResolver* const container = _container.get();
  auto* planetManager = container ? container->TryResolve<PlanetManager>() : nullptr;
  const engine::CancellationToken planet =
      planetManager ? planetManager->PlanetToken() : engine::CancellationToken{};
  const engine::CancellationTokenSource departure =
      engine::CancellationTokenSource::CreateLinkedTokenSource({destroyCancellationToken(), planet});
  DepartAsync(success, departure.Token()).Forget();
}

engine::Task<> EscapeObjView::DepartAsync(bool success, engine::CancellationToken token) {
  // The view model outlives the report: reporting ends the planet and gives the view back.
  const std::shared_ptr<IObjViewModel> viewModel = ViewModelPtr();
  if (!co_await Departure(success, token)) co_return;
  if (auto* escape = dynamic_cast<EscapeObjViewModel*>(viewModel.get())) escape->Execute(success);
}

engine::Task<bool> EscapeObjView::Departure(bool success, engine::CancellationToken token) {
  if (engine::SortingGroup* group = _sortingGroup.get()) {
    group->SetSortingLayerName("UI");
    group->SetSortingOrder(150);
  }
  if (engine::Collider2D* zone = Collider()) zone->SetEnabled(false);
  engine::IObjectResolver* const container = _container.get();
  auto* planetManager = container ? container->TryResolve<PlanetManager>() : nullptr;
  const engine::Vector3 here = transform().position();
  if (success) {
    if (planetManager) planetManager->StopPlanet();
    if (auto* squad = container ? container->TryResolve<PlayerFactory>() : nullptr) {
      const std::shared_ptr<ActorFactory> keep = squad->shared_from_this();
      squad->MoveTarget(here);
      co_await squad->EscapeUnit(here);
    }
    if (token.IsCancellationRequested()) co_return false;
    if (engine::VirtualCamera* camera = _virtualCamera.get()) camera->gameObject().SetActive(true);
  } else if (planetManager) {
    planetManager->StopBt();
  }
  StopDrawing();
  if (engine::LineRenderer* line = _lineRenderer.get()) line->SetEnabled(false);
  engine::Time::SetTimeScale(1.0f);
  engine::SkeletonAnimation* shuttle = _suttleSkeleton.get();
  Util::PlayAnimation(shuttle, kDeparture, false, 0);
  const float length = Util::GetDuration(shuttle ? shuttle->skeletonData().get() : nullptr, kDeparture);
  float timer = 0.0f;
  while (timer < length) {
    if (!co_await engine::NextFrame(token).SuppressCancellationThrow()) co_return false;
    timer += engine::Time::deltaTime();
  }
  co_return true;
}

void EscapeObjView::ReleaseSkill() {
  if (_skillEntry) {
    if (_skill) _skill->Dispose();
    _skill.reset();
    _skillEntry->EventFired().Remove(_skillHandler);
    _skillEntry.reset();
    _skillHandler = 0;
  }
}

void EscapeObjView::Dispose() {
  BaseObjView::Dispose();
  _completeSubscription.Dispose();
  StopDrawing();
  _units.clear();
  ReleaseSkill();
  if (engine::SkeletonAnimation* shuttle = _suttleSkeleton.get()) shuttle->gameObject().SetActive(false);
  if (engine::SkeletonAnimation* marker = _markerSkeleton.get()) marker->gameObject().SetActive(true);
  if (engine::VirtualCamera* camera = _virtualCamera.get()) camera->gameObject().SetActive(false);
  if (engine::NavMeshAgent* agent = _navMeshAgent.get()) agent->gameObject().SetActive(false);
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
