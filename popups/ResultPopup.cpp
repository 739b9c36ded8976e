/*
 * Runs the end-of-battle popup from its arguments to the player's choice. The model reads the
 * outcome, OnEnter starts the opening animation, and its event unlocks the popup and may start a
 * guide. A button press then plays the exit animation, whose event closes the popup with the
 * stored choice. AnimationWatch runs beside both animations and calls the same handlers if an
 * event is missing, so _started and _finished make sure each handler takes effect once.
 * InjectViewModel stops the camera and OnExit lets it go again.
 */
#include "popups/ResultPopup.h"

#include <string>

#include "app/CameraManager.h"
#include "app/LocalizeManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/IObjectResolver.h"
#include "engine/task/Tasks.h"
#include "engine/ui/RectTransform.h"
#include "planet/PlanetMap.h"
#include "popups/FocusPopup.h"
#include "popups/PopupManager.h"
#include "popups/PopupParts.h"
#include "popups/PopupTemplates.h"
#include "tables/TablePlanetData.h"
#include "ui/cells/BaseItemCell.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataPlanet.h"

// Only the success flag is required; without it the popup is not created. The pointer form of
// any_cast gives null on another type instead of throwing, and the match is exact: a planet row
// passed as a pointer to non-const counts as another type and leaves PlanetData null.
IPopupModel* ResultPopupModel::Create(const PopupArgs& args) {
  if (!ReadArg(args, 1, Success)) return nullptr;
  const auto* planetData =
      args.empty() ? nullptr : std::any_cast<const Tamborel::Table::TablePlanetData*>(&args[0]);
  PlanetData = planetData ? *planetData : nullptr;
  const auto* rewards =
      args.size() > 2 ? std::any_cast<std::vector<Tamborel::Table::ItemData>>(&args[2]) : nullptr;
  // The leading :: is needed because the member of the same name hides the type inside this class.
  ItemDrawResult = ::ItemDrawResult(rewards ? *rewards : std::vector<Tamborel::Table::ItemData>{});
  return this;
}

// The base gets a copy of `model` and the member takes the original. This order is sound because a
// base is initialised before the members; moving into the base would leave _resultModel null.
ResultPopupViewModel::ResultPopupViewModel(std::shared_ptr<ResultPopupModel> model,
                                           std::function<void(bool)> onComplete)
    : BaseItemListPopupViewModel(model, std::move(onComplete)), _resultModel(std::move(model)) {
  SetView<ResultPopupView>("ResultPopup");
}

// Gives 0 without a planet row. The guide checks in OnStartAnimation ask for planet 1 or higher,
// so a result without a row starts none, although PlanetLv then also gives 0, the number of a
// first stage.
int ResultPopupViewModel::PlanetNum() const {
  return _resultModel->PlanetData ? _resultModel->PlanetData->category() : 0;
}

int ResultPopupViewModel::PlanetLv() const {
  return _resultModel->PlanetData ? _resultModel->PlanetData->level() : 0;
}

engine::Task<> ResultPopupViewModel::CreateCellAsync() {
  // Held in the coroutine's own list, because the loop is suspended between cells.
  const std::vector<Tamborel::Table::ItemData> items = Items();
  for (const Tamborel::Table::ItemData& item : items) {
    // Asked again after each pause, since the popup may close while cells are still to come. With
    // ten rewards the last cell follows the first by 36 frames.
    if (IsClose()) co_return;
    AddItemCell(item);
    co_await engine::DelayFrame(4);
  }
}

