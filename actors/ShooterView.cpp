#include "actors/ShooterView.h"

#include "actors/PlayerFactory.h"
#include "actors/ShooterViewModel.h"
#include "actors/UnitTemplates.h"
#include "app/CameraManager.h"
#include "app/Pool.h"
#include "app/PoolManager.h"
#include "app/SoundManager.h"
#include "app/Util.h"
#include "combat/IWeapon.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/di/IObjectResolver.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingGroup.h"
#include "engine/services/Haptics.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/task/Tasks.h"
#include "planet/PlanetMap.h"
#include "planet/PlanetState.h"
#include "tables/TableUpgradeData.h"
#include "tables/TableUpgradeGroupData.h"
#include "tables/generated/TableAccess_TableUpgrade.h"
#include "tables/generated/TableAccess_TableUpgradeGroup.h"
#include "ui/widgets/VirtualJoystick.h"
#include "ui/widgets/WorldUIProgress.h"

namespace {
// The bottom fifth of the screen sells a dropped unit.
constexpr float kSellZone = 0.2f;
constexpr float kColliderRadius = 0.3f;
// A held unit's art is drawn this far above where it rests, enlarged, so the finger does not hide it.
// The art (the body, and the weapon that follows it) is lifted, never the unit's own transform, which
// keeps its place, facing and scale.
constexpr float kPickLift = 2.48f;
constexpr float kPickScale = 1.2f;

void Haptic(engine::HapticPreset preset) {
  HapticManager::Haptic(static_cast<int>(preset));
}

// The merge step of a unit key (0 for a base form); -1 without an Upgrade row or group.
int StarOf(const std::string& unitKey) {
  const auto* upgrades = Tamborel::Table::TableAccess::GetTableUpgradeDictionary();
  const auto* groups = Tamborel::Table::TableAccess::GetTableUpgradeGroupDictionary();
  if (!upgrades || !groups) return -1;
  for (const auto& [upgradeKey, upgrade] : *upgrades) {
    if (upgrade.unit() != unitKey) continue;
    for (const auto& [groupKey, group] : *groups) {
      const auto& list = group.upgradeList();
      for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == upgradeKey) return static_cast<int>(i);
    }
    return -1;
  }
  return -1;
}
}  // namespace

void ShooterView::Inject(engine::IObjectResolver& container) {
  PlayerView::Inject(container);
  _planetMap = container.TryResolve<PlanetMap>();
}

std::shared_ptr<ShooterViewModel> ShooterView::ShooterActorViewModel() const {
  return std::dynamic_pointer_cast<ShooterViewModel>(UnitViewModel());
}

void ShooterView::Initialize(ActorViewModelPtr actorViewModel, engine::Transform* worldUICanvas) {
  if (engine::SkeletonAnimation* body = UnitSkeleton(); body && actorViewModel)
    UseRowSkeleton(*body, actorViewModel->Key());
  PlayerView::Initialize(std::move(actorViewModel), worldUICanvas);
}

void ShooterView::Destroy() {
  // A held unit lets go of the camera and the sell frame first.
  if (_isPick) OnRelease(nullptr);
  PlayerView::Destroy();
}

engine::Vector2 ShooterView::CheckMoveDir(engine::Vector2 dir, float speed) {
  const std::shared_ptr<ShooterViewModel> vm = ShooterActorViewModel();
  const std::shared_ptr<PlayerFactory> factory = vm ? vm->PlayerFactory() : nullptr;
  if (!factory) return dir;
  const auto [heading, steeredSpeed] = factory->CheckMoveDir(vm->Position(), dir, speed);
  if (engine::NavMeshAgent* agent = NavMeshAgent()) agent->SetSpeed(steeredSpeed);
  return heading;
}

void ShooterView::UpdateDirection(float x) {
  const std::shared_ptr<ShooterViewModel> vm = ShooterActorViewModel();
  const float scale = vm ? vm->Scale() : 1.0f;
  engine::Vector3 local = transform().localScale();
  local.x = x < 0.0f ? scale : -scale;
  transform().SetLocalScale(local);
}

float ShooterView::GetDirectionX() const {
  return transform().localScale().x;
}

engine::Vector3 ShooterView::GetShootBonePos() const {
  const engine::SkeletonAnimation* weapon = WeaponSkeleton();
  const engine::Bone* bone = ShootBone();
  if (!weapon || !bone) return transform().position();
  return weapon->BoneWorldPoint(*bone);
}

