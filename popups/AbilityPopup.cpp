/*
 * Builds and runs three popups about abilities: the list with its draw button, the detail of one
 * ability, and the reveal of a drawn one. Each view's Bind lays out the widgets, OnEnter sets the
 * lock, and InjectViewModel reads the user data and tables and draws. A press on the draw button
 * asks the user data for a key; that key opens the reveal, and its closing rebuilds the list's
 * cells and price. The reveal extends the detail popup but starts locked. Callbacks and coroutines
 * hold Refs, since the popup may be gone when they run.
 */
#include "popups/AbilityPopup.h"

#include <fmt/format.h>

#include "app/LocalizeManager.h"
#include "engine/core/Log.h"
#include "engine/di/IObjectResolver.h"
#include "engine/task/Waits.h"
#include "framework/EnumTable.h"
#include "framework/Enums.h"
#include "framework/Util.h"
#include "popups/FocusPopup.h"
#include "popups/PopupManager.h"
#include "popups/PopupParts.h"
#include "popups/PopupTemplates.h"
#include "popups/UnlockAfter.h"
#include "tables/TableAbilityData.h"
#include "tables/TableLevelData.h"
#include "tables/TableStatData.h"
#include "tables/generated/TableAccess_TableAbility.h"
#include "tables/generated/TableAccess_TableLevel.h"
#include "tables/generated/TableAccess_TableStat.h"
#include "ui/cells/AbilityCell.h"
#include "ui/cells/CellTemplates.h"
#include "ui/screens/LobbyGuide.h"
#include "ui/screens/TabUI.h"
#include "userdata/UserDataDefault.h"

namespace {

// The Level row of the ability level; null past the last one.
const Tamborel::Table::TableLevelData* AbilityLevelRow(int abilityLv) {
  const auto* rows = Tamborel::Table::TableAccess::GetTableLevelDictionary();
  if (rows == nullptr) return nullptr;
  // The dictionary is not keyed by ability level, so the rows are scanned. The pointer returned
  // refers to the entry inside the table, not to a copy.
  for (const auto& [key, row] : *rows)
    if (row.level() == abilityLv) return &row;
  return nullptr;
}

// How many draws the ability guide walks the player through.
constexpr int kGuideDraws = 3;

}  // namespace

// ---- ability list ----

AbilityListPopupViewModel::AbilityListPopupViewModel(std::shared_ptr<AbilityListPopupModel> model,
                                                     std::function<void(bool)> onComplete)
    : ListPopupViewModel(std::move(model), std::move(onComplete)) {
  SetView<AbilityListPopupView>("AbilityListPopup");
}

// The scope has to be kept before the cells are built. The view calls this after its own
// injection, so that its CreateCell finds the view's container set.
void AbilityListPopupViewModel::InjectViewModel(engine::IObjectResolver& container) {
  _container = container.Handle();
  CreateCell();
}

void AbilityListPopupViewModel::CreateCell() {
  // The list is emptied first because this also runs after each reveal; without it every ability
  // would appear a second time.
  ClearCell();
  const auto* rows = Tamborel::Table::TableAccess::GetTableAbilityDictionary();
  if (rows == nullptr) return;
  for (const auto& [key, row] : *rows) {
    auto model = std::make_shared<AbilityCellModel>();
    // A key that the cell model refuses gets no cell, and the loop goes on with the next row.
    if (model->Create({key}) != nullptr) AddCell(std::make_shared<AbilityCellViewModel>(std::move(model)));
  }
}

