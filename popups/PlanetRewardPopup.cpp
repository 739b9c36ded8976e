/*
 * Shows one planet milestone at a time and lets the player claim it. The view model subscribes to
 * the packed reward code in UserDataPlanet; each value is unpacked, the reward cells are rebuilt,
 * and then the change command makes the view redraw its texts and claim button. A click on claim
 * changes nothing in the view by itself: the next milestone arrives through that same
 * subscription. The item list popup at the end is separate and adds a level and its successor to
 * the base list.
 */
#include "popups/PlanetRewardPopup.h"

#include <algorithm>
#include <string>

#include "app/LocalizeManager.h"
#include "engine/di/IObjectResolver.h"
#include "popups/PopupParts.h"
#include "popups/PopupTemplates.h"
#include "tables/TableDropItemData.h"
#include "tables/TablePlanetData.h"
#include "tables/generated/TableAccess_TableDropItem.h"
#include "tables/generated/TableAccess_TablePlanet.h"
#include "ui/cells/BaseItemCell.h"
#include "ui/cells/CellTemplates.h"
#include "ui/screens/LobbyGuide.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataPlanet.h"

// Splits the decimal digits: 300712 gives 300712 / 100000 = 3, 3007 % 1000 = 7 and 300712 % 100 =
// 12, so planet 3, level 7, wave 12. A level must stay within 0 to 999 and a wave within 0 to 99,
// or it would spill into the field above it.
PlanetMilestone PlanetMilestone::Unpack(int code) {
  return {code / 100000, (code / 100) % 1000, code % 100};
}

PlanetRewardPopupViewModel::PlanetRewardPopupViewModel(std::shared_ptr<PlanetRewardPopupModel> model,
                                                       std::function<void(bool)> onComplete)
    : ListPopupViewModel(std::move(model), std::move(onComplete)) {
  SetView<PlanetRewardPopupView>("PlanetRewardPopup");
}

void PlanetRewardPopupViewModel::InjectViewModel(engine::IObjectResolver& container) {
  const auto* planet = container.TryResolve<UserDataPlanet>();
  if (planet == nullptr) return;
  // The callback holds a bare this, so the subscription goes into _disposable, which Dispose
  // clears.
  planet->RewardLv()
      .Subscribe([this](int32_t code) {
        const PlanetMilestone milestone = PlanetMilestone::Unpack(code);
        PlanetNum = milestone.planet;
        PlanetLv = milestone.level;
        Wave = milestone.wave;
        // The cells are built from the three fields just set, and the command comes last so that
        // its listeners find both up to date.
        CreateCell();
        _onChangeLv.Execute();
      })
      .AddTo(_disposable);
}

// The old cells go first, so each early return below leaves an empty list and not the previous
// milestone's reward.
void PlanetRewardPopupViewModel::CreateCell() {
  ClearCell();
  const auto* rows = Tamborel::Table::TableAccess::GetTablePlanetDictionary();
  if (rows == nullptr) return;
  const Tamborel::Table::TablePlanetData* level = nullptr;
  // Rows are matched by planet and level, not by their key, hence the walk through the whole
  // dictionary.
  for (const auto& [key, row] : *rows) {
    if (row.category() == PlanetNum && row.level() == PlanetLv) {
      level = &row;
      break;
    }
  }
  if (level == nullptr) return;
  const auto& waves = level->rewardWaves();
  // The two lists run in parallel: the wave's position in rewardWaves picks the entry of
  // rewardItems. With waves 5, 10, 15 and Wave 10 the index is 1, the second reward. The size
  // check covers a rewardItems list shorter than the waves.
  const auto found = std::find(waves.begin(), waves.end(), Wave);
  const auto index = static_cast<size_t>(found - waves.begin());
  if (found == waves.end() || index >= level->rewardItems().size()) return;
  const auto* drop = Tamborel::Table::TableAccess::GetTableDropItemData(level->rewardItems()[index]);
  if (drop == nullptr) return;
  for (const Tamborel::Table::ItemData& item : drop->GetAllRawItemDatas(false)) {
    auto model = std::make_shared<BaseItemCellModel>();
    // An item that the cell model turns down is left out, and the others still get their cells.
    if (model->Create({item}) != nullptr) AddCell(std::make_shared<BaseItemCellViewModel>(std::move(model)));
  }
}

