/*
 * Runs one guide step as a chain: a short input block, a talk popup, then a focus popup opened
 * from the talk's completion callback. Each stage looks up the manager again through its
 * reference, since it may have gone in between.
 */
#include "popups/GuideSteps.h"

#include <memory>

#include "engine/task/Task.h"
#include "engine/task/Waits.h"
#include "popups/FocusPopup.h"
#include "popups/PopupManager.h"
#include "popups/TalkPopup.h"

namespace GuideSteps {

namespace {

// Parameters are taken by value because the coroutine outlives the call to TalkThenFocus.
engine::Task<> Run(engine::Ref<PopupManager> manager, std::string talkKey, engine::Ref<engine::Button> button,
                   std::function<void()> onFocusClosed, engine::CancellationToken token) {
  if (PopupManager* popups = manager.get()) popups->SetInvisibleBlock(true);
  co_await engine::DelayFrame(2, token);
  PopupManager* popups = manager.get();
  if (popups == nullptr) co_return;
  popups->SetInvisibleBlock(false);
  auto talk = std::make_shared<TalkPopupModel>();
  // If the talk refuses its arguments the chain ends here and onFocusClosed is not called.
  if (talk->Create({talkKey, std::string(kTalkIcon)}) == nullptr) co_return;
  popups->AddPopup<TalkPopupView>(std::make_shared<TalkPopupViewModel>(
      std::move(talk), [manager, button, onFocusClosed = std::move(onFocusClosed)](bool) {
        PopupManager* open = manager.get();
        engine::Button* target = button.get();
        // The target may vanish while the talk is open; then no focus popup opens and
        // onFocusClosed does not run either.
        if (open == nullptr || target == nullptr) return;
        auto focus = std::make_shared<FocusPopupModel>();
        if (focus->Create({target, kFocusClicks, kFocusDelay}) == nullptr) return;
        open->AddPopup<FocusPopupView>(
            std::make_shared<FocusPopupViewModel>(std::move(focus), [onFocusClosed](bool) {
              if (onFocusClosed) onFocusClosed();
            }));
      }));
}

}  // namespace

void TalkThenFocus(PopupManager& popups, std::string talkKey, engine::Ref<engine::Button> button,
                   std::function<void()> onFocusClosed, engine::CancellationToken token) {
  Run(engine::Ref<PopupManager>(&popups), std::move(talkKey), std::move(button), std::move(onFocusClosed),
      token)
      .Forget();
}

}  // namespace GuideSteps