// Takes over the shared panel: the description line becomes the coin count, the grid gets four
// columns, and the OK button is hidden because drawing has a button of its own. The Refs stored
// here are what the other methods test before use.
void AbilityListPopupView::Bind(AbilityListPopupView& view, const PopupPanel& panel) {
  engine::Transform& body = panel.body->transform();
  panel.title->SetText(LocalizeManagerExtension::Localize("AbilityPopup000"));
  panel.desc->rectTransform().SetPlacement({0.5f, 0.8f}, {0.95f, 0.86f}, {0, 0}, {0, 0});
  panel.desc->SetAlignment(engine::TextAnchor::MiddleRight);
  view._coinText = panel.desc;
  panel.grid->rectTransform().SetPlacement({0.04f, 0.3f}, {0.96f, 0.79f}, {0, 0}, {0, 0});
  panel.grid->_cnt = 4;
  panel.grid->_aspectRatio = 1.25f;
  view._dynamicGridLayout = panel.grid;
  view._warnText = popupparts::Text(body, "Warn", 36, {0.05f, 0.22f}, {0.95f, 0.28f});
  view._warnText->SetColor({1.0f, 0.45f, 0.4f, 1.0f});
  engine::Button* draw =
      popupparts::ButtonWithCaption(body, "Draw", "", popupparts::kGo, {0.7f, 0.11f}, {380, 140});
  view._drawText = draw->transform().Find("Label")->gameObject().GetComponent<engine::Text>();
  // The listener captures a Ref and asks it on each press, so a press that comes after the view
  // has gone does nothing.
  const engine::Ref<AbilityListPopupView> self(&view);
  draw->onClick().AddListener([self] {
    if (AbilityListPopupView* popup = self.get()) popup->OnClickDraw();
  });
  view._drawBtn = draw;
  view._redDotObj = popupparts::RedDot(draw->transform(), {0.9f, 0.8f}, {1.02f, 1.04f});
  panel.okButton->gameObject().SetActive(false);
  panel.closeButton->gameObject().GetComponent<engine::RectTransform>()->SetPlacement(
      {0.25f, 0.11f}, {0.25f, 0.11f}, {300, 110}, {0, 0});
  view.SetCloseButton(panel.closeButton);
}

// Must run before InjectViewModel: the unlock here would otherwise undo the lock which the guide
// takes there.
void AbilityListPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  ListPopupView::OnEnter(std::move(popupViewModel));
  // The ability tab's page: the tab bar it leaves shown stays pressable.
  LeaveTabBarUncovered();
  if (_viewModel) _viewModel->SetLock(false);
}

// The base call comes first, since UpdateCost and OnClickDraw read _container, which nothing in
// this class sets. Without user data the method stops there: no cells, no price and no guide.
void AbilityListPopupView::InjectViewModel(engine::IObjectResolver& container) {
  ListPopupView::InjectViewModel(container);
  auto* profile = container.TryResolve<UserDataDefault>();
  if (profile == nullptr) return;
  if (const auto* coins = profile->GetResource(ResourceType::Coin)) {
    const engine::Ref<engine::Text> text = _coinText;
    // The subscription is tied to _disposables, which OnExit clears. The text is captured as a Ref
    // of its own, so the callback never touches the view.
    coins
        ->Subscribe([text](int32_t value) {
          if (engine::Text* shown = text.get()) shown->SetText(std::to_string(value));
        })
        .AddTo(_disposables);
  }
  // The number shown is the player's level plus 2: at level 4 the text names 6.
  if (engine::Text* warn = _warnText.get())
    warn->SetText(LocalizeManagerExtension::Format(LocalizeManagerExtension::Localize("AbilityPopup002"),
                                                   {std::to_string(profile->Lv().Value() + 2)}));
  // Set once: a draw that makes further draws unavailable leaves the button as it was, and pressing
  // it then draws nothing.
  if (engine::Button* draw = _drawBtn.get()) draw->SetInteractable(profile->IsAvailableAbilityDraw());
  if (auto* viewModel = dynamic_cast<AbilityListPopupViewModel*>(_viewModel.get()))
    viewModel->InjectViewModel(container);
  UpdateCost();
  // The guide runs as a forgotten task, so this method returns while it goes on. The lock keeps
  // the popup open until OnTutorialTask releases it.
  if (profile->CurGuideType() == NewGuideType::Ability) {
    if (_viewModel) _viewModel->SetLock(true);
    OnTutorialTask().Forget();
  }
}

