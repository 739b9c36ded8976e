/*
 * Two timed waits for popups: one unlocks a popup after a delay, the other ends when a condition
 * holds or a limit passes. Both turn cancellation into a plain result instead of an exception.
 */
#include "popups/UnlockAfter.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/task/Tasks.h"

namespace {

engine::Task<> UnlockLater(std::weak_ptr<IPopupViewModel> popup, int ms, engine::CancellationToken token) {
  if (!co_await engine::Delay(ms, token).SuppressCancellationThrow()) co_return;
  // The weak pointer lets the popup go during the delay, and one that has already closed is left
  // as it is.
  if (const std::shared_ptr<IPopupViewModel> open = popup.lock(); open && !open->IsClose())
    open->SetLock(false);
}

}  // namespace

void UnlockAfter(BasePopupView& view, int ms) {
  // The view's destruction cancels the wait.
  if (const std::shared_ptr<IPopupViewModel>& popup = view.ViewModelShared())
    UnlockLater(popup, ms, view.destroyCancellationToken()).Forget();
}

engine::Task<BoundedWaitEnd> WaitUntilOrLimit(std::function<bool()> done, int limitMs, std::string warning,
                                              engine::CancellationToken token) {
  const float limit = engine::Time::unscaledTime() + static_cast<float>(limitMs) / 1000.0f;
  bool limited = false;
  const bool waited = co_await engine::WaitUntil(
                          [&] {
                            // The condition is tested before the clock, so one that holds just as
                            // the limit passes still counts as Done.
                            if (done()) return true;
                            limited = engine::Time::unscaledTime() >= limit;
                            return limited;
                          },
                          token)
                          .SuppressCancellationThrow();
  if (!waited) co_return BoundedWaitEnd::Cancelled;
  if (!limited) co_return BoundedWaitEnd::Done;
  engine::Debug::LogWarning(warning);
  co_return BoundedWaitEnd::Limit;
}