void ResultPopupView::Bind(ResultPopupView& view, const PopupPanel& panel) {
  view._titleText = panel.title;
  view._missionText = panel.desc;
  view._dynamicGridLayout = panel.grid;
  // The panel body, reached through the OK button's parent. The new buttons go there, at the
  // anchors of the two standard buttons hidden below.
  engine::Transform& frame = *panel.okButton->transform().parent();
  view._btnFrame = &frame.gameObject();
  // The wave texts sit between the mission text and the rewards, which move down to make room.
  view._curWaveText = popupparts::Text(frame, "CurWave", 40, {0.05f, 0.6f}, {0.5f, 0.67f});
  view._maxWaveText = popupparts::Text(frame, "MaxWave", 40, {0.5f, 0.6f}, {0.95f, 0.67f});
  if (auto* grid = panel.grid->gameObject().GetComponent<engine::RectTransform>())
    grid->SetPlacement({0.05f, 0.2f}, {0.95f, 0.56f}, {0, 0}, {0, 0});
  panel.okButton->gameObject().SetActive(false);
  panel.closeButton->gameObject().SetActive(false);
  view._retryBtn = popupparts::Button(frame, "RetryButton", "Popup_Retry", popupparts::kGo, {0.7f, 0.08f});
  view._exitBtn =
      popupparts::Button(frame, "LobbyButton", "Popup_Lobby", popupparts::kNeutral, {0.3f, 0.08f});
  view._animator = popupparts::Animator(view.gameObject(), "Anim/Popup/ResultPopup");
}

void ResultPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  BaseItemListPopupView::OnEnter(std::move(popupViewModel));
  _retry = false;
  if (engine::Animator* animator = _animator.get()) animator->Play("idle", 0, 0.0f);
  const ResultPopupViewModel* viewModel = TypedViewModel();
  if (engine::Text* title = _titleText.get()) {
    title->SetText(
        LocalizeManagerExtension::Localize(viewModel && viewModel->IsSuccess() ? "Common007" : "Common008"));
  }
  // The battle may have left another time scale behind; from here on scaled time runs at normal
  // speed.
  engine::Time::SetTimeScale(1.0f);
  const engine::Ref<ResultPopupView> self(this);
  for (auto [button, retry] : {std::pair{_retryBtn.get(), true}, std::pair{_exitBtn.get(), false}}) {
    if (!button) continue;
    // Entering again would otherwise add a second listener and handle one press twice. The
    // listener holds a Ref instead of `this`, so a press after the view is gone does nothing.
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener([self, retry] {
      if (ResultPopupView* view = self.get()) view->OnClickExitButton(retry);
    });
  }
  AnimationWatch(self, false).Forget();
}

void ResultPopupView::InjectViewModel(engine::IObjectResolver& container) {
  // Kept for OnStartAnimation and OnExit, which resolve their services later.
  _container = container.Handle();
  BaseItemListPopupView::InjectViewModel(container);
  if (auto* camera = container.TryResolve<CameraManager>()) camera->IsStop = true;
  const ResultPopupViewModel* viewModel = TypedViewModel();
  if (!viewModel) return;
  const PlanetMap* map = container.TryResolve<PlanetMap>();
  const int wave = map ? map->BattleWave().Value() : 0;
  const auto* userDataPlanet = container.TryResolve<UserDataPlanet>();
  // The saved wave can be behind the one just reached: with 12 now and 9 saved, 12 is shown as the
  // best. A missing map or missing user data counts as 0.
  const int best = std::max(wave, userDataPlanet ? userDataPlanet->CurPlanetWave() : 0);
  const auto format = [](const char* key, std::vector<std::string> args) {
    return LocalizeManagerExtension::Format(LocalizeManagerExtension::Localize(key), args);
  };
  if (engine::Text* text = _missionText.get())
    text->SetText(format("PopupResult017", {std::to_string(viewModel->PlanetNum()),
                                            std::to_string(viewModel->PlanetLv() + 1)}));
  if (engine::Text* text = _curWaveText.get())
    text->SetText(format("PopupResult018", {std::to_string(wave)}));
  if (engine::Text* text = _maxWaveText.get())
    text->SetText(format("PopupResult019", {std::to_string(best)}));
}

// Routes the two animation events by name and returns false for any other message.
bool ResultPopupView::OnMessage(std::string_view name, const std::any& /*argument*/) {
  if (name == "OnStartAnimation") {
    OnStartAnimation();
    return true;
  }
  if (name == "OnFinishAnimation") {
    OnFinishAnimation();
    return true;
  }
  return false;
}

