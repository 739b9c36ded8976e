/*
 * Shows the current master level, its reward and its quests, and raises the level once the quests
 * are all claimed. Completing a quest fires the view model's command, which brings the view to
 * CheckLevel. That either rebuilds the quest cells or starts the level-up: lock, effect, a wait in
 * game time, then EndLevelUp redraws everything and unlocks. OnEnter must run before
 * InjectViewModel, because it subscribes to the cells and completions that injection sets in
 * motion.
 */
#include "popups/MasterLevelPopup.h"

#include <algorithm>
#include <string>

#include "app/LocalizeManager.h"
#include "engine/core/Time.h"
#include "engine/di/IObjectResolver.h"
#include "popups/PopupManager.h"
#include "popups/PopupParts.h"
#include "popups/PopupTemplates.h"
#include "popups/UnlockAfter.h"
#include "tables/TableDropItemData.h"
#include "tables/TableMasterLevelData.h"
#include "tables/generated/TableAccess_TableDropItem.h"
#include "ui/cells/BaseItemCell.h"
#include "ui/cells/CellTemplates.h"
#include "ui/cells/QuestCell.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataQuest.h"

MasterLevelPopupViewModel::MasterLevelPopupViewModel(std::shared_ptr<MasterLevelPopupModel> model,
                                                     std::function<void(bool)> onComplete)
    : ListPopupViewModel(std::move(model), std::move(onComplete)) {
  SetView<MasterLevelPopupView>("MasterLevelPopup");
}

void MasterLevelPopupViewModel::InjectViewModel(engine::IObjectResolver& container) {
  _container = container.Handle();
}

void MasterLevelPopupViewModel::CreateCell() {
  // The list is rebuilt from scratch at each call. SetData and CheckLevel can both call this
  // during one opening, and without the clearing each quest would appear twice.
  ClearCell();
  engine::IObjectResolver* container = _container.get();
  const auto* quests = container != nullptr ? container->TryResolve<UserDataQuest>() : nullptr;
  if (quests == nullptr) return;
  // A sorted copy: the list itself belongs to the quest data, and a stable sort keeps the order of
  // the open quests (and of the claimed ones) as the level lists them.
  std::vector<const Quest*> ordered;
  for (const auto& quest : quests->GetLevelQuestList()) ordered.push_back(quest.get());
  // The comparison is true only for an open quest against a claimed one, so open quests move to
  // the front. For example, A claimed, B open, C claimed, D open becomes B, D, A, C.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Quest* a, const Quest* b) { return !a->IsClear() && b->IsClear(); });
  // The callback is handed to cells that this view model itself keeps. A strong pointer in it
  // could make the view model own itself through its cells and never be freed. The pointer is of
  // the base type, hence the cast after lock().
  const std::weak_ptr<BasePopupViewModel> weak = weak_from_this();
  for (const Quest* quest : ordered) {
    auto model = std::make_shared<QuestCellModel>();
    const std::function<void()> onComplete = [weak] {
      if (const auto self = std::dynamic_pointer_cast<MasterLevelPopupViewModel>(weak.lock());
          self && !self->IsClose())
        self->OnComplete();
    };
    if (model->Create({quest, onComplete}) != nullptr)
      AddCell(std::make_shared<QuestCellViewModel>(std::move(model)));
  }
}

void MasterLevelPopupViewModel::Dispose() {
  _onCompleteCommand.Dispose();
  ListPopupViewModel::Dispose();
}