// Recomputes everything that a draw can change. It is called on injection and after each reveal
// closes, not on coin changes, so the price colour dates from the last call.
void AbilityListPopupView::UpdateCost() {
  engine::IObjectResolver* container = _container.get();
  auto* profile = container != nullptr ? container->TryResolve<UserDataDefault>() : nullptr;
  if (profile == nullptr) return;
  const auto* level = AbilityLevelRow(profile->AbilityLv());
  const bool available = profile->IsAvailableAbilityDraw();
  if (engine::Text* warn = _warnText.get()) warn->gameObject().SetActive(!available);
  if (engine::GameObject* dot = _redDotObj.get()) dot->SetActive(profile->IsAbilityRedDot());
  // Past the last ability level there is no row: the button is hidden and the price counts as 0.
  if (engine::Button* draw = _drawBtn.get()) draw->gameObject().SetActive(level != nullptr);
  const int price = level != nullptr ? level->abilityCost() : 0;
  const auto* coins = profile->GetResource(ResourceType::Coin);
  // Having exactly the price is enough: at a price of 100, 100 coins give white and 99 give red. A
  // missing coin resource counts as short.
  const bool short_ = coins == nullptr || coins->Value() < price;
  // The price's colour is closed so that nothing after it takes it on.
  if (engine::Text* text = _drawText.get())
    text->SetText("<size=150%>" + LocalizeManagerExtension::Localize("AbilityPopup001") +
                  "</size>\n<color=#" + (short_ ? "FF0000" : "FFFFFF") + ">" +
                  LocalizeManagerExtension::Localize(ResourceType::Coin, price) + "</color>");
  // The tab bar carries a red dot for abilities too, so it is refreshed together with the one on
  // the button.
  if (TabUI* tab = container->TryResolve<TabUI>()) tab->AbilityRedDot();
}

void AbilityListPopupView::OnClickDraw() {
  engine::IObjectResolver* container = _container.get();
  auto* profile = container != nullptr ? container->TryResolve<UserDataDefault>() : nullptr;
  // Without user data nothing can be paid, so the press is dropped.
  if (profile == nullptr) return;
  // Pays and records the draw; empty when none is possible or the coins are short (with its toast).
  const std::string key = profile->GetRandomAbility();
  if (key.empty()) return;
  auto model = std::make_shared<AbilityProductionPopupModel>();
  if (model->Create({key}) == nullptr) return;
  // The reveal closes much later than this method returns, so its callback goes through a Ref. It
  // ignores the result it is given: the draw is already recorded, and the cells and price are
  // redrawn however the reveal was closed.
  const engine::Ref<AbilityListPopupView> self(this);
  PopupManager::From(container)->AddPopup<AbilityProductionPopupView>(
      std::make_shared<AbilityProductionPopupViewModel>(std::move(model), [self](bool) {
        AbilityListPopupView* popup = self.get();
        if (popup == nullptr) return;
        if (auto* viewModel = dynamic_cast<AbilityListPopupViewModel*>(popup->_viewModel.get()))
          viewModel->CreateCell();
        popup->UpdateCost();
      }));
}

