/*
 * Keeps a capture zone's progress, its list of shooters inside and its tint. Init hides the zone
 * and starts ConquestAsync, which waits for the trigger to be fired and then moves _timer towards
 * _conquestTime frame by frame. The trigger callbacks only maintain _actors and the colour; the
 * routine reads that list each frame to set its speed. Init and Dispose end the routine through
 * _timerCts.
 */
#include "planet/ConquestEventTrigger.h"

#include <algorithm>
#include <utility>

#include "actors/IActorViewModel.h"
#include "actors/ShooterView.h"
#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/task/Tasks.h"
#include "tables/TableDefineData.h"
#include "tables/generated/TableAccess_TableDefine.h"

void ConquestEventTrigger::SetZone(engine::GameObject* zoneObj,
                                   std::vector<engine::SpriteRenderer*> zoneSpriteRenderers,
                                   engine::Collider2D* collider2D) {
  _zoneObj = zoneObj;
  _zoneSpriteRenderers.assign(zoneSpriteRenderers.begin(), zoneSpriteRenderers.end());
  _collider2D = collider2D;
}

void ConquestEventTrigger::Init(engine::IObjectResolver& container) {
  BaseEventTrigger::Init(container);
  if (_timerCts) _timerCts->Cancel();
  // The new source has to exist before EventAction below, which starts nothing without one.
  _timerCts.emplace(engine::CancellationTokenSource::CreateLinkedTokenSource({destroyCancellationToken()}));
  _conquestTime = 0.0f;
  EndAction();
  Tint(kOutColor);
  EventAction();
}

void ConquestEventTrigger::EventAction() {
  if (_timerCts) ConquestAsync(_timerCts->Token()).Forget();
}

// Replaces the base behaviour: the zone is hidden and its collider switched off, but the object is
// neither destroyed nor re-armed.
void ConquestEventTrigger::EndAction() {
  if (engine::GameObject* zone = _zoneObj.get()) zone->SetActive(false);
  if (engine::Collider2D* collider = _collider2D.get()) collider->SetEnabled(false);
}

engine::Task<> ConquestEventTrigger::ConquestAsync(engine::CancellationToken token) {
  const auto* bonus = Tamborel::Table::TableAccess::GetTableDefineData("CONQUEST_BONUS");
  // A missing row or a short list reads as 0: one live shooter then still captures at speed 1, and
  // an empty zone stands still.
  const auto value = [bonus](size_t i) { return bonus && bonus->val().size() > i ? bonus->val()[i] : 0.0f; };
  if (!co_await engine::WaitUntil([this] { return EventTriggered(); }, token).SuppressCancellationThrow())
    co_return;
  while (!token.IsCancellationRequested() && _timer.Value() < _conquestTime) {
    if (!co_await engine::NextFrame(token).SuppressCancellationThrow()) co_return;
    const auto live = std::count_if(_actors.begin(), _actors.end(), [](const engine::Ref<ShooterView>& view) {
      return view && view->ActorViewModel() && view->ActorViewModel()->State() != ActorState::Dead;
    });
    // With a bonus of 0.5 and three live shooters the speed is 0.5 * 2 + 1 = 2, so progress gains
    // 2 per second. Dead shooters stay listed but do not count. The second value applies when
    // nobody is alive inside; if it is negative, progress drains and stops at 0.
    const float speed = live > 0 ? value(0) * static_cast<float>(live - 1) + 1.0f : value(1);
    _timer.SetValue(std::max(0.0f, _timer.Value() + speed * engine::Time::deltaTime()));
  }
  if (!token.IsCancellationRequested()) EndAction();
}

void ConquestEventTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
  auto* shooter = other.gameObject().GetComponent<ShooterView>();
  if (shooter == nullptr) return;
  _actors.emplace_back(shooter);
  Tint(kInColor);
}

void ConquestEventTrigger::OnTriggerExit2D(engine::Collider2D& other) {
  auto* shooter = other.gameObject().GetComponent<ShooterView>();
  const auto found = std::find(_actors.begin(), _actors.end(), shooter);
  // The null test keeps a leaving body that is no shooter from erasing an entry.
  if (shooter == nullptr || found == _actors.end()) return;
  _actors.erase(found);
  if (_actors.empty()) Tint(kOutColor);
}

void ConquestEventTrigger::Dispose() {
  _timer.Dispose();
  // The field is emptied before cancelling, so a second Dispose finds no source and a later
  // EventAction starts nothing.
  if (std::optional<engine::CancellationTokenSource> cts = std::exchange(_timerCts, std::nullopt)) {
    cts->Cancel();
    cts->Dispose();
  }
}

void ConquestEventTrigger::Tint(const char* color) {
  const engine::Color tint = Util::ToHexColor(color);
  for (const auto& sprite : _zoneSpriteRenderers) {
    if (engine::SpriteRenderer* renderer = sprite.get()) renderer->SetColor(tint);
  }
}
