/*
 * Shows the player's roster as cards in two areas, the squad above and the bench below, and lets
 * the squad popup exchange units between them. The view model reads the keys from UserDataItem and
 * announces an area through OnTargetRectCommand before adding that area's cards, so the view must
 * have subscribed in OnEnter before InjectViewModel fills the list. In the list a tapped card
 * opens the unit info. In the squad popup two taps pick the cards to exchange, and the result
 * travels back through the completion callback, which rebuilds the list and refreshes the lobby's
 * power.
 */
#include "popups/UnitListPopup.h"

#include <algorithm>

#include "app/LocalizeManager.h"
#include "app/MainScene.h"
#include "engine/core/GameObject.h"
#include "engine/di/IObjectResolver.h"
#include "popups/GuideSteps.h"
#include "popups/PopupManager.h"
#include "popups/UnitInfoPopup.h"
#include "ui/cells/CellTemplates.h"
#include "ui/cells/DynamicGridLayout.h"
#include "ui/screens/MainUI.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataItem.h"

namespace {

// The lobby's squad power follows what the roster popups changed (levels, stars, the squad).
void UpdateLobbyPower(engine::IObjectResolver* container) {
  // Without a container or a resolvable lobby this does nothing, so completion callbacks may call
  // it unconditionally.
  if (MainUI* lobby = container != nullptr ? container->TryResolve<MainUI>() : nullptr) lobby->UpdatePower();
}

// Ties a label to a resource balance until the disposables are released. A null label or a
// resource without a balance is left unbound.
void BindBalance(engine::Text* text, UserDataDefault& profile, ResourceType type,
                 engine::CompositeDisposable& disposables) {
  const auto* balance = text != nullptr ? profile.GetResource(type) : nullptr;
  if (balance == nullptr) return;
  // The subscription holds an engine reference instead of the raw pointer, so a change that
  // arrives after the label is gone is ignored.
  const engine::Ref<engine::Text> target(text);
  balance
      ->Subscribe([target](int32_t value) {
        if (engine::Text* shown = target.get()) shown->SetText(std::to_string(value));
      })
      .AddTo(disposables);
}

// The two areas: the squad's five places above, the bench below.
void BindAreas(UnitListPopupView& view, const PopupPanel& panel, float squadBottom) {
  // Both popups that use this layout fill the panel body with cards, so the template's description
  // is hidden to make room.
  panel.desc->gameObject().SetActive(false);
  panel.grid->rectTransform().SetPlacement({0.04f, squadBottom}, {0.96f, 0.84f}, {0, 0}, {0, 0});
  panel.grid->_cnt = 5;
  view._squadRect = &panel.grid->rectTransform();
  engine::GameObject* bench = engine::GameObject::Create("Bench", &panel.body->transform());
  auto* benchRect = bench->AddComponent<engine::RectTransform>();
  // The bench stops 0.03 below the squad area. With squadBottom 0.6 the squad spans 0.6 to 0.84 of
  // the height and the bench 0.16 to 0.57.
  benchRect->SetPlacement({0.04f, 0.16f}, {0.96f, squadBottom - 0.03f}, {0, 0}, {0, 0});
  auto* benchGrid = bench->AddComponent<DynamicGridLayout>();
  benchGrid->_cnt = 4;
  benchGrid->SetChildAlignment(engine::TextAnchor::UpperCenter);
  view._subRect = benchRect;
  view.SetCloseButton(panel.closeButton);
}

}  // namespace

UnitListPopupViewModel::UnitListPopupViewModel(std::shared_ptr<UnitListPopupModel> model,
                                               std::function<void(bool)> onComplete)
    : ListPopupViewModel(std::move(model), std::move(onComplete)) {
  SetView<UnitListPopupView>("UnitListPopup");
}

void UnitListPopupViewModel::InjectViewModel(engine::IObjectResolver& container) {
  _container = container.Handle();
  CreateCell();
}

// A key whose cell model cannot be created is skipped, and the rest of the roster is still shown.
void UnitListPopupViewModel::AddCard(const std::string& key) {
  auto model = std::make_shared<UnitCostCellModel>();
  if (model->Create({key}) == nullptr) return;
  AddCell(std::make_shared<UnitCostCellViewModel>(std::move(model)));
}

// Rebuilds the whole list from the roster. It runs on injection and again after the squad popup
// reports a change. Clearing first keeps a rebuild from doubling the cards, and without a roster
// the list stays empty.
void UnitListPopupViewModel::CreateCell() {
  ClearCell();
  engine::IObjectResolver* container = _container.get();
  const auto* roster = container != nullptr ? container->TryResolve<UserDataItem>() : nullptr;
  if (roster == nullptr) return;
  // The area has to be announced before its cards are added, because the view places each card in
  // whichever area is current at that moment.
  OnTargetRectCommand.Execute(true);
  for (const std::string& key : roster->GetPickShooterKeys()) AddCard(key);
  OnTargetRectCommand.Execute(false);
  for (const std::string& key : roster->GetBenchShooterKeys()) AddCard(key);
}

