/*
 * Binds a player-side unit's view model to its visuals: bars from the world UI pool, a separate
 * weapon rig, an aim bone and a place in the camera group. Initialize makes the subscriptions, and
 * from then on hit-point, mana, reload, position and weapon changes drive the bars and skins. The
 * state handlers (OnIdle, OnMove, OnAttack, OnSkillAttack, OnDead) run the base behaviour first
 * and then adjust weapon and aim. A bar is created when a value first calls for it and returned
 * through ReleaseUI, so each bar reference may be null at any time. Weapon rig and aim bone are
 * optional too.
 */
#include "actors/PlayerView.h"

#include <cmath>

#include "actors/PlayerViewModel.h"
#include "app/CameraManager.h"
#include "app/Pool.h"
#include "app/PoolManager.h"
#include "app/Util.h"
#include "combat/IWeapon.h"
#include "combat/effects/EffectFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/IObjectResolver.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/task/Tasks.h"
#include "engine/tween/Tweens.h"
#include "tables/TableWeaponData.h"
#include "tables/TableWeaponPivotData.h"
#include "tables/generated/TableAccess_TableEffect.h"
#include "tables/generated/TableAccess_TableWeaponPivot.h"
#include "ui/widgets/VirtualJoystick.h"
#include "ui/widgets/WorldUIProgress.h"

namespace {
// Distances below an anchor: the mana bar hangs under the head anchor, the reload circle under the
// unit's own position.
constexpr float kMpBarDrop = 0.1f;
constexpr float kReloadDrop = 0.2f;

engine::Vector3 Below(engine::Vector3 pos, float distance) {
  return {pos.x, pos.y - distance, pos.z};
}
}  // namespace

// The weapon child is optional. Without it WeaponSkeleton() returns null, and the methods that use
// the rig skip their weapon part.
void PlayerView::Awake() {
  BaseUnitView::Awake();
  if (engine::Transform* weapon = transform().FindDeepChild("Weapon"))
    _weaponSkeleton = weapon->gameObject().GetComponent<engine::SkeletonAnimation>();
}

void PlayerView::Inject(engine::IObjectResolver& container) {
  _cameraManager = container.TryResolve<CameraManager>();
  _joystick = container.TryResolve<VirtualJoystick>();
}

// Null when no view model is bound or it is of another type, so callers test the result before
// use.
std::shared_ptr<PlayerViewModel> PlayerView::PlayerActorViewModel() const {
  return std::dynamic_pointer_cast<PlayerViewModel>(UnitViewModel());
}

engine::SkeletonAnimation* PlayerView::WeaponSkeleton() const {
  return _weaponSkeleton.get();
}
WorldUIProgress* PlayerView::HpUI() const {
  return _hpUI.get();
}
WorldUIProgress* PlayerView::MpUI() const {
  return _mpUI.get();
}
WorldUIProgress* PlayerView::ReloadUI() const {
  return _reloadUI.get();
}
// Prefers the injected manager and falls back to the global instance; the result can still be
// null, which callers check.
CameraManager* PlayerView::GetCameraManager() const {
  if (CameraManager* injected = _cameraManager.get()) return injected;
  return CameraManager::Instance();
}
VirtualJoystick* PlayerView::Joystick() const {
  return _joystick.get();
}
void PlayerView::SetHpUI(WorldUIProgress* bar) {
  _hpUI = bar;
}
void PlayerView::SetReloadUI(WorldUIProgress* circle) {
  _reloadUI = circle;
}
// The bone belongs to the unit skeleton, so it is withheld when that skeleton is gone. ResetAim
// and MoveBone rely on this: a non-null bone means UnitSkeleton() may be dereferenced.
engine::Bone* PlayerView::AimBone() const {
  return UnitSkeleton() ? _aimBone.get() : nullptr;
}

// Takes the member by reference and clears it, so a second call does nothing and the next
// CreateHpUI or Reload fetches a new widget.
void PlayerView::ReleaseUI(engine::Ref<WorldUIProgress>& bar) {
  if (WorldUIProgress* widget = bar.get()) {
    if (Pool* pool = PoolManager::WorldUIPool()) pool->Release(widget);
  }
  bar = nullptr;
}

