#pragma once
#include <functional>
#include <string>

#include "engine/core/Cancellation.h"
#include "engine/core/Object.h"
#include "engine/ui/Controls.h"

class PopupManager;

// One step of a new-player guide as the lobby's popups run it: the invisible blocker for two frames,
// then a talk popup of `talkKey` with the guide's portrait, then a focus on `button` (one click, half
// a second's delay); `onFocusClosed` runs when the focus popup closes. Nothing when the manager is
// gone; the wait ends quietly with `token`.
namespace GuideSteps {

inline constexpr const char* kTalkIcon = "talk_09";
inline constexpr int kFocusClicks = 1;
inline constexpr float kFocusDelay = 0.5f;

void TalkThenFocus(PopupManager& popups, std::string talkKey, engine::Ref<engine::Button> button,
                   std::function<void()> onFocusClosed, engine::CancellationToken token);

}  // namespace GuideSteps
