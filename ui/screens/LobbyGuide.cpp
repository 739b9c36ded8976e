/*
 * Opens one guide popup and suspends the caller until it has closed: the public steps build the
 * popup's model, and OpenAndWait wraps it in a view model whose close callback ends the wait.
 */
#include "ui/screens/LobbyGuide.h"

#include <memory>

#include "engine/task/Waits.h"
#include "popups/FocusPopup.h"
#include "popups/PopupManager.h"
#include "popups/TalkPopup.h"

namespace LobbyGuide {
namespace {

constexpr const char* kPortrait = "talk_09";
constexpr int kFocusClicks = 1;

template <class View, class ViewModel, class Model>
engine::Task<> OpenAndWait(engine::IObjectResolver& container, std::shared_ptr<Model> model) {
  PopupManager* popups = PopupManager::From(&container);
  if (popups == nullptr) co_return;
  // Owned jointly by the close callback and the wait, so neither depends on how long the other
  // lives.
  auto closed = std::make_shared<bool>(false);
  if (popups->AddPopup<View>(
          std::make_shared<ViewModel>(std::move(model), [closed](bool) { *closed = true; })) == nullptr) {
    // Without a popup nothing would set the flag, and the wait below would not end.
    co_return;
  }
  co_await engine::WaitUntil([closed] { return *closed; });
}

}  // namespace

engine::Task<> TalkAsync(engine::IObjectResolver& container, const std::string& key) {
  auto model = std::make_shared<TalkPopupModel>();
  if (model->Create({key, std::string(kPortrait)}) == nullptr) co_return;
  co_await OpenAndWait<TalkPopupView, TalkPopupViewModel>(container, std::move(model));
}

engine::Task<> FocusAsync(engine::IObjectResolver& container, engine::Button* button, float delay) {
  if (button == nullptr) co_return;
  auto model = std::make_shared<FocusPopupModel>();
  if (model->Create({button, kFocusClicks, delay}) == nullptr) co_return;
  co_await OpenAndWait<FocusPopupView, FocusPopupViewModel>(container, std::move(model));
}

}  // namespace LobbyGuide
