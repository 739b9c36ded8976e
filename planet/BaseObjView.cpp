/*
 * Runs the two timed routines of a pooled world object, its arrival and its pull towards a magnet,
 * and looks after its drop effect. Each routine has its own cancellation source linked to the
 * object's destruction, so one can stop while the other goes on. Initialize and StartMagnet stop
 * the earlier run before starting a new one. Dispose also lets go of the view model and effect,
 * while OnDisable and OnDestroy stop only the routines.
 */
#include "planet/BaseObjView.h"

#include "app/Pool.h"
#include "app/PoolManager.h"
#include "app/TimeManager.h"
#include "combat/effects/EffectFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/task/Tasks.h"
#include "tables/TableEffectData.h"
#include "tables/generated/TableAccess_TableEffect.h"

void BaseObjView::SetParts(engine::SpriteRenderer* objSprite, engine::Collider2D* collider) {
  _objSprite = objSprite;
  _collider = collider;
}

// The old arrival is cancelled before the new view model is set, so it cannot switch the collider
// on for the new use. Clearing _complete lets a magnet pull a reused view again.
void BaseObjView::Initialize(std::shared_ptr<IObjViewModel> viewModel) {
  StopActivation();
  _viewModel = std::move(viewModel);
  _complete = false;
  _cts.emplace(engine::CancellationTokenSource::CreateLinkedTokenSource({destroyCancellationToken()}));
  ActivateAsync(_cts->Token()).Forget();
}

engine::Task<> BaseObjView::ActivateAsync(engine::CancellationToken token) {
  _activating = true;
  co_await ActiveAsync(token).SuppressCancellationThrow();
  // A cancelled arrival leaves the view as its disposal left it (a cancellation resumes inside the
  // disposal, and the view is alive then).
  if (token.IsCancellationRequested()) co_return;
  _activating = false;
  if (_collider) _collider->SetEnabled(true);
}

engine::Task<> BaseObjView::ActiveAsync(engine::CancellationToken token) {
  co_await engine::NextFrame(token).SuppressCancellationThrow();
}

void BaseObjView::StopActivation() {
  _activating = false;
  if (_cts) TimeManager::StopTimer(_cts);
  _cts.reset();
}

void BaseObjView::Dispose() {
  // The pointer moves to a local first, so ObjViewModel() is already null while the view model is
  // being disposed, and a second Dispose skips this step.
  const std::shared_ptr<IObjViewModel> viewModel = std::move(_viewModel);
  _viewModel.reset();
  if (viewModel) viewModel->Dispose();
  ReleaseEffect();
  if (_collider) _collider->SetEnabled(false);
  StopActivation();
  StopMagnet();
}

void BaseObjView::OnDisable() {
  StopActivation();
  StopMagnet();
}

void BaseObjView::OnDestroy() {
  StopActivation();
  StopMagnet();
}

void BaseObjView::StartMagnet(engine::Transform* magnet, float power) {
  StopMagnet();
  _magnetCts.emplace(engine::CancellationTokenSource::CreateLinkedTokenSource({destroyCancellationToken()}));
  MagnetAsync(engine::Ref<engine::Transform>(magnet), power, _magnetCts->Token()).Forget();
}

void BaseObjView::StopMagnet() {
  if (_magnetCts) TimeManager::StopTimer(_magnetCts);
  _magnetCts.reset();
}

engine::Task<> BaseObjView::MagnetAsync(engine::Ref<engine::Transform> magnet, float power,
                                        engine::CancellationToken token) {
  while (!token.IsCancellationRequested() && !_complete && magnet) {
    const engine::Vector3 here = transform().position();
    const engine::Vector3 target = magnet->position();
    const engine::Vector3 offset{target.x - here.x, target.y - here.y, target.z - here.z};
    const float distance = offset.magnitude();
    // The division by distance needs this guard. Standing on the target skips the move but keeps
    // the loop running, so a magnet that moves off pulls again.
    if (distance >= 0.00001f) {
      // The fraction of the offset covered this frame: with power 10, a frame of 0.02 s and
      // distance 4 it is 0.05, which moves the object 0.2 units.
      const float step = power * engine::Time::deltaTime() / distance;
      transform().SetPosition({here.x + offset.x * step, here.y + offset.y * step, here.z + offset.z * step});
    }
    if (!co_await engine::NextFrame(token).SuppressCancellationThrow()) co_return;
  }
}

void BaseObjView::CreateEffect() {
  ReleaseEffect();
  Pool* pool = PoolManager::EffectPool();
  if (!pool) return;
  const GradeType grade = _viewModel ? _viewModel->GradeType() : GradeType::None;
  // Under the object, so it follows a hop or a magnet.
  _dropEffect =
      pool->Get<engine::GameObject>(ObjGradeLookOf(grade).dropEffect, &transform(), transform().position());
}

void BaseObjView::ReleaseEffect() {
  engine::GameObject* effect = _dropEffect.get();
  // The field is emptied before the effect is handed back, so a repeated call finds nothing to
  // release. Without a pool the effect is destroyed.
  _dropEffect = nullptr;
  if (!effect) return;
  if (Pool* pool = PoolManager::EffectPool()) {
    pool->Release(effect);
  } else {
    engine::Object::Destroy(effect);
  }
}

void BaseObjView::Effect(const std::string& key, std::optional<engine::Color> color) {
  EffectFactory::CreateEffect(
      EffectSkillData(Tamborel::Table::TableAccess::GetTableEffectData(key), 0.0f, 0.0f, 0.0f, color),
      transform().position());
}