void PlayerView::Initialize(ActorViewModelPtr actorViewModel, engine::Transform* worldUICanvas) {
  engine::NavMeshAgent* agent = NavMeshAgent();
  // Keeps the agent's radius as the default for SetNavMeshRadius. Once 0.1 or more is stored,
  // later binds leave it alone, so a view bound again while its agent is still shrunk to 0.05 does
  // not take that as its default.
  if (agent && _defaultRadius < 0.1f) _defaultRadius = agent->radius();
  if (CameraManager* camera = GetCameraManager()) camera->AddGroup(&transform());
  engine::SkeletonAnimation* weapon = WeaponSkeleton();
  if (weapon) {
    weapon->Initialize(true);
    // FadeView may have left the weapon's alpha at 0 in an earlier use; a new bind starts opaque.
    if (weapon->skeleton()) weapon->skeleton()->color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
  }
  // The base takes the view model here, so the typed lookup and the subscriptions below have to
  // come after it.
  BaseUnitView::Initialize(actorViewModel, worldUICanvas);
  const std::shared_ptr<PlayerViewModel> viewModel = PlayerActorViewModel();
  if (!viewModel) return;
  engine::CompositeDisposable& disposables = Disposables();

  // Units without maximum mana never get a mana bar from this subscription.
  if (viewModel->GetStat(StatType::Mp) > 0.0f) {
    viewModel->CurMpProperty()
        .Subscribe([this](float mp) {
          const std::shared_ptr<PlayerViewModel> vm = PlayerActorViewModel();
          const auto* hp = vm ? vm->CurHpProperty() : nullptr;
          // Mana can still change after death. Without this check such a change would bring back
          // the bar that the hit-point handler has just released.
          if (!vm || (hp && hp->Value() <= 0)) return;
          if (!_mpUI) {
            const engine::Transform* anchor = UITrans();
            const engine::Vector3 at = anchor ? anchor->position() : transform().position();
            if (Pool* pool = PoolManager::WorldUIPool())
              _mpUI = pool->Get<WorldUIProgress>("WorldUI_ProgressBar", WorldUICanvasTransform(),
                                                 Below(at, kMpBarDrop));
            if (WorldUIProgress* bar = _mpUI.get()) bar->SetColor(Util::ToHexColor("00FFFC"));
          }
          const float maxMp = vm->GetStat(StatType::Mp);
          // The share of maximum mana, 30 of 120 giving 0.25. The maximum is read at each change,
          // so a changed stat counts at the next one, and a maximum of 0 gives an empty bar
          // instead of a division by zero.
          if (WorldUIProgress* bar = _mpUI.get()) bar->SetFillAmount(maxMp > 0.0f ? mp / maxMp : 0.0f);
        })
        .AddTo(disposables);
  }
  // Each change makes sure the bar exists before filling it, which is how a revived unit gets its
  // bar back. At a rate of 0 both the hit-point and the mana bar return to the pool.
  if (const auto* hp = viewModel->CurHpProperty()) {
    hp->Subscribe([this](int) {
        const std::shared_ptr<PlayerViewModel> vm = PlayerActorViewModel();
        if (!vm) return;
        CreateHpUI();
        const float rate = vm->HpRate();
        if (WorldUIProgress* bar = _hpUI.get()) bar->SetFillAmount(rate);
        if (rate <= 0.0f) {
          ReleaseUI(_hpUI);
          ReleaseUI(_mpUI);
        }
      }).AddTo(disposables);
  }
  viewModel->ReloadTimeProperty().Subscribe([this](float rTime) { Reload(rTime); }).AddTo(disposables);
  viewModel->PositionProperty().Subscribe([this](engine::Vector2 pos) { MoveUI(pos); }).AddTo(disposables);
  if (weapon) {
    weapon->gameObject().SetActive(true);
    // The muzzle bone is set before the weapon subscription below, because SetSkin moves
    // ShootBone() to the weapon's pivot and would otherwise miss it or move an earlier one.
    if (weapon->skeleton()) SetShootBone(weapon->GetBoneRefByName("gun_point"));
  }
  viewModel->WeaponProperty()
      .Subscribe([this](const WeaponPtr& held) {
        if (held && held->WeaponData()) SetSkin(held->WeaponData()->skin(), true);
      })
      .AddTo(disposables);
  engine::SkeletonAnimation* body = UnitSkeleton();
  // Looked up at every bind; a skeleton without an "aim" bone leaves the reference empty, and
  // OnAttack then starts no aiming.
  _aimBone = body ? body->GetBoneRefByName("aim") : engine::BoneRef();
  viewModel->OnNavmeshRadius()
      .Subscribe([this](float radius) { SetNavMeshRadius(radius); })
      .AddTo(disposables);
  // Hook for derived views, called last so that the bones and subscriptions above are already in
  // place. It is not reached when the view model is of another type.
  ControlSubscribe();
}

