/*
 * Passes trigger contacts on to a command until OnDestroy disposes it.
 */
#include "planet/ActiveTrigger.h"

void ActiveTrigger::OnTriggerEnter2D(engine::Collider2D& /*other*/) {
  if (!_onActiveCommand.IsDisposed()) _onActiveCommand.Execute();
}