// The scripted guide: talk, then kGuideDraws rounds of focus, press and reveal, then a second talk
// and a focus on the battle button. The popup or the manager can vanish during any co_await, so
// both are asked for again afterwards instead of being kept as plain pointers.
engine::Task<> AbilityListPopupView::OnTutorialTask() {
  const engine::Ref<AbilityListPopupView> self(this);
  // Null as soon as the popup or its container has gone; one test of scope() therefore covers both
  // before self or the container is dereferenced.
  const auto scope = [self]() -> engine::IObjectResolver* {
    return self.get() != nullptr ? self.get()->_container.get() : nullptr;
  };
  PopupManager* popups = PopupManager::From(scope());
  if (popups == nullptr) co_return;
  const engine::Ref<PopupManager> manager(popups);
  // Keeps presses away while the talk runs and between rounds. Each round lifts it for the focus
  // and puts it back once the reveal has closed.
  popups->SetInvisibleBlock(true);
  co_await LobbyGuide::TalkAsync(*scope(), "TutorialOutgame010");
  // Rounds are counted, not successful draws: a press that draws nothing opens no reveal, the wait
  // below passes, and the next round begins.
  for (int draw = 0; draw < kGuideDraws; ++draw) {
    co_await engine::DelayFrame(2);
    if (scope() == nullptr || manager.get() == nullptr) co_return;
    // The blocker lies over every popup, the focus too; the focus keeps every other press away itself.
    manager.get()->SetInvisibleBlock(false);
    // The focus's click presses the draw button.
    co_await LobbyGuide::FocusAsync(*scope(), self.get()->_drawBtn.get());
    // The wait that follows ends as soon as no reveal popup is present, so the press must have
    // opened it by then. These frames leave time for that.
    co_await engine::DelayFrame(2);
    if (scope() == nullptr || manager.get() == nullptr) co_return;
    co_await engine::WaitUntil([manager] {
      // A manager that has gone also ends the wait; otherwise the task would hang with nothing
      // left to check.
      return manager.get() == nullptr || !manager.get()->IsAlreadyPopup<AbilityProductionPopupViewModel>();
    });
    if (scope() == nullptr || manager.get() == nullptr) co_return;
    manager.get()->SetInvisibleBlock(true);
  }
  co_await engine::DelayFrame(2);
  if (scope() == nullptr) co_return;
  co_await LobbyGuide::TalkAsync(*scope(), "TutorialOutgame011");
  // Fetched only after the talk, because the popup may have closed during it.
  engine::IObjectResolver* container = scope();
  if (container == nullptr) co_return;
  // Gives back the lock taken in InjectViewModel.
  if (self.get()->_viewModel) self.get()->_viewModel->SetLock(false);
  // The focus on the battle button keeps every other press away; the blocker over it would keep that
  // one away too. The home tab puts it up again for the step after the press.
  if (manager.get() != nullptr) manager.get()->SetInvisibleBlock(false);
  TabUI* tab = container->TryResolve<TabUI>();
  auto focus = std::make_shared<FocusPopupModel>();
  // This last focus is not awaited: the task ends here while the focus stays up.
  if (tab != nullptr && focus->Create({tab->BattleBtn(), 1, 0.5f}) != nullptr)
    PopupManager::From(container)->AddPopup<FocusPopupView>(std::make_shared<FocusPopupViewModel>(focus));
}

void AbilityListPopupView::CreateCell(const std::shared_ptr<ICellViewModel>& cellViewModel) {
  ShowPooledCell(CellTemplates::kAbilityCell, _dynamicGridLayout.get(), cellViewModel);
}

// Coin updates are cut off before the base class takes the popup down.
void AbilityListPopupView::OnExit() {
  _disposables.Clear();
  ListPopupView::OnExit();
}

// ---- ability popup ----

IPopupModel* AbilityPopupModel::Create(const PopupArgs& args) {
  // A missing key is accepted and leaves the popup to show an empty detail; creation fails only
  // when the argument cannot be read as a string.
  return ReadOptionalArg(args, 0, AbilityKey) ? this : nullptr;
}

// The base takes a copy of the pointer and the member then takes the original. Base classes are
// initialised first, so moving into the base would leave _abilityModel null.
AbilityPopupViewModel::AbilityPopupViewModel(std::shared_ptr<AbilityPopupModel> model,
                                             std::function<void(bool)> onComplete)
    : BasePopupViewModel(model, std::move(onComplete)), _abilityModel(std::move(model)) {
  SetView<AbilityPopupView>("AbilityPopup");
}

const Tamborel::Table::TableAbilityData* AbilityPopupViewModel::AbilityData() const {
  // An empty key is answered here without a table lookup, so callers need only the one null check.
  return AbilityKey().empty() ? nullptr : Tamborel::Table::TableAccess::GetTableAbilityData(AbilityKey());
}