// Runs at every hit-point change, so an existing bar ends it at once.
void PlayerView::CreateHpUI() {
  if (_hpUI) return;
  const engine::Transform* anchor = UITrans();
  if (Pool* pool = PoolManager::WorldUIPool()) {
    _hpUI = pool->Get<WorldUIProgress>("WorldUI_ProgressBar", WorldUICanvasTransform(),
                                       anchor ? anchor->position() : transform().position());
  }
  if (WorldUIProgress* bar = _hpUI.get()) bar->SetColor(Util::ToHexColor("00FF00"));
}

// Called with the seconds still to go. The circle is fetched at the first positive value, shrinks
// as the time runs down and goes back to the pool at 0; a value of 0 with no circle shown does
// nothing.
void PlayerView::Reload(float rTime) {
  if (rTime > 0.0f && !_reloadUI) {
    if (Pool* pool = PoolManager::WorldUIPool()) {
      _reloadUI = pool->Get<WorldUIProgress>("WorldUI_ProgressCircle", WorldUICanvasTransform(),
                                             Below(transform().position(), kReloadDrop));
    }
  }
  WorldUIProgress* circle = _reloadUI.get();
  if (!circle) return;
  // No weapon, or one without a reload time, has nothing left to show.
  const std::shared_ptr<PlayerViewModel> vm = PlayerActorViewModel();
  const WeaponPtr weapon = vm ? vm->Weapon() : nullptr;
  const float reloadTime = weapon ? weapon->ReloadTime() : 0.0f;
  // The share still to go: 0.5 s left of a 2 s reload fills 0.25. A zero or non-finite reload time
  // gives 0, so the circle is released in this same call.
  const float fill = reloadTime > 0.0f && std::isfinite(reloadTime) ? rTime / reloadTime : 0.0f;
  circle->SetFillAmount(fill);
  // FadeView may have switched the circle off while it was still held, so each update switches it
  // on again.
  circle->gameObject().SetActive(true);
  if (fill <= 0.0f) ReleaseUI(_reloadUI);
}

// Bars do not follow the unit by themselves; each position change places them. The two bars use
// the head anchor, the circle uses pos: a unit at (2, 3) has its circle at (2, 2.8).
void PlayerView::MoveUI(engine::Vector2 pos) {
  BaseUnitView::MoveUI(pos);
  const engine::Transform* anchor = UITrans();
  const engine::Vector3 head = anchor ? anchor->position() : transform().position();
  if (WorldUIProgress* bar = _hpUI.get()) bar->SetPosition(head);
  if (WorldUIProgress* bar = _mpUI.get()) bar->SetPosition(Below(head, kMpBarDrop));
  if (WorldUIProgress* circle = _reloadUI.get()) circle->SetPosition({pos.x, pos.y - kReloadDrop, 0.0f});
}

void PlayerView::Revive() {
  BaseUnitView::Revive();
  // OnDead took the unit out of the camera group, so a revived unit has to join again.
  if (CameraManager* camera = GetCameraManager()) camera->AddGroup(&transform());
  const engine::Vector3 pos = transform().position();
  EffectFactory::CreateEffect(
      EffectSkillData(Tamborel::Table::TableAccess::GetTableEffectData("Revive000000"), 0.0f, 0.0f, 0.0f,
                      std::nullopt),
      pos);
}