void UnitListPopupView::Bind(UnitListPopupView& view, const PopupPanel& panel) {
  panel.title->SetText(LocalizeManagerExtension::Localize("PopupSquad000"));
  BindAreas(view, panel, 0.6f);
  // The squad button takes the OK button's place.
  panel.okLabel->SetText(LocalizeManagerExtension::Localize("PopupSquad001"));
  view._squadBtn = panel.okButton;
  // The listener can outlive the view, so it goes through a reference that yields null once the
  // view is destroyed.
  const engine::Ref<UnitListPopupView> self(&view);
  panel.okButton->onClick().AddListener([self] {
    if (UnitListPopupView* list = self.get()) list->OnClickSquad();
  });
}

UserDataDefault* UnitListPopupView::Profile() const {
  engine::IObjectResolver* container = _container.get();
  return container != nullptr ? container->TryResolve<UserDataDefault>() : nullptr;
}

void UnitListPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  ListPopupView::OnEnter(std::move(popupViewModel));
  // The unit tab's page leaves the tab bar pressable, as the bar shows; the squad popup, opened over
  // it, hides the bar instead.
  if (dynamic_cast<SquadPopupViewModel*>(_viewModel.get()) == nullptr) LeaveTabBarUncovered();
  const engine::Ref<UnitListPopupView> self(this);
  // In the plain list both areas share this action, which opens the unit info. CreateCell copies
  // it into each card's subscription.
  _onClickCell = [self](UnitCostCellViewModel* card) {
    if (UnitListPopupView* list = self.get()) list->OnClickCell(card);
  };
  _targetRect = _squadRect;
  if (auto* viewModel = dynamic_cast<UnitListPopupViewModel*>(_viewModel.get())) {
    viewModel->OnTargetRectCommand
        .Subscribe([self](bool isSquad) {
          if (UnitListPopupView* list = self.get()) list->SetTargetRect(isSquad);
        })
        .AddTo(_viewDisposables);
  }
}

void UnitListPopupView::InjectViewModel(engine::IObjectResolver& container) {
  ListPopupView::InjectViewModel(container);
  if (UserDataDefault* profile = Profile()) {
    BindBalance(_coinText.get(), *profile, ResourceType::Coin, _viewDisposables);
    BindBalance(_promoteText.get(), *profile, ResourceType::PromoteCost, _viewDisposables);
  }
  // This creates the cards, and with them _tutorialCell, so it has to come before the guide check
  // below.
  if (auto* viewModel = dynamic_cast<UnitListPopupViewModel*>(_viewModel.get()))
    viewModel->InjectViewModel(container);
  if (_viewModel) _viewModel->SetLock(false);
  // The level-up guide's first half: the talk, then the guide's card; its tap opens the unit info,
  // which finishes the guide.
  const UserDataDefault* profile = Profile();
  PopupManager* popups = PopupManager::From(_container.get());
  if (profile != nullptr && popups != nullptr && profile->CurGuideType() == NewGuideType::UnitLevelUp &&
      _tutorialCell) {
    GuideSteps::TalkThenFocus(*popups, "TutorialOutgame005", _tutorialCell->Btn, {},
                              destroyCancellationToken());
  }
}

void UnitListPopupView::SetTargetRect(bool isSquad) {
  _targetRect = isSquad ? _squadRect : _subRect;
}

// Builds the view for one cell inside the current target area. A cell of another type, or a
// missing area, gets no view.
void UnitListPopupView::CreateCell(const std::shared_ptr<ICellViewModel>& cellViewModel) {
  auto* card = dynamic_cast<UnitCostCellViewModel*>(cellViewModel.get());
  engine::RectTransform* area = _targetRect.get();
  if (card == nullptr || area == nullptr) return;
  // The card's tap follows the action of the area it was made in.
  card->OnClickCommand
      .Subscribe([action = _onClickCell](UnitCostCellViewModel* tapped) {
        if (action) action(tapped);
      })
      .AddTo(_viewDisposables);
  UnitCostCellView* view = TakeCellView<UnitCostCellView>(CellTemplates::kUnitCostCell, area->transform());
  if (view == nullptr) return;
  view->transform().SetLocalPosition({0, 0, 0});
  view->Initialize(cellViewModel);
  const UserDataDefault* profile = Profile();
  // Remembers the guide unit's card while the level-up guide is running, so that InjectViewModel
  // can focus its button.
  if (profile != nullptr && profile->CurGuideType() == NewGuideType::UnitLevelUp &&
      card->ShooterKey() == kGuideUnitKey)
    _tutorialCell = view;
  if (engine::IObjectResolver* container = _container.get()) container->Inject(*view);
}