void ShooterView::Shoot(engine::TrackEntry& trackEntry, const engine::Event& e) {
  BaseUnitView::Shoot(trackEntry, e);
  const std::shared_ptr<ShooterViewModel> vm = ShooterActorViewModel();
  if (!vm) return;
  const engine::Vector3 point = GetShootBonePos();
  vm->Shoot({point.x, point.y});
}

void ShooterView::CreateHpUI() {
  if (HpUI()) return;
  const engine::Transform* anchor = UITrans();
  Pool* pool = PoolManager::WorldUIPool();
  auto* bar = pool ? pool->Get<WorldUIProgressStar>("WorldUI_ProgressBar_Star", WorldUICanvasTransform(),
                                                    anchor ? anchor->position() : transform().position())
                   : nullptr;
  if (!bar) return;
  SetHpUI(bar);
  bar->SetColor(Util::ToHexColor("00FF00"));
  const std::shared_ptr<ShooterViewModel> vm = ShooterActorViewModel();
  const int star = vm ? StarOf(vm->Key()) : -1;
  if (star >= 0) bar->SetStar(star);
}

void ShooterView::Reload(float rTime) {
  const bool starts = rTime > 0.0f && !ReloadUI();
  PlayerView::Reload(rTime);
  if (starts && ReloadUI()) Util::PlayAnimation(UnitSkeleton(), "reload", true, 1);
  if (!ReloadUI() && !starts && rTime <= 0.0f) Util::PlayAnimation(UnitSkeleton(), "", false, 1);
}

std::string ShooterView::GetAnimationKey(float angle) {
  if (angle > 30.0f) return ATTACK_UP;
  if (angle < -30.0f) return ATTACK_DOWN;
  return "attack";
}

void ShooterView::UpdateOrigin() {
  if (const std::shared_ptr<ShooterViewModel> vm = ShooterActorViewModel()) {
    const engine::Vector3 pos = transform().position();
    vm->SetOrigin({pos.x, pos.y});
  }
}

void ShooterView::OnPress() {
  const std::shared_ptr<ShooterViewModel> vm = ShooterActorViewModel();
  if (!vm || vm->BattleState() != PlanetState::Create) return;
  if (vm->IsStopped()) return;
  Haptic(engine::HapticPreset::SoftImpact);
  _isPick = true;
  if (CameraManager* camera = GetCameraManager()) camera->IsStop = true;
  if (PlanetMap* map = _planetMap.get()) map->SetRange(true, transform().position());
  vm->ActiveSellFrame(true);
  if (engine::NavMeshAgent* agent = NavMeshAgent()) agent->SetEnabled(false);
  if (engine::SortingGroup* group = SortingGroup()) {
    group->SetSortingLayerName("UI");
    group->SetSortingOrder(1);
  }
  if (engine::SkeletonAnimation* body = UnitSkeleton()) {
    body->transform().SetLocalPosition({0.0f, kPickLift, 0.0f});
    body->transform().SetLocalScale({kPickScale, kPickScale, kPickScale});
  }
  if (engine::SkeletonAnimation* weapon = WeaponSkeleton())
    weapon->transform().SetLocalScale({kPickScale, kPickScale, kPickScale});
  if (WorldUIProgress* bar = HpUI()) bar->gameObject().SetActive(false);
  if (WorldUIProgress* bar = MpUI()) bar->gameObject().SetActive(false);
}

void ShooterView::OnDragged(const engine::PointerEventData& eventData) {
  const std::shared_ptr<ShooterViewModel> vm = ShooterActorViewModel();
  if (!vm || vm->BattleState() != PlanetState::Create || !_isPick) return;
  if (vm->IsStopped()) {
    OnRelease(nullptr);
    return;
  }
  const CameraManager* camera = GetCameraManager();
  const engine::Camera* mainCamera = camera ? camera->MainCamera() : nullptr;
  if (!mainCamera) return;
  const engine::Vector3 world =
      mainCamera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0.0f});
  const engine::Vector3 pos{world.x, world.y, transform().position().z};
  transform().SetPosition(pos);
  if (PlanetMap* map = _planetMap.get()) map->SetRange(true, pos);
}