// AbilityProductionPopupView::Bind calls this first and then looks up the child named
// "AbilityCell", so that name and its place directly under the body have to stay.
void AbilityPopupView::Bind(AbilityPopupView& view, const PopupPanel& panel) {
  engine::Transform& body = panel.body->transform();
  panel.title->SetText(LocalizeManagerExtension::Localize("AbilityPopup000"));
  engine::RectTransform* cell =
      engine::RectTransform::CreateChild(body, "AbilityCell", {0.5f, 0.64f}, {0.5f, 0.64f}, {220, 275});
  view._abilityCellView = CellTemplates::BuildAbilityCell(cell->gameObject());
  panel.desc->rectTransform().SetPlacement({0.05f, 0.36f}, {0.95f, 0.46f}, {0, 0}, {0, 0});
  view._statText = panel.desc;
  popupparts::Localized(*popupparts::Text(body, "ValueLabel", 36, {0.05f, 0.28f}, {0.5f, 0.35f}),
                        "AbilityPopup003");
  view._valueText = popupparts::Text(body, "Value", 48, {0.5f, 0.28f}, {0.95f, 0.35f});
  view._valueText->SetColor({0.45f, 0.9f, 0.5f, 1.0f});
  panel.grid->gameObject().SetActive(false);
  panel.okButton->gameObject().SetActive(false);
  panel.closeButton->gameObject().GetComponent<engine::RectTransform>()->SetPlacement(
      {0.5f, 0.1f}, {0.5f, 0.1f}, {300, 110}, {0, 0});
  view.SetCloseButton(panel.closeButton);
}

std::string AbilityPopupView::ValueText(float addValue, int level, bool isPercent) {
  // The bonus grows linearly with the level: 1.2 at level 3 is 3.6, shown as "+4"; 0.05 at level 3
  // is 0.15, shown as 15 percent with a plus. Level 0 gives 0 and no sign.
  const float value = addValue * static_cast<float>(level);
  const std::string sign = value > 0 ? "+" : "";
  if (isPercent) return sign + Tamborel::Util::FormatP0(value);
  return sign + Tamborel::Util::FormatN0(Tamborel::Util::ToIntRound(value));
}

void AbilityPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  BasePopupView::OnEnter(std::move(popupViewModel));
  if (_viewModel) _viewModel->SetLock(false);
}

void AbilityPopupView::InjectViewModel(engine::IObjectResolver& container) {
  BasePopupView::InjectViewModel(container);
  const auto* viewModel = ViewModelAs<AbilityPopupViewModel>();
  const auto* row = viewModel != nullptr ? viewModel->AbilityData() : nullptr;
  if (viewModel != nullptr) {
    auto model = std::make_shared<AbilityCellModel>();
    if (model->Create({viewModel->AbilityKey()}) != nullptr) {
      // Kept in a member so that the cell's view model lives as long as the popup's view does.
      _abilityCell = std::make_shared<AbilityCellViewModel>(std::move(model));
      if (AbilityCellView* cell = _abilityCellView.get()) {
        // The cell draws itself when injected, so it must have its view model before that.
        cell->Initialize(_abilityCell);
        container.Inject(*cell);
      }
    }
  }
  if (row != nullptr) {
    if (engine::Text* text = _statText.get()) text->SetText(LocalizeManagerExtension::Localize(row->desc()));
    const auto* profile = container.TryResolve<UserDataDefault>();
    const auto* stat = Tamborel::Table::TableAccess::GetTableStatData(row->stat());
    // Without user data the ability counts as level 0, so the bonus reads as zero. A missing stat
    // row leaves the text empty instead.
    const int level = profile != nullptr ? profile->GetAbilityLevel(row->Key()) : 0;
    if (engine::Text* text = _valueText.get())
      text->SetText(stat != nullptr ? ValueText(stat->addValue(), level, stat->IsPercent()) : "");
  }
  // Paired with the SetTab call in OnExit, which brings the tab bar back.
  SetTab(false, false, true);
}

void AbilityPopupView::OnExit() {
  SetTab(true, false, true);
  BasePopupView::OnExit();
}