// Does nothing once closed. Otherwise the milestone subscription ends before the base is disposed,
// so that no later value reaches the callback into this object.
void PlanetRewardPopupViewModel::Dispose() {
  if (IsClose()) return;
  _onChangeLv.Dispose();
  _disposable.Clear();
  ListPopupViewModel::Dispose();
}

void PlanetRewardPopupView::Bind(PlanetRewardPopupView& view, const PopupPanel& panel) {
  engine::Transform& body = panel.body->transform();
  panel.title->SetText(LocalizeManagerExtension::Localize("PlanetRewardPopup000"));
  panel.desc->rectTransform().SetPlacement({0.05f, 0.76f}, {0.95f, 0.84f}, {0, 0}, {0, 0});
  panel.desc->SetFontSize(48);
  view._planetText = panel.desc;
  view._waveText = popupparts::Text(body, "Wave", 40, {0.05f, 0.68f}, {0.95f, 0.75f});
  panel.grid->rectTransform().SetPlacement({0.05f, 0.3f}, {0.95f, 0.66f}, {0, 0}, {0, 0});
  view._dynamicGridLayout = panel.grid;
  panel.okButton->gameObject().SetActive(false);
  engine::Button* claim =
      popupparts::Button(body, "Claim", "PlanetRewardPopup003", popupparts::kGo, {0.7f, 0.08f});
  // The listener keeps a Ref and looks it up on each click, so a click does nothing once the view
  // is gone.
  const engine::Ref<PlanetRewardPopupView> self(&view);
  claim->onClick().AddListener([self] {
    if (PlanetRewardPopupView* popup = self.get()) popup->OnClickClaim();
  });
  view._claimBtn = claim;
  view._redDotObj = popupparts::RedDot(claim->transform(), {0.9f, 0.78f}, {1.02f, 1.06f});
  view.SetCloseButton(panel.closeButton);
}

void PlanetRewardPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  ListPopupView::OnEnter(std::move(popupViewModel));
  if (auto* viewModel = dynamic_cast<PlanetRewardPopupViewModel*>(_viewModel.get())) {
    const engine::Ref<PlanetRewardPopupView> self(this);
    // Kept in a member so that OnExit can end it.
    _changeSubscription = viewModel->OnChangeLv().Subscribe([self] {
      if (PlanetRewardPopupView* view = self.get()) view->Refresh();
    });
  }
  if (_viewModel) _viewModel->SetLock(false);
}

void PlanetRewardPopupView::InjectViewModel(engine::IObjectResolver& container) {
  // The base comes first because Refresh gives up without a container, and the view model may fire
  // a change as soon as it starts to follow the milestone.
  ListPopupView::InjectViewModel(container);
  if (auto* viewModel = dynamic_cast<PlanetRewardPopupViewModel*>(_viewModel.get()))
    viewModel->InjectViewModel(container);
  SetTab(false, false, true);
  const auto* profile = container.TryResolve<UserDataDefault>();
  // Runs on its own, so injection does not wait for the guide's steps.
  if (profile != nullptr && profile->CurGuideType() == NewGuideType::PlanetReward) GuideAsync().Forget();
}

// Walks through the guide: focus on the claim button, then the talk, then the mark that it is
// done. The popup can go away during either wait, so the view and its container are looked up
// again after each one. If one of them is gone the guide stops there and is not marked complete.
engine::Task<> PlanetRewardPopupView::GuideAsync() {
  const engine::Ref<PlanetRewardPopupView> self(this);
  engine::IObjectResolver* container = _container.get();
  if (container == nullptr) co_return;
  co_await LobbyGuide::FocusAsync(*container, _claimBtn.get());
  container = self.get() != nullptr ? self.get()->_container.get() : nullptr;
  if (container == nullptr) co_return;
  co_await LobbyGuide::TalkAsync(*container, "TutorialOutgame008");
  container = self.get() != nullptr ? self.get()->_container.get() : nullptr;
  if (container == nullptr) co_return;
  container->Resolve<UserDataDefault>().CompleteNewGuide(NewGuideType::PlanetReward);
}