void ShooterView::OnRelease(const engine::PointerEventData* eventData) {
  const std::shared_ptr<ShooterViewModel> vm = ShooterActorViewModel();
  if (!vm || vm->BattleState() != PlanetState::Create) return;
  const bool wasHeld = _isPick;
  _isPick = false;
  if (PlanetMap* map = _planetMap.get()) {
    if (!map->SetRange(false, transform().position()))
      transform().SetPosition(map->GetNearestTilePosition(transform().position()));
  }
  engine::NavMeshAgent* agent = NavMeshAgent();
  if (agent) agent->SetEnabled(true);
  if (engine::SkeletonAnimation* body = UnitSkeleton()) {
    body->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    body->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  }
  if (engine::SkeletonAnimation* weapon = WeaponSkeleton())
    weapon->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  if (engine::SortingGroup* group = SortingGroup()) {
    group->SetSortingLayerName("Character");
    group->SetSortingOrder(20);
  }
  if (agent) agent->Warp(transform().position());
  if (WorldUIProgress* bar = HpUI()) bar->gameObject().SetActive(true);
  if (WorldUIProgress* bar = MpUI()) bar->gameObject().SetActive(true);
  if (CameraManager* camera = GetCameraManager()) camera->IsStop = false;
  vm->ActiveSellFrame(false);
  if (eventData == nullptr) {
    // A held unit dropped where it is buzzes once; the squad's origin reset, which passes here for
    // every shooter after each drop, adds none.
    if (wasHeld) Haptic(engine::HapticPreset::SoftImpact);
    return;
  }
  const std::shared_ptr<PlayerFactory> factory = vm->PlayerFactory();
  const int height = engine::Screen::height();
  const bool inSellZone = height > 0 && eventData->position.y / static_cast<float>(height) <= kSellZone;
  // One pulse per drop: the medium one only when the unit is actually sold.
  const bool sold = inSellZone && vm->Sell(this);
  Haptic(sold ? engine::HapticPreset::MediumImpact : engine::HapticPreset::SoftImpact);
  if (factory) {
    factory->ResetOrigin();
    ResetOriginNextFrame().Forget();
  }
}

engine::Task<> ShooterView::ResetOriginNextFrame() {
  // The view may be sold and pooled by now: the factory is reached through the handle alone.
  const std::shared_ptr<ShooterViewModel> vm = ShooterActorViewModel();
  const std::weak_ptr<PlayerFactory> factory = vm ? vm->PlayerFactory() : nullptr;
  co_await engine::NextFrame();
  if (const std::shared_ptr<PlayerFactory> alive = factory.lock()) alive->ResetOrigin();
}

void PickCircle::Awake() {
  if (!_shooterView) _shooterView = GetComponentInParent<ShooterView>();
}

void PickCircle::OnPointerDown(engine::PointerEventData& /*e*/) {
  if (ShooterView* view = _shooterView.get()) view->OnPress();
}

void PickCircle::OnDrag(engine::PointerEventData& e) {
  if (ShooterView* view = _shooterView.get()) view->OnDragged(e);
}

void PickCircle::OnPointerUp(engine::PointerEventData& e) {
  if (ShooterView* view = _shooterView.get()) view->OnRelease(&e);
}

int PickCircleLayer() {
  return UnitLayer("Pick");
}

void RegisterShooterTemplate() {
  // Named now: the unit manager reads the layers when a battle begins, before any unit is made.
  UnitLayer("Player");
  // The pick circle is a touch target, not a body: a projectile stops at any collider that is not an
  // actor, so without this every bullet would end on its own shooter's circle at the muzzle. The
  // collision matrix lives as long as its engine, so each registration sets it again.
  if (const int pick = PickCircleLayer(), projectiles = ProjectileLayer(); pick >= 0 && projectiles >= 0)
    engine::Physics2D::IgnoreLayerCollision(pick, projectiles);
  engine::Templates::Register("Shooter", [](engine::GameObject& root) {
    // The rig every shooter row's own rig is drawn from; the bound row's look replaces it.
    BuildUnitParts(root, "Skeleton/shooter", kColliderRadius, 1.25f);
    if (const int layer = UnitLayer("Player"); layer >= 0) root.SetLayer(layer);
    AddHeldWeapon(root);
    engine::GameObject* pick = engine::GameObject::Create("PickCircle", &root.transform());
    if (const int layer = PickCircleLayer(); layer >= 0) pick->SetLayer(layer);
    auto* touch = pick->AddComponent<engine::CircleCollider2D>();
    touch->SetRadius(0.45f);
    touch->SetIsTrigger(true);
    root.AddComponent<ShooterView>();
    pick->AddComponent<PickCircle>();
  });
}
