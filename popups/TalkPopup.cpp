/*
 * Types a localised line into a speech box while the game is stopped, then waits for a press and
 * closes itself. Injection stops the camera and starts TalkTask, which sets the time scale to 0,
 * pauses the units and reveals the text step by step through NextTypingEnd. CheckPress watches for
 * a new press between steps. OnExit releases camera and units however the popup closes, while the
 * time is restored either there or at the end of TalkTask, depending on who closed it.
 */
#include "popups/TalkPopup.h"

#include "actors/UnitManager.h"
#include "app/CameraManager.h"
#include "app/LocalizeManager.h"
#include "app/ResourceManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/di/IObjectResolver.h"
#include "engine/input/Input.h"
#include "engine/task/Waits.h"
#include "engine/ui/RectTransform.h"
#include "popups/GuidePopupTime.h"
#include "popups/PopupFactory.h"

namespace {

bool PressHeld() {
  return engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0;
}

bool PressStarted() {
  return engine::Input::GetMouseButtonDown(0) || engine::Input::touchCount() > 0;
}

// The end of a "<...>" tag that starts at `at`, or npos when what starts there is plain text.
size_t TagEnd(const std::string& text, size_t at) {
  if (at >= text.size() || text[at] != '<') return std::string::npos;
  // Searching for either bracket makes a second '<' end the search, so in "a < b <i>" the first
  // one counts as plain text.
  const size_t close = text.find_first_of("<>", at + 1);
  return close != std::string::npos && text[close] == '>' ? close + 1 : std::string::npos;
}

// UTF-8 continuation bytes have the form 10xxxxxx; passing over them keeps a character of several
// bytes whole. A three-byte character at 6 ends at 9.
size_t CodePointEnd(const std::string& text, size_t at) {
  size_t end = at + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return end;
}

}  // namespace

IPopupModel* TalkPopupModel::Create(const PopupArgs& args) {
  return ReadArg(args, 0, TalkLocalizeKey) && ReadArg(args, 1, Icon) ? this : nullptr;
}

TalkPopupViewModel::TalkPopupViewModel(std::shared_ptr<TalkPopupModel> model,
                                       std::function<void(bool)> onComplete)
    : BasePopupViewModel(model, std::move(onComplete)), _typedModel(std::move(model)) {
  SetView<TalkPopupView>("TalkPopup");
}

std::string TalkPopupViewModel::TalkLocalize() const {
  return LocalizeManagerExtension::Localize(_typedModel->TalkLocalizeKey);
}

// Moves forward as long as text is left, which is what ends the typing loop. In "<b>Hi</b>" the
// steps from 0 are 4, past the opening tag and the H, and then 9, past the i and the closing tag.
size_t TalkPopupView::NextTypingEnd(const std::string& target, size_t end) {
  for (size_t tag = TagEnd(target, end); tag != std::string::npos; tag = TagEnd(target, end)) end = tag;
  if (end >= target.size()) return target.size();
  end = CodePointEnd(target, end);
  // Looks one byte ahead for the slash of a closing tag. TagEnd then confirms that a '<' really
  // stands at end, so a plain slash, as in "ab/", is not taken for one.
  while (end + 1 < target.size() && target[end + 1] == '/') {
    const size_t tag = TagEnd(target, end);
    if (tag == std::string::npos) break;
    end = tag;
  }
  return end;
}

void TalkPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  BasePopupView::OnEnter(std::move(popupViewModel));
  const auto* viewModel = ViewModelAs<TalkPopupViewModel>();
  if (engine::Image* icon = _iconImg.get(); icon && viewModel)
    icon->SetSprite(ResourceManager::GetSprite(viewModel->Icon()));
  // Cleared on entering, so that the box does not open with text set before.
  if (engine::Text* text = _talkText.get()) text->SetText("");
}

// The container is kept before TalkTask starts, because the task looks up the units through it,
// and so does OnExit later.
void TalkPopupView::InjectViewModel(engine::IObjectResolver& container) {
  BasePopupView::InjectViewModel(container);
  _container = container.Handle();
  if (auto* camera = container.TryResolve<CameraManager>()) camera->IsStop = true;
  TalkTask().Forget();
}