void ResultPopupView::OnStartAnimation() {
  if (_started || !_viewModel) return;
  _started = true;
  // Comes before the lookups below, so a missing profile costs the player only the guides and not
  // the use of the buttons.
  _viewModel->SetLock(false);
  engine::IObjectResolver* const container = _container.get();
  auto* profile = container ? container->TryResolve<UserDataDefault>() : nullptr;
  const ResultPopupViewModel* viewModel = TypedViewModel();
  if (!profile || !viewModel) return;
  const int planet = viewModel->PlanetNum();
  const int level = viewModel->PlanetLv();
  if (viewModel->IsSuccess()) {
    // The one-time guides that follow the first battles; they go on in the lobby.
    const struct {
      int level;
      NewGuideType guide;
    } guides[] = {{0, NewGuideType::UnitLevelUp}, {1, NewGuideType::PlanetReward}, {3, NewGuideType::Patrol}};
    // Applies to planet 1 only, with 0-based levels: winning its second stage (level 1) starts the
    // PlanetReward guide unless it was completed before.
    for (const auto& step : guides) {
      if (planet == 1 && level == step.level && !profile->IsCompleteNewGuide(step.guide))
        profile->StartNewGuide(step.guide);
    }
    if (profile->CurGuideType() != NewGuideType::None) {
      if (PopupManager* popupManager = _popupManager.get()) {
        popupManager->SetInvisibleBlock(true);
        // The manager is passed as a parameter because parameters are copied into the coroutine's
        // frame. A capture would belong to the temporary lambda, which is gone before the 500 ms
        // are over.
        [](engine::Ref<PopupManager> manager) -> engine::Task<> {
          co_await engine::Delay(500);
          if (manager) manager->SetInvisibleBlock(false);
        }(engine::Ref<PopupManager>(popupManager))
                                                     .Forget();
        // The first won battle's guide points at the way back to the lobby, where it goes on.
        if (profile->CurGuideType() == NewGuideType::UnitLevelUp) {
          auto focus = std::make_shared<FocusPopupModel>();
          if (focus->Create({_exitBtn.get(), 1, 0.5f}))
            popupManager->AddPopup<FocusPopupView>(std::make_shared<FocusPopupViewModel>(focus));
        }
      }
    }
  } else if (planet >= 1 && level >= 0 && !profile->IsCompleteNewGuide(NewGuideType::Ability)) {
    // Reached after a defeat on any planet with a valid row, until the guide has been completed.
    profile->StartNewGuide(NewGuideType::Ability);
  }
}

// _retry is set only after all the checks, so a second press during the exit animation cannot
// change the first choice.
void ResultPopupView::OnClickExitButton(bool retry) {
  if (!_viewModel || _viewModel->IsLock()) return;
  engine::Animator* animator = _animator.get();
  if (animator && animator->GetCurrentAnimatorStateInfo(0).IsName("action")) return;
  if (_finished) return;
  _retry = retry;
  if (animator) animator->Play("action", 0, 0.0f);
  AnimationWatch(engine::Ref<ResultPopupView>(this), true).Forget();
}

void ResultPopupView::OnFinishAnimation() {
  if (_finished || !_viewModel) return;
  // Set before Close, so a repeated event or the watch cannot close the popup again.
  _finished = true;
  _viewModel->Close(_retry);
}

// Static and given a Ref, since the view may be destroyed during the wait; `self` is therefore
// tested again afterwards. The delay is unscaled and so goes on even at a time scale of 0. If the
// event arrives at 5.2 seconds, after the watch has acted at 5, the flag makes it a no-op.
engine::Task<> ResultPopupView::AnimationWatch(engine::Ref<ResultPopupView> self, bool finish) {
  if (!self) co_return;
  const engine::CancellationToken token = self->destroyCancellationToken();
  if (!co_await engine::DelayUnscaled(kAnimationLimitMs, token).SuppressCancellationThrow() || !self)
    co_return;
  if (finish ? self->_finished : self->_started) co_return;
  engine::Debug::LogWarning(std::string("ResultPopup: the ") + (finish ? "exit" : "opening") +
                            " animation sent no event within the limit; the popup goes on without it");
  if (finish) {
    self->OnFinishAnimation();
  } else {
    self->OnStartAnimation();
  }
}

void ResultPopupView::OnExit() {
  if (engine::IObjectResolver* const container = _container.get()) {
    if (auto* camera = container->TryResolve<CameraManager>()) camera->IsStop = false;
  }
  BaseItemListPopupView::OnExit();
}