// Runs on every milestone change and needs the view model, the container and the planet data
// together; without one of them the old texts stay.
void PlanetRewardPopupView::Refresh() {
  const auto* viewModel = dynamic_cast<const PlanetRewardPopupViewModel*>(_viewModel.get());
  engine::IObjectResolver* container = _container.get();
  const auto* planet = container != nullptr ? container->TryResolve<UserDataPlanet>() : nullptr;
  if (viewModel == nullptr || planet == nullptr) return;
  // The button and its red dot always agree.
  const bool available = planet->IsAvailableReward();
  if (engine::Button* button = _claimBtn.get()) button->SetInteractable(available);
  if (engine::GameObject* dot = _redDotObj.get()) dot->SetActive(available);
  // The level is stored from 0 but shown from 1, so level 7 reads as 8. The planet number is shown
  // as it is.
  if (engine::Text* text = _planetText.get())
    text->SetText(LocalizeManagerExtension::Format(
        LocalizeManagerExtension::Localize("PlanetRewardPopup001"),
        {std::to_string(viewModel->PlanetNum), std::to_string(viewModel->PlanetLv + 1)}));
  if (engine::Text* text = _waveText.get())
    text->SetText(LocalizeManagerExtension::Format(LocalizeManagerExtension::Localize("PlanetRewardPopup002"),
                                                   {std::to_string(viewModel->Wave)}));
}

void PlanetRewardPopupView::OnClickClaim() {
  engine::IObjectResolver* container = _container.get();
  auto* planet = container != nullptr ? container->TryResolve<UserDataPlanet>() : nullptr;
  if (planet != nullptr) planet->GetWaveReward();
}

void PlanetRewardPopupView::CreateCell(const std::shared_ptr<ICellViewModel>& cellViewModel) {
  ShowPooledCell(CellTemplates::kBaseItemCell, _dynamicGridLayout.get(), cellViewModel);
}

void PlanetRewardPopupView::OnExit() {
  // Ended before the rest of the closing, so a late milestone no longer redraws the view. The
  // SetTab call then undoes the one made at injection.
  _changeSubscription.Dispose();
  SetTab(true, false, true);
  ListPopupView::OnExit();
}

// The base has to accept its arguments before the level is read. A null result means that either
// the base refused or argument 1 is not a usable level.
IPopupModel* PlanetItemListPopupModel::Create(const PopupArgs& args) {
  return BaseItemListPopupModel::Create(args) != nullptr && ReadArg(args, 1, PlanetLv) ? this : nullptr;
}

// The base gets a copy of the pointer and is initialised before the member, so the model is moved
// from only after its last other use.
PlanetItemListPopupViewModel::PlanetItemListPopupViewModel(std::shared_ptr<PlanetItemListPopupModel> model,
                                                           std::function<void(bool)> onComplete)
    : BaseItemListPopupViewModel(model, std::move(onComplete)), _planetModel(std::move(model)) {
  SetView<PlanetItemListPopupView>("ItemListPopup/PlanetItemListPopup");
}

void PlanetItemListPopupView::Bind(PlanetItemListPopupView& view, const PopupPanel& panel) {
  // The base binding runs first, so the placements below have the last word on the grid and the
  // description.
  BaseItemListPopupView::Bind(view, panel);
  engine::Transform& body = panel.body->transform();
  panel.grid->rectTransform().SetPlacement({0.05f, 0.18f}, {0.95f, 0.56f}, {0, 0}, {0, 0});
  panel.desc->rectTransform().SetPlacement({0.05f, 0.72f}, {0.95f, 0.8f}, {0, 0}, {0, 0});
  popupparts::Localized(*panel.desc, "PopupPlanetItemList000");
  view._prevLvText = popupparts::Text(body, "PrevLv", 56, {0.2f, 0.6f}, {0.4f, 0.7f});
  popupparts::Text(body, "Arrow", 48, {0.4f, 0.6f}, {0.6f, 0.7f})->SetText(">>");
  view._nextLvText = popupparts::Text(body, "NextLv", 56, {0.6f, 0.6f}, {0.8f, 0.7f});
}

void PlanetItemListPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  BaseItemListPopupView::OnEnter(std::move(popupViewModel));
  const auto* viewModel = dynamic_cast<const PlanetItemListPopupViewModel*>(_viewModel.get());
  if (viewModel == nullptr) return;
  // With PlanetLv 4 the line reads 4 >> 5. Unlike in the reward popup, the level is not shifted to
  // start from 1.
  if (engine::Text* text = _prevLvText.get()) text->SetText(std::to_string(viewModel->PlnaetLv()));
  if (engine::Text* text = _nextLvText.get()) text->SetText(std::to_string(viewModel->PlnaetLv() + 1));
}

const char* PlanetItemListPopupView::CellTemplate() const {
  return CellTemplates::kPlanetItemCell;
}
