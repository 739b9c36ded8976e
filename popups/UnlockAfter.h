#pragma once
#include <functional>
#include <string>

#include "engine/core/Cancellation.h"
#include "engine/task/Task.h"
#include "popups/BasePopupView.h"

// Unlocks the view's popup after `ms` of game time (a time scale of 0 holds it locked); nothing when
// the view goes first.
void UnlockAfter(BasePopupView& view, int ms);

// How a bounded wait ended.
enum class BoundedWaitEnd { Done, Limit, Cancelled };

// Waits until `done` holds, but at most `limitMs` of unscaled time, so that a popup that waits for an
// animation's end (an event that a broken clip never sends, or game time that stands still) is not
// locked for good. The limit logs `warning`.
engine::Task<BoundedWaitEnd> WaitUntilOrLimit(std::function<bool()> done, int limitMs, std::string warning,
                                              engine::CancellationToken token);
