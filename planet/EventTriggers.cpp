/*
 * Fires a map trigger's effect when a body enters, and ends the firing afterwards. The base's
 * OnTriggerEnter2D sets _eventTriggered and calls EventAction, and each effect here must reach
 * EndAction, which destroys the object or re-arms it. Most effects do so in the same call, while
 * PlanetEventTrigger does it from RunAsync once its action has finished. Effects find their
 * services through the scope handle kept by Init, so Init has to come before the first entry.
 */
#include "planet/EventTriggers.h"

#include <vector>

#include "app/LocalizeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/IObjectResolver.h"
#include "engine/task/Tasks.h"
#include "planet/PlanetEventAction.h"
#include "planet/PlanetManager.h"
#include "popups/PopoverManager.h"
#include "popups/PopupManager.h"
#include "popups/TalkPopup.h"
#include "tables/TableCapsuleGroupData.h"
#include "tables/generated/TableAccess_TableCapsuleGroup.h"
#include "tables/generated/TableAccess_TablePlanetEvent.h"

void BaseEventTrigger::Init(engine::IObjectResolver& container) {
  _container = container.Handle();
}

void BaseEventTrigger::OnTriggerEnter2D(engine::Collider2D& /*other*/) {
  if (_eventTriggered) return;
  // Set before the effect runs, so further bodies entering during the effect or the two frames
  // after it are ignored.
  _eventTriggered = true;
  EventAction();
}

void BaseEventTrigger::EndAction() {
  if (!_isLoop) {
    engine::Object::Destroy(&gameObject());
    return;
  }
  RearmAsync().Forget();
}

engine::Task<> BaseEventTrigger::RearmAsync() {
  // When the object is destroyed during the wait, the routine leaves here without touching the
  // member below.
  if (!co_await engine::DelayFrame(2, destroyCancellationToken()).SuppressCancellationThrow()) co_return;
  _eventTriggered = false;
}

void CapsuleEventTrigger::EventAction() {
  engine::IObjectResolver* const container = Container();
  auto* planetManager = container ? container->TryResolve<PlanetManager>() : nullptr;
  const auto* group = Tamborel::Table::TableAccess::GetTableCapsuleGroupData(Key());
  // A missing manager or row skips only the capsule; the firing still ends below.
  if (planetManager && group) planetManager->UseCapsule(group, Pos(), 0);
  EndAction();
}

void SpawnEventTrigger::EventAction() {
  engine::IObjectResolver* const container = Container();
  if (auto* planetManager = container ? container->TryResolve<PlanetManager>() : nullptr)
    planetManager->SpawnGroup(Key(), Pos());
  EndAction();
}

void PlanetEventTrigger::Init(engine::IObjectResolver& container) {
  BaseEventTrigger::Init(container);
  if (!Tamborel::Table::TableAccess::GetTablePlanetEventData(_eventKey)) {
    engine::Debug::LogError("PlanetEventTrigger \"" + gameObject().name() + "\": the event \"" + _eventKey +
                            "\" has no PlanetEvent row; the trigger does nothing");
  }
}

void PlanetEventTrigger::EventAction() {
  std::shared_ptr<BasePlanetEventAction> action = PlanetEventActionFactory::CreateByGroup(_eventKey);
  engine::IObjectResolver* const container = Container();
  if (!action || !container) {
    // Nothing to run: the firing ends, so a looping trigger is not held fired for ever.
    EndAction();
    return;
  }
  // The action gets its services before it runs, and _action is set before the start so that
  // Dispose can reach a run in progress.
  container->Inject(*action);
  _action = action;
  const engine::Vector3 at = transform().position();
  RunAsync(engine::Ref<PlanetEventTrigger>(this), std::move(action), {at.x, at.y}, destroyCancellationToken())
      .Forget();
}

// Static, with its own share of the action and a copy of the position, so the run does not need
// the trigger to stay alive. The trigger is looked up again only after the wait.
engine::Task<> PlanetEventTrigger::RunAsync(engine::Ref<PlanetEventTrigger> self,
                                            std::shared_ptr<BasePlanetEventAction> action,
                                            engine::Vector2 pos, engine::CancellationToken token) {
  co_await action->EventActionAsync(pos);
  // Comes before the checks, so the action is disposed even when the trigger is gone. If the
  // trigger's Dispose ended the run, this is the action's second Dispose, which actions must
  // tolerate.
  action->Dispose();
  // The trigger may have gone with its map while the action ran.
  PlanetEventTrigger* trigger = self.get();
  if (token.IsCancellationRequested() || trigger == nullptr) co_return;
  // Cleared only while it still holds this run's action; Dispose may have emptied it already.
  if (trigger->_action == action) trigger->_action.reset();
  trigger->EndAction();
}

void PlanetEventTrigger::Dispose() {
  if (std::shared_ptr<BasePlanetEventAction> action = std::move(_action)) action->Dispose();
}

void TalkEventTrigger::EventAction() {
  engine::IObjectResolver* const container = Container();
  auto model = std::make_shared<TalkPopupModel>();
  PopupManager* popupManager = PopupManager::From(container);
  // The popup opens only if the model accepts the key and icon. The firing does not wait for it to
  // close.
  if (popupManager && model->Create({MessageKey(), IconName()}))
    popupManager->AddPopup<TalkPopupView>(std::make_shared<TalkPopupViewModel>(model));
  EndAction();
}

void ToastMessageEventTrigger::EventAction() {
  // The text is looked up at each firing, so a looping trigger localises its line anew.
  PopoverManager::Instance()->ShowToast(LocalizeManagerExtension::Localize(MessageKey()), IconName());
  EndAction();
}