// An empty name keeps the current look. With weapon false the base call is all that happens; with
// true the weapon rig is dressed as well.
void PlayerView::SetSkin(const std::string& skinName, bool weapon) {
  if (skinName.empty()) return;
  BaseUnitView::SetSkin(skinName, weapon);
  engine::SkeletonAnimation* weaponSkeleton = WeaponSkeleton();
  if (!weapon || !weaponSkeleton || !weaponSkeleton->skeleton()) return;
  engine::Skeleton& skeleton = *weaponSkeleton->skeleton();
  // A row that names a skin the rig lacks would show the previous weapon (or a bare hand) and fire
  // from its muzzle: a data error worth saying.
  if (!skeleton.SetSkin(skinName)) {
    engine::Debug::LogError("PlayerView: the weapon rig \"" + skeleton.data().name() + "\" has no skin \"" +
                            skinName + "\"");
  }
  skeleton.SetToSetupPose();
  // The pivot goes on after the setup pose, which would otherwise put the muzzle back where the rig
  // has it.
  if (engine::Bone* shootBone = ShootBone()) {
    // A skin without a pivot row keeps the muzzle where the setup pose put it.
    if (const auto* pivot = Tamborel::Table::TableAccess::GetTableWeaponPivotData(skinName)) {
      shootBone->x = pivot->x();
      shootBone->y = pivot->y();
    }
  }
  weaponSkeleton->ApplyState();
}

// Bars are released after the base has finished, so one fetched while the base disposes is handed
// back too.
void PlayerView::Dispose() {
  BaseUnitView::Dispose();
  ReleaseUI(_reloadUI);
  ReleaseUI(_hpUI);
  ReleaseUI(_mpUI);
}

// 0 stands for the remembered default, not for a radius of zero. ControlAI sends 0 on screen and
// 0.05 off screen.
void PlayerView::SetNavMeshRadius(float radius) {
  if (engine::NavMeshAgent* agent = NavMeshAgent())
    agent->SetRadius(radius == 0.0f ? _defaultRadius : radius);
}

// Shows or hides the weapon and puts its animation back to idle. The time scale returns to 1
// because StartAttackLoop leaves it at the attack speed.
void PlayerView::WeaponIdle(bool active) {
  engine::SkeletonAnimation* weapon = WeaponSkeleton();
  if (!weapon) return;
  weapon->gameObject().SetActive(active);
  Util::PlayAnimation(weapon, "idle", true, 0);
  if (weapon->animationState()) weapon->animationState()->SetTimeScale(1.0f);
}

// Turns the aim bone back to level, so a unit that stops fighting does not keep pointing at its
// last target. The world transform is recomputed at once so that the change reaches the bones
// below it.
void PlayerView::ResetAim() {
  engine::Bone* aim = AimBone();
  if (!aim) return;
  aim->rotation = 0.0f;
  UnitSkeleton()->skeleton()->UpdateWorldTransform();
}

// The weapon's attack is started together with the body's and scaled by the same AtkSpeed(), which
// keeps the two rigs in step.
void PlayerView::StartAttackLoop() {
  BaseUnitView::StartAttackLoop();
  engine::SkeletonAnimation* weapon = WeaponSkeleton();
  if (!weapon) return;
  Util::PlayAnimation(weapon, "attack", false, 0);
  if (weapon->animationState()) weapon->animationState()->SetTimeScale(AtkSpeed());
}

void PlayerView::OnAttackAnimationComplete(engine::TrackEntry& trackEntry) {
  BaseUnitView::OnAttackAnimationComplete(trackEntry);
  // With a delay between attacks the weapon idles until the next one; without a delay its
  // animation is left as it is.
  if (AtkDelay() != 0) {
    if (engine::SkeletonAnimation* weapon = WeaponSkeleton()) Util::PlayAnimation(weapon, "idle", true, 0);
  }
}

void PlayerView::OnIdle() {
  BaseUnitView::OnIdle();
  WeaponIdle(true);
  ResetAim();
}

void PlayerView::OnMove() {
  BaseUnitView::OnMove();
  WeaponIdle(true);
  ResetAim();
}

void PlayerView::OnAttack() {
  BaseUnitView::OnAttack();
  // Runs beside the attack, not awaited; FollowAim ends by itself when the battle state or the
  // target is gone.
  if (AimBone()) FollowAim().Forget();
}