// Opens the unit info for the tapped card. When it closes, the lobby's power and the card are
// refreshed whatever result it reports, since the callback ignores the flag.
void UnitListPopupView::OnClickCell(UnitCostCellViewModel* card) {
  PopupManager* popups = PopupManager::From(_container.get());
  if (popups == nullptr || card == nullptr) return;
  auto model = std::make_shared<UnitInfoPopupModel>();
  if (model->Create({card->ShooterKey()}) == nullptr) return;
  // The card outlives the info popup only while this list is open.
  std::weak_ptr<ICellViewModel> cell;
  // The tap delivers a raw pointer, so the owning entry is looked up among the cells to obtain a
  // weak reference. If the list is rebuilt or closed meanwhile, the lock fails and only the
  // lobby's power is updated.
  if (auto* viewModel = dynamic_cast<UnitListPopupViewModel*>(_viewModel.get())) {
    for (const auto& entry : viewModel->Cells())
      if (entry.get() == card) cell = entry;
  }
  const engine::ResolverRef scope = _container;
  popups->AddPopup<UnitInfoPopupView>(
      std::make_shared<UnitInfoPopupViewModel>(std::move(model), [cell, scope](bool) {
        UpdateLobbyPower(scope.get());
        if (auto alive = std::dynamic_pointer_cast<UnitCostCellViewModel>(cell.lock()))
          alive->OnChangeCommand.Execute();
      }));
}

void UnitListPopupView::OnClickSquad() {
  PopupManager* popups = PopupManager::From(_container.get());
  if (popups == nullptr) return;
  auto model = std::make_shared<SquadPopupModel>();
  model->Create({});
  const engine::Ref<UnitListPopupView> self(this);
  popups->AddPopup<SquadPopupView>(
      std::make_shared<SquadPopupViewModel>(std::move(model), [self](bool changed) {
        UnitListPopupView* list = self.get();
        // Closing without an exchange leaves the cards as they are, which spares a rebuild.
        if (!changed || list == nullptr) return;
        if (auto* viewModel = dynamic_cast<UnitListPopupViewModel*>(list->_viewModel.get()))
          viewModel->CreateCell();
        UpdateLobbyPower(list->_container.get());
      }));
}

// --- squad ---

SquadPopupViewModel::SquadPopupViewModel(std::shared_ptr<SquadPopupModel> model,
                                         std::function<void(bool)> onComplete)
    : UnitListPopupViewModel(std::move(model), std::move(onComplete), true) {
  SetView<SquadPopupView>("SquadPopup");
}

void SquadPopupView::Bind(SquadPopupView& view, const PopupPanel& panel) {
  panel.title->SetText(LocalizeManagerExtension::Localize("PopupSquad001"));
  BindAreas(view, panel, 0.6f);
  panel.okButton->gameObject().SetActive(false);
}

// Replaces the close button's listeners so that closing reports whether any exchange took place.
// The list behind relies on that flag to decide on a rebuild.
void SquadPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  UnitListPopupView::OnEnter(std::move(popupViewModel));
  _change = false;
  if (engine::Button* close = _closeButton.get()) {
    close->onClick().RemoveAllListeners();
    const engine::Ref<SquadPopupView> self(this);
    close->onClick().AddListener([self] {
      if (SquadPopupView* squad = self.get())
        if (squad->_viewModel) squad->_viewModel->Close(squad->_change);
    });
  }
  ClearClick();
}

void SquadPopupView::InjectViewModel(engine::IObjectResolver& container) {
  UnitListPopupView::InjectViewModel(container);
  SetTab(false, false, true);
  // Gathers the card views already placed under an area, so it must run after the base call has
  // created them. ShakeAnim works on these two lists.
  const auto collect = [](engine::RectTransform* area, std::vector<engine::Ref<UnitCostCellView>>& out) {
    out.clear();
    if (area == nullptr) return;
    for (UnitCostCellView* card : area->gameObject().GetComponentsInChildren<UnitCostCellView>())
      out.emplace_back(card);
  };
  collect(_squadRect.get(), _squadCellViews);
  collect(_subRect.get(), _benchCellViews);
}

// The shaking is stopped before the lists are cleared, because ShakeAnim finds the cards through
// them. The tab call then reverses the first flag set in InjectViewModel.
void SquadPopupView::OnExit() {
  ShakeAnim(true, false);
  ShakeAnim(false, false);
  _squadCellViews.clear();
  _benchCellViews.clear();
  SetTab(true, false, true);
  UnitListPopupView::OnExit();
}