// ---- ability reveal ----

AbilityProductionPopupViewModel::AbilityProductionPopupViewModel(
    std::shared_ptr<AbilityProductionPopupModel> model, std::function<void(bool)> onComplete)
    : AbilityPopupViewModel(std::move(model), std::move(onComplete)) {
  // The base constructor has already set AbilityPopupView; this later call puts the reveal's view
  // in its place.
  SetView<AbilityProductionPopupView>("AbilityProductionPopup");
}

void AbilityProductionPopupView::Bind(AbilityProductionPopupView& view, const PopupPanel& panel) {
  AbilityPopupView::Bind(view, panel);
  // The grade's glow behind the cell; the grade states colour it and end with the reveal's event.
  engine::Transform* cell = panel.body->transform().Find("AbilityCell");
  auto* glow = engine::RectTransform::CreateChild(panel.body->transform(), "Glow", {0.5f, 0.64f},
                                                  {0.5f, 0.64f}, {300, 355})
                   ->gameObject()
                   .AddComponent<engine::Image>();
  // Fully transparent at first, so nothing shows until a grade state colours it, and closed to
  // raycasts so that it takes no presses.
  glow->SetColor({1, 1, 1, 0});
  glow->SetRaycastTarget(false);
  // Taking the cell's sibling index pushes the cell one place up: with the cell at 2, the glow
  // lands at 2 and the cell at 3. Later siblings draw on top, so the glow stays behind.
  if (cell != nullptr) glow->transform().SetSiblingIndex(cell->GetSiblingIndex());
  view._animator = popupparts::Animator(view.gameObject(), "Anim/Popup/AbilityProductionPopup");
}

void AbilityProductionPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  AbilityPopupView::OnEnter(std::move(popupViewModel));
  // Has to follow the base call, which unlocks the popup.
  if (_viewModel) _viewModel->SetLock(true);
}

void AbilityProductionPopupView::InjectViewModel(engine::IObjectResolver& container) {
  AbilityPopupView::InjectViewModel(container);
  const auto* viewModel = ViewModelAs<AbilityProductionPopupViewModel>();
  const auto* row = viewModel != nullptr ? viewModel->AbilityData() : nullptr;
  if (engine::Animator* animator = _animator.get()) {
    animator->Play("idle", -1, 0.0f);
    // The state is looked up by the enum's name, so the animator's states must be named exactly
    // like the grades. Without a row the name of GradeType::None is used.
    animator->Play(Tamborel::EnumName(row != nullptr ? row->grade() : GradeType::None), -1, 0.0f);
  }
  // Started even when there is no animator, so the popup still unlocks when no end event can come.
  RevealLimitAsync().Forget();
}

engine::Task<> AbilityProductionPopupView::RevealLimitAsync() {
  const engine::Ref<AbilityProductionPopupView> self(this);
  const BoundedWaitEnd end = co_await WaitUntilOrLimit(
      [self] { return self.get() == nullptr || self.get()->_revealed; }, kRevealLimitMs,
      "AbilityProductionPopup: the reveal sent no end event; the popup unlocks now",
      destroyCancellationToken());
  // Only a wait that ran into the limit unlocks here. When the event came first OnEndAnimation has
  // already run, and a destroyed popup needs nothing.
  if (end == BoundedWaitEnd::Limit && self.get() != nullptr) self.get()->OnEndAnimation();
}

void AbilityProductionPopupView::OnEndAnimation() {
  // Set even when the popup is closing, since RevealLimitAsync waits on it. A second call, such as
  // an event arriving after the limit, repeats the same settings without further effect.
  _revealed = true;
  if (_viewModel && !_viewModel->IsClose()) _viewModel->SetLock(false);
}

bool AbilityProductionPopupView::OnMessage(std::string_view name, const std::any& /*argument*/) {
  // The name must match the animation's event exactly; other messages are reported as not handled.
  if (name != "OnEndAnimation") return false;
  OnEndAnimation();
  return true;
}