void MasterLevelPopupView::Bind(MasterLevelPopupView& view, const PopupPanel& panel) {
  engine::Transform& body = panel.body->transform();
  panel.title->SetText(LocalizeManagerExtension::Localize("MasterLevelPopup000"));
  panel.title->rectTransform().SetPlacement({0.05f, 0.92f}, {0.95f, 0.98f}, {0, 0}, {0, 0});
  // The current level on the left, the next on the right, the title and the stars between them.
  view._levelText = popupparts::Text(body, "Level", 72, {0.05f, 0.8f}, {0.25f, 0.91f});
  view._nextLvText = popupparts::Text(body, "NextLevel", 52, {0.75f, 0.8f}, {0.95f, 0.91f});
  popupparts::Text(body, "Arrow", 44, {0.62f, 0.8f}, {0.78f, 0.91f})->SetText(">>");
  panel.desc->rectTransform().SetPlacement({0.25f, 0.865f}, {0.75f, 0.91f}, {0, 0}, {0, 0});
  view._progressText = panel.desc;
  for (int i = 0; i < kStars; ++i) {
    // Each star is 0.05 wide and the next begins 0.065 further on, which leaves a gap of 0.015.
    // The third star, with i = 2, spans 0.47 to 0.52.
    const float left = 0.34f + 0.065f * static_cast<float>(i);
    auto* star = engine::RectTransform::CreateChild(body, "Star", {left, 0.81f}, {left + 0.05f, 0.845f})
                     ->gameObject()
                     .AddComponent<engine::Image>();
    star->SetColor({1.0f, 0.82f, 0.2f, 1.0f});
    star->SetRaycastTarget(false);
    view._starObjs.emplace_back(&star->gameObject());
  }
  popupparts::Localized(*popupparts::Text(body, "RewardLabel", 38, {0.05f, 0.72f}, {0.5f, 0.78f}),
                        "MasterLevelPopup001");
  engine::RectTransform* reward =
      engine::RectTransform::CreateChild(body, "Reward", {0.65f, 0.75f}, {0.65f, 0.75f}, {140, 140});
  view._rewardItemCell = CellTemplates::BuildBaseItemCell(reward->gameObject());
  panel.grid->rectTransform().SetPlacement({0.03f, 0.12f}, {0.97f, 0.68f}, {0, 0}, {0, 0});
  panel.grid->_cnt = 1;
  // Rows of the quest cell's shape.
  panel.grid->_aspectRatio = 190.0f / 880.0f;
  view._dynamicGridLayout = panel.grid;
  // The level-up effect covers the panel while it plays.
  engine::RectTransform* effect = engine::RectTransform::CreateChild(body, "LevelUp", {0, 0}, {1, 1});
  auto* flash = effect->gameObject().AddComponent<engine::Image>();
  // The alpha of 0 makes the flash invisible until something changes it.
  flash->SetColor({1.0f, 0.9f, 0.45f, 0.0f});
  flash->SetRaycastTarget(false);
  popupparts::Localized(*popupparts::Text(effect->transform(), "Text", 96, {0, 0.4f}, {1, 0.6f}),
                        "MasterLevelPopup002");
  view._levelUpAnimator = popupparts::Animator(effect->gameObject(), "Anim/Popup/MasterLevelUp");
  // The effect stays switched off until CheckLevel finds a level that has risen.
  effect->gameObject().SetActive(false);
  // Nothing needs confirming here, so the OK button is hidden and the close button takes the
  // bottom centre.
  panel.okButton->gameObject().SetActive(false);
  panel.closeButton->gameObject().GetComponent<engine::RectTransform>()->SetPlacement(
      {0.5f, 0.05f}, {0.5f, 0.05f}, {300, 100}, {0, 0});
  view.SetCloseButton(panel.closeButton);
}

void MasterLevelPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  ListPopupView::OnEnter(std::move(popupViewModel));
  if (auto* viewModel = dynamic_cast<MasterLevelPopupViewModel*>(_viewModel.get())) {
    const engine::Ref<MasterLevelPopupView> self(this);
    // The callback goes through a Ref, so a completion that arrives after the view is gone does
    // nothing.
    _completeSubscription = viewModel->OnCompleteCommand().Subscribe([self] {
      if (MasterLevelPopupView* view = self.get()) view->CheckLevel();
    });
  }
  if (_viewModel) _viewModel->SetLock(false);
}

void MasterLevelPopupView::InjectViewModel(engine::IObjectResolver& container) {
  ListPopupView::InjectViewModel(container);
  if (auto* viewModel = dynamic_cast<MasterLevelPopupViewModel*>(_viewModel.get()))
    viewModel->InjectViewModel(container);
  // SetData draws the level as it stands before CheckLevel may raise it, so the effect plays over
  // the old level. CheckLevel is also needed at opening, for the case where the last quest was
  // claimed earlier and the level has not risen yet.
  SetData();
  SetTab(false, false, true);
  CheckLevel();
}