void TalkPopupView::OnExit() {
  engine::IObjectResolver* container = _container.get();
  if (auto* units = container ? container->TryResolve<UnitManager>() : nullptr) units->SetIsPause(false);
  if (auto* camera = container ? container->TryResolve<CameraManager>() : nullptr) camera->IsStop = false;
  // Closed from outside (a scene change closing every popup) the routine never reaches its end, and
  // the game would stay stopped.
  if (_stoppedTime && !_closingItself) GuidePopupTime::Restore(container);
  BasePopupView::OnExit();
}

// The held state is remembered each time, so one long press sets _canSkip only at its start.
void TalkPopupView::CheckPress() {
  const bool held = PressHeld();
  if (held && !_isTouching) _canSkip = true;
  _isTouching = held;
}

engine::Task<> TalkPopupView::TalkTask() {
  const engine::CancellationToken token = destroyCancellationToken();
  const auto* viewModel = ViewModelAs<TalkPopupViewModel>();
  const std::string target = viewModel ? viewModel->TalkLocalize() : std::string();
  engine::Time::SetTimeScale(0);
  _stoppedTime = true;
  if (engine::IObjectResolver* container = _container.get()) {
    if (auto* units = container->TryResolve<UnitManager>()) units->SetIsPause(true);
  }
  // A press held from before the popup opened is not a new one.
  _isTouching = PressHeld();
  _canSkip = false;
  // An empty line skips the loop and only waits for a press.
  for (size_t shown = 0; shown < target.size();) {
    shown = _canSkip ? target.size() : NextTypingEnd(target, shown);
    if (engine::Text* text = _talkText.get()) text->SetText(target.substr(0, shown));
    if (_canSkip) break;
    // Counted in frames, not in game time, which is stopped: 20 plain characters take 40 frames.
    for (int i = 0; i < kFramesPerCharacter; ++i) {
      CheckPress();
      co_await engine::NextFrame(token);
    }
  }
  while (!PressStarted()) co_await engine::NextFrame(token);
  // The time scale is 0 here, so the wait must run on unscaled time.
  co_await engine::DelayUnscaled(500, token);
  // The time comes back after the closing, which may open the guide's next popup.
  _closingItself = true;
  if (_viewModel) {
    _viewModel->SetLock(false);
    _viewModel->Close(true);
  }
  GuidePopupTime::Restore(_container.get());
}

void TalkPopupView::RegisterTemplate() {
  engine::Templates::Register(std::string(PopupFactory::kTemplateFolder) + "TalkPopup", [](engine::GameObject&
                                                                                               root) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Clear, yet it takes every press: a press anywhere answers the speaker.
    root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.25f});
    auto* view = root.AddComponent<TalkPopupView>();

    engine::GameObject* box = engine::GameObject::Create("Box", &root.transform());
    box->AddComponent<engine::RectTransform>()->SetPlacement({0.04f, 0.06f}, {0.96f, 0.26f}, {0, 0}, {0, 0});
    auto* panel = box->AddComponent<engine::Image>();
    panel->SetColor({0.1f, 0.12f, 0.18f, 0.96f});
    // Turned off for box, portrait and text alike, leaving the full-screen image as the one that
    // takes the press.
    panel->SetRaycastTarget(false);

    engine::GameObject* portrait = engine::GameObject::Create("Portrait", &box->transform());
    portrait->AddComponent<engine::RectTransform>()->SetPlacement({0.03f, 0.5f}, {0.03f, 0.5f}, {260, 260},
                                                                  {130, 40});
    view->_iconImg = portrait->AddComponent<engine::Image>();
    view->_iconImg->SetRaycastTarget(false);

    engine::GameObject* line = engine::GameObject::Create("Text", &box->transform());
    line->AddComponent<engine::RectTransform>()->SetPlacement({0.3f, 0.1f}, {0.96f, 0.9f}, {0, 0}, {0, 0});
    auto* text = line->AddComponent<engine::Text>();
    text->SetFontSize(46);
    text->SetAlignment(engine::TextAnchor::UpperLeft);
    text->SetRaycastTarget(false);
    view->_talkText = text;
  });
}
