#include "popups/UnlockAfter.h"

#include <memory>

#include "engine/task/Tasks.h"

namespace {

engine::Task<> UnlockLater(std::weak_ptr<IPopupViewModel> popup, int ms, engine::CancellationToken token) {
  if (!co_await engine::Delay(ms, token).SuppressCancellationThrow()) co_return;
  if (const std::shared_ptr<IPopupViewModel> open = popup.lock(); open && !open->IsClose())
    open->SetLock(false);
}

}  // namespace

void UnlockAfter(BasePopupView& view, int ms) {
  // The view's destruction cancels the wait.
  if (const std::shared_ptr<IPopupViewModel>& popup = view.ViewModelShared())
    UnlockLater(popup, ms, view.destroyCancellationToken()).Forget();
}