// The hand-held weapon is hidden during a skill; the next OnIdle or OnMove shows it again.
void PlayerView::OnSkillAttack() {
  BaseUnitView::OnSkillAttack();
  WeaponIdle(false);
}

void PlayerView::OnDead() {
  BaseUnitView::OnDead();
  WeaponIdle(false);
  ResetAim();
  // A dead unit must not hold the camera; Revive adds it back.
  if (CameraManager* camera = GetCameraManager()) camera->RemoveGroup(&transform());
}

// Turns the aim bone toward the target once per frame. The loop ends when the view is destroyed,
// its generation changes, the target is lost or the unit leaves Battle. The view model is fetched
// anew each frame rather than held across the wait.
engine::Task<> PlayerView::FollowAim() {
  const engine::Ref<PlayerView> self(this);
  const uint32_t generation = Generation();
  // self is tested first, since after the wait the view may be destroyed and Generation() would
  // read a dead object.
  while (self && Generation() == generation) {
    const std::shared_ptr<PlayerViewModel> vm = PlayerActorViewModel();
    if (!vm) co_return;
    const ActorViewModelPtr target = vm->Target();
    if (!target || vm->State() != ActorState::Battle) co_return;
    engine::SkeletonAnimation* body = UnitSkeleton();
    if (!body) co_return;
    if (const engine::Bone* aim = AimBone()) {
      const engine::Vector3 origin = body->BoneWorldPoint(*aim);
      const engine::Vector2 to = target->Position();
      const float dx = to.x - origin.x;
      const float dy = to.y - origin.y;
      // Uses the raw dx, because the folding below drops the difference between left and right.
      UpdateDirection(dx);
      float angle = std::atan2(dy, dx) * 57.29578f;
      // Folds a target on the left onto the right-hand range of -90 to 90 degrees, since
      // UpdateDirection has already been given the side. Up-left at 135 becomes 45, down-left at
      // -135 becomes -45.
      if (angle > 90.0f) angle = 180.0f - angle;
      if (angle < -90.0f) angle = -180.0f - angle;
      MoveBone(angle);
      const std::string key = GetAnimationKey(angle);
      // The key is set on change alone, not every frame. The base key here is the same for every
      // angle; derived views can choose one by angle.
      if (key != AtkAnimKey()) SetAtkAnimKey(key);
    }
    co_await engine::NextFrame();
  }
}

void PlayerView::MoveBone(float angle) {
  engine::Bone* aim = AimBone();
  if (!aim) return;
  aim->rotation = (angle < -90.0f || angle > 90.0f) ? angle + 180.0f : -angle;
  UnitSkeleton()->skeleton()->UpdateWorldTransform();
}

// Fades weapon and body together: the weapon's tween is started without waiting, and the body's
// fade is awaited with the same duration and alphas.
engine::Task<> PlayerView::FadeView(float duration, float startAlpha, float endAlpha) {
  const engine::Ref<PlayerView> self(this);
  if (engine::SkeletonAnimation* weapon = WeaponSkeleton()) {
    // The tween can outlive the weapon object, so its setter holds a checked reference instead of
    // the raw pointer.
    const engine::Ref<engine::SkeletonAnimation> weaponRef(weapon);
    engine::Tweens::To<float>([startAlpha] { return startAlpha; },
                              [weaponRef](float alpha) {
                                if (weaponRef && weaponRef->skeleton())
                                  weaponRef->skeleton()->color.a = alpha;
                              },
                              endAlpha, duration)
        .SetId(engine::TweenId(gameObject()));
  }
  co_await BaseUnitView::FadeView(duration, startAlpha, endAlpha);
  // The view may have been destroyed during the fade; its members must not be touched then.
  if (!self) co_return;
  // After fading out, say from 1 to 0, the hit-point bar and reload circle are hidden but still
  // held, and Dispose returns them to the pool. Fading in to 1 leaves them unchanged.
  if (endAlpha < 0.1f) {
    if (WorldUIProgress* bar = _hpUI.get()) bar->gameObject().SetActive(false);
    if (WorldUIProgress* circle = _reloadUI.get()) circle->gameObject().SetActive(false);
  }
}