// Redraws the whole panel from the profile's current row, and changes nothing when there is no
// row. Star objects are switched on up to and including the row's star value: a value of 2 lights
// indexes 0, 1 and 2, so three stars.
void MasterLevelPopupView::SetData() {
  engine::IObjectResolver* container = _container.get();
  const auto* profile = container != nullptr ? container->TryResolve<UserDataDefault>() : nullptr;
  const auto* row = profile != nullptr ? profile->CurMasterLevelData() : nullptr;
  if (row == nullptr) return;
  // The table counts levels from 0 and the player sees them from 1: a row with level 4 shows 5
  // here and 6 as the next.
  if (engine::Text* text = _levelText.get()) text->SetText(std::to_string(row->level() + 1));
  if (engine::Text* text = _nextLvText.get()) text->SetText(std::to_string(row->level() + 2));
  if (engine::Text* text = _progressText.get())
    text->SetText(LocalizeManagerExtension::Localize(row->name()));
  // A level of 0 stars still shows its first star.
  for (size_t i = 0; i < _starObjs.size(); ++i)
    if (engine::GameObject* star = _starObjs[i].get()) star->SetActive(static_cast<int>(i) <= row->star());
  // The reward shown is the first entry of what the level-up grants (every entry of the row), so it
  // never differs from what the player receives.
  const auto* drop = Tamborel::Table::TableAccess::GetTableDropItemData(row->levelReward());
  const auto granted = drop != nullptr ? drop->GetAllItemDatas() : std::vector<Tamborel::Table::ItemData>();
  BaseItemCellView* rewardCell = _rewardItemCell.get();
  // A level that grants nothing hides the reward cell, so no earlier reward stays visible.
  if (rewardCell != nullptr) rewardCell->gameObject().SetActive(!granted.empty());
  auto model = std::make_shared<BaseItemCellModel>();
  if (rewardCell != nullptr && !granted.empty() && model->Create({granted.front()}) != nullptr) {
    // The member holds on to the reward's view model after this method returns; the next SetData
    // that has a reward replaces it.
    _rewardCell = std::make_shared<BaseItemCellViewModel>(std::move(model));
    rewardCell->Initialize(_rewardCell);
  }
  if (auto* viewModel = dynamic_cast<MasterLevelPopupViewModel*>(_viewModel.get())) viewModel->CreateCell();
}

void MasterLevelPopupView::CheckLevel() {
  engine::IObjectResolver* container = _container.get();
  auto* quests = container != nullptr ? container->TryResolve<UserDataQuest>() : nullptr;
  auto* profile = container != nullptr ? container->TryResolve<UserDataDefault>() : nullptr;
  auto* viewModel = dynamic_cast<MasterLevelPopupViewModel*>(_viewModel.get());
  // A completion that arrives during the effect stops here, so it can neither raise the level
  // again nor start a second wait. EndLevelUp clears the flag.
  if (quests == nullptr || profile == nullptr || viewModel == nullptr || _levelingUp) return;
  // At the last level every quest stays claimed and nothing rises: the effect plays only for a level
  // that did rise, not at each opening.
  if (!quests->IsLevelQuestClear() || !profile->MasterLevelUp()) {
    // This branch covers both open quests and a level that cannot rise. MasterLevelUp is a change
    // and not just a test: the condition calls it only when the level's quests are clear, so the
    // two checks must keep their order.
    viewModel->CreateCell();
    return;
  }
  _levelingUp = true;
  // The level has already risen in the profile at this point; the lock holds the popup until the
  // new level is drawn.
  viewModel->SetLock(true);
  if (engine::Animator* animator = _levelUpAnimator.get()) {
    animator->gameObject().SetActive(true);
    // Starting at time 0 plays the effect from its beginning, including for a second level-up in
    // the same opening.
    animator->Play("idle", -1, 0.0f);
  }
  LevelUpAsync().Forget();
}

// Waits kLevelUpMs of game time, turned into seconds for the comparison with the clock. If game
// time stops, the wait would never end by itself, so kLevelUpLimitMs bounds it and the level-up is
// finished all the same.
engine::Task<> MasterLevelPopupView::LevelUpAsync() {
  const engine::Ref<MasterLevelPopupView> self(this);
  const float end = engine::Time::time() + static_cast<float>(kLevelUpMs) / 1000.0f;
  const BoundedWaitEnd how =
      co_await WaitUntilOrLimit([end] { return engine::Time::time() >= end; }, kLevelUpLimitMs,
                                "MasterLevelPopup: game time stood still through the level-up; it ends now",
                                destroyCancellationToken());
  // The view may have been destroyed during the wait, so the Ref is checked before any member is
  // touched. Reaching the time limit is not a cancellation and goes on to EndLevelUp.
  if (how == BoundedWaitEnd::Cancelled || self.get() == nullptr) co_return;
  self.get()->EndLevelUp();
}

// Brings the panel back to normal use. The new level, reward and quests are drawn while the effect
// is still on screen, then the effect is hidden and the lock released.
void MasterLevelPopupView::EndLevelUp() {
  _levelingUp = false;
  SetData();
  if (engine::Animator* animator = _levelUpAnimator.get()) animator->gameObject().SetActive(false);
  if (_viewModel) _viewModel->SetLock(false);
  // The reward received, queued by the level-up.
  if (PopupManager* popups = _popupManager.get()) popups->TryWaitPopup().Forget();
}

void MasterLevelPopupView::CreateCell(const std::shared_ptr<ICellViewModel>& cellViewModel) {
  ShowPooledCell(CellTemplates::kQuestCell, _dynamicGridLayout.get(), cellViewModel);
}

void MasterLevelPopupView::OnExit() {
  // Completions stop reaching the view before the tab bar is restored and the base class handles
  // the exit.
  _completeSubscription.Dispose();
  SetTab(true, false, true);
  ListPopupView::OnExit();
}