// Switches the tap action together with the area. Each card keeps a copy of the action current
// when it was made, so squad cards and bench cards end up with different handlers.
void SquadPopupView::SetTargetRect(bool isSquad) {
  UnitListPopupView::SetTargetRect(isSquad);
  const engine::Ref<SquadPopupView> self(this);
  if (isSquad) {
    _onClickCell = [self](UnitCostCellViewModel* card) {
      if (SquadPopupView* squad = self.get()) squad->OnClickSquadCard(card);
    };
  } else {
    _onClickCell = [self](UnitCostCellViewModel* card) {
      if (SquadPopupView* squad = self.get()) squad->OnClickBench(card);
    };
  }
}

// The first tap selects a squad card, and tapping it again cancels. Tapping a different squad card
// exchanges the two places within the squad, without involving the bench.
void SquadPopupView::OnClickSquadCard(UnitCostCellViewModel* card) {
  if (card == nullptr) return;
  if (UnitCostCellViewModel* selected = _squadViewModel) {
    selected->OnSelectCommand.Execute(false);
    if (selected == card) {
      ClearClick();
      return;
    }
    ChangeSlot(selected, card);
    return;
  }
  _squadViewModel = card;
  card->OnSelectCommand.Execute(true);
  CheckChange();
}

// Tapping the selected bench card again cancels the selection and stops the squad's shaking.
// Tapping another bench card moves the selection to it, since two bench cards are never exchanged
// with each other.
void SquadPopupView::OnClickBench(UnitCostCellViewModel* card) {
  if (card == nullptr) return;
  UnitCostCellViewModel* previous = _benchViewModel;
  if (previous != nullptr) previous->OnSelectCommand.Execute(false);
  if (previous == card) {
    _benchViewModel = nullptr;
    ShakeAnim(true, false);
  } else {
    _benchViewModel = card;
    card->OnSelectCommand.Execute(true);
  }
  CheckChange();
}

// With one card chosen on each side the exchange happens at once. With only one chosen, the
// opposite area shakes to show where a partner can be picked: a squad choice shakes the bench, a
// bench choice shakes the squad.
void SquadPopupView::CheckChange() {
  if (_squadViewModel != nullptr && _benchViewModel != nullptr) {
    ChangeSlot(_squadViewModel, _benchViewModel);
  } else if (_squadViewModel != nullptr) {
    ShakeAnim(false, true);
  } else if (_benchViewModel != nullptr) {
    ShakeAnim(true, true);
  }
}

// Exchanges two units in the roster and on screen. The selection is cleared and the scene's
// shooters are reset even when no exchange was possible.
void SquadPopupView::ChangeSlot(UnitCostCellViewModel* first, UnitCostCellViewModel* second) {
  engine::IObjectResolver* container = _container.get();
  auto* roster = container != nullptr ? container->TryResolve<UserDataItem>() : nullptr;
  if (roster != nullptr && first != nullptr && second != nullptr && first != second) {
    // Both keys are copied before either card changes. With A and B, the first card becomes B and
    // the second A; reading the first card's key after SetKey would give B to both.
    const std::string firstKey = first->ShooterKey();
    const std::string secondKey = second->ShooterKey();
    roster->ChangeShooterSlot(firstKey, secondKey);
    // The exchange reaches the disk at once: a game killed before the popup closes keeps it.
    roster->SaveData();
    _change = true;
    // The cards stay where they are and only trade keys, so the gathered view lists remain valid
    // without a rebuild.
    first->SetKey(secondKey);
    second->SetKey(firstKey);
    first->OnChangeCommand.Execute();
    second->OnChangeCommand.Execute();
  }
  ClearClick();
  if (container != nullptr)
    if (MainScene* scene = container->TryResolve<MainScene>()) scene->ResetShooter();
}

// Returns to the state with nothing selected: both areas stop shaking, and selected cards lose
// their highlight before the pointers are dropped.
void SquadPopupView::ClearClick() {
  ShakeAnim(true, false);
  ShakeAnim(false, false);
  if (_squadViewModel != nullptr) _squadViewModel->OnSelectCommand.Execute(false);
  if (_benchViewModel != nullptr) _benchViewModel->OnSelectCommand.Execute(false);
  _squadViewModel = nullptr;
  _benchViewModel = nullptr;
}

void SquadPopupView::ShakeAnim(bool isSquad, bool shake) {
  // Cards whose view has been destroyed yield null and are passed over.
  for (const engine::Ref<UnitCostCellView>& card : isSquad ? _squadCellViews : _benchCellViews)
    if (UnitCostCellView* view = card.get()) view->Shake(shake);
}
