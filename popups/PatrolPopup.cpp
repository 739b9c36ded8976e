/*
 * Shows what the running patrol has collected and its hourly income, and lets the player claim it
 * or buy a fast patrol with an advert or energy. InjectViewModel reads the planet data, builds the
 * reward cells and subscribes the clock and the two allowances; those subscriptions keep the
 * labels and buttons current until OnExit clears them. Both fast-patrol buttons first have their
 * own price paid and then meet in FastPatrol, which counts the quest and grants the reward.
 * Claiming is the only one of these actions that closes the popup.
 */
#include "popups/PatrolPopup.h"

#include <fmt/format.h>

#include "app/AdsManager.h"
#include "app/LocalizeManager.h"
#include "app/TimeManager.h"
#include "engine/di/IObjectResolver.h"
#include "framework/Util.h"
#include "popups/PopupParts.h"
#include "popups/PopupTemplates.h"
#include "tables/TableAccess_TableDefine_Extensions.h"
#include "tables/TableDropItemData.h"
#include "tables/TablePlanetPatrolData.h"
#include "tables/generated/TableAccess_TableDropItem.h"
#include "tables/generated/TableItemKeys.h"
#include "ui/cells/BaseItemCell.h"
#include "ui/cells/CellTemplates.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataPlanet.h"
#include "userdata/UserDataQuest.h"
#include "userdata/UserDataShop.h"

namespace {

using Tamborel::Table::DefineRules::WholeValue;
// The values of this define are read by position: 0 is the energy price of one fast patrol, 2 the
// seconds between two ticks and 3 the longest patrol in seconds.
constexpr const char* kPatrolData = Tamborel::Table::TableItemKeys::PATROL_DATA;

// How many patrol ticks of the regular income make an hour: one every val[2] seconds.
int TicksPerHour() {
  // Whole division drops the rest: a tick of 600 seconds gives 6 per hour, one of 700 gives 5, and
  // one longer than an hour gives 0. The test for at least 1 also keeps a zero out of the
  // division.
  const int tick = WholeValue(kPatrolData, 2);
  return tick >= 1 ? 3600 / tick : 0;
}
// A fast-patrol allowance at or above this is unlimited.
constexpr int32_t kUnlimitedPatrols = 1000;

// The count of `key` in the regular income of the current patrol row; 0 when it gives none.
int IncomeOf(const std::vector<Tamborel::Table::ItemData>& income, const char* key) {
  // The first entry with the key wins, so a key listed twice is not summed. Entries without an
  // item row are passed over.
  for (const auto& item : income)
    if (item.TableItemData != nullptr && item.TableItemData->Key() == key) return item.Cnt;
  return 0;
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* shown = text.get()) shown->SetText(value);
}

std::string RemainText(int32_t count, bool withCount) {
  // With the count, the label gets a second line, such as "(2)" for two patrols left.
  const std::string label = LocalizeManagerExtension::Localize("PatrolPopup004");
  return withCount ? fmt::format("{}\n({})", label, count) : label;
}

}  // namespace

PatrolPopupViewModel::PatrolPopupViewModel(std::shared_ptr<PatrolPopupModel> model,
                                           std::function<void(bool)> onComplete)
    : ListPopupViewModel(std::move(model), std::move(onComplete)) {
  SetView<PatrolPopupView>("PatrolPopup");
}

void PatrolPopupViewModel::InjectViewModel(engine::IObjectResolver& container) {
  // The scope has to be kept before CreateCell runs, because the rewards are read through it.
  _container = container.Handle();
  CreateCell();
}

void PatrolPopupViewModel::CreateCell() {
  // Cleared before the lookups, so a scope without planet data ends with an empty list and not
  // with old rewards.
  ClearCell();
  engine::IObjectResolver* container = _container.get();
  const auto* planet = container != nullptr ? container->TryResolve<UserDataPlanet>() : nullptr;
  if (planet == nullptr) return;
  for (const auto& [key, count] : planet->PatrolRewards()) {
    auto model = std::make_shared<BaseItemCellModel>();
    if (model->Create({Tamborel::Table::ItemData(key, count, 0)}) != nullptr)
      AddCell(std::make_shared<BaseItemCellViewModel>(std::move(model)));
  }
}

void PatrolPopupView::Bind(PatrolPopupView& view, const PopupPanel& panel) {
  engine::Transform& body = panel.body->transform();
  panel.title->SetText(LocalizeManagerExtension::Localize("PatrolPopup000"));
  // The time on patrol, then the collected rewards below it.
  panel.desc->rectTransform().SetPlacement({0.05f, 0.8f}, {0.95f, 0.86f}, {0, 0}, {0, 0});
  view._timeText = panel.desc;
  panel.grid->rectTransform().SetPlacement({0.05f, 0.5f}, {0.95f, 0.79f}, {0, 0}, {0, 0});
  panel.grid->_cnt = 4;
  view._dynamicGridLayout = panel.grid;
  popupparts::Localized(*popupparts::Text(body, "CoinLabel", 38, {0.05f, 0.42f}, {0.5f, 0.48f}),
                        "PatrolPopup001");
  view._coinAddText = popupparts::Text(body, "CoinAdd", 38, {0.5f, 0.42f}, {0.95f, 0.48f});
  popupparts::Localized(*popupparts::Text(body, "ExpLabel", 38, {0.05f, 0.36f}, {0.5f, 0.42f}),
                        "PatrolPopup002");
  view._levelCostAddText = popupparts::Text(body, "ExpAdd", 38, {0.5f, 0.36f}, {0.95f, 0.42f});
  popupparts::Localized(*popupparts::Text(body, "MaxTimeLabel", 38, {0.05f, 0.3f}, {0.5f, 0.36f}),
                        "PatrolPopup003");
  view._maxTimeText = popupparts::Text(body, "MaxTime", 38, {0.5f, 0.3f}, {0.95f, 0.36f});

  const engine::Ref<PatrolPopupView> self(&view);
  engine::Button* ad =
      popupparts::Button(body, "FastPatrolAD", "Common036", popupparts::kNeutral, {0.22f, 0.2f}, {280, 100});
  ad->onClick().AddListener([self] {
    if (PatrolPopupView* popup = self.get()) popup->OnClickFastPatrolAD();
  });
  view._fastPatrolADBtn = ad;
  view._adRemainText = popupparts::Text(body, "AdRemain", 32, {0.05f, 0.08f}, {0.39f, 0.16f});
  // The caption is created empty because the energy price is filled in by SetRates, which reaches
  // the text through the child named "Label".
  engine::Button* energy = popupparts::ButtonWithCaption(body, "FastPatrolEnergy", "", popupparts::kNeutral,
                                                         {0.5f, 0.2f}, {280, 100});
  view._energyText = energy->transform().Find("Label")->gameObject().GetComponent<engine::Text>();
  energy->onClick().AddListener([self] {
    if (PatrolPopupView* popup = self.get()) popup->OnClickFastPatrol();
  });
  view._fastPatrolEnergyBtn = energy;
  view._energyRemainText = popupparts::Text(body, "EnergyRemain", 32, {0.33f, 0.08f}, {0.67f, 0.16f});
  engine::Button* claim =
      popupparts::Button(body, "Claim", "PatrolPopup006", popupparts::kGo, {0.78f, 0.2f}, {280, 100});
  claim->onClick().AddListener([self] {
    if (PatrolPopupView* popup = self.get()) popup->OnClickClaim();
  });
  view._claimBtn = claim;
  // The claim button above takes the place of the panel's OK button, and the close button is moved
  // below the row of actions.
  panel.okButton->gameObject().SetActive(false);
  panel.closeButton->gameObject().GetComponent<engine::RectTransform>()->SetPlacement(
      {0.5f, 0.05f}, {0.5f, 0.05f}, {280, 80}, {0, 0});
  view.SetCloseButton(panel.closeButton);
}

std::string PatrolPopupView::HourlyText(int hourly, float bonusRate) {
  // The bonus is shown beside the base income and not added into it: 1200 per hour at a rate of
  // 0.3 shows 1200 followed by a green (+360). At a rate of 0 the second part is missing
  // altogether.
  std::string text = LocalizeManagerExtension::Format(LocalizeManagerExtension::Localize("PatrolPopup005"),
                                                      {Tamborel::Util::FormatN0(hourly)});
  // The bonus is closed in its own colour so that text after it keeps the default one.
  if (bonusRate > 0)
    text += fmt::format("<color=green>(+{})</color>",
                        Tamborel::Util::ToIntRound(bonusRate * static_cast<float>(hourly)));
  return text;
}

float PatrolPopupView::BonusRate(bool monthlyCard, bool specialMonthlyCard) {
  // The two cards add up: the monthly card gives 0.1, the special one 0.2, and both together 0.3
  // of the base income.
  return (monthlyCard ? 0.1f : 0.0f) + (specialMonthlyCard ? 0.2f : 0.0f);
}

std::string PatrolPopupView::MaxTimeText(int maxSeconds) {
  // Only full hours are shown: 28800 seconds become "8H", and 5400 become "1H".
  return fmt::format("{}H", maxSeconds / 3600);
}

void PatrolPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  ListPopupView::OnEnter(std::move(popupViewModel));
  if (_viewModel) _viewModel->SetLock(false);
}

void PatrolPopupView::InjectViewModel(engine::IObjectResolver& container) {
  ListPopupView::InjectViewModel(container);
  SetTab(false, false, true);
  if (auto* viewModel = dynamic_cast<PatrolPopupViewModel*>(_viewModel.get()))
    viewModel->InjectViewModel(container);
  auto* planet = container.TryResolve<UserDataPlanet>();
  // Without planet data the clock, the rates and the allowances are left unconnected, and the
  // click handlers return early for the same reason.
  if (planet == nullptr) return;
  const engine::Ref<engine::Text> time = _timeText;
  // Read once, so the time shown keeps counting from this start for as long as the popup is open.
  const int64_t lastPatrol = planet->LastPatrolTime();
  TimeManager::Instance()
      ->Now()
      .Subscribe([time, lastPatrol](int64_t now) {
        // A patrol begun at 400 shows 600 seconds when the clock stands at 1000. A clock that is
        // behind the start shows zero instead of a negative time.
        SetText(time, LocalizeManagerExtension::LocalizeHMS(std::max<int64_t>(0, now - lastPatrol)));
      })
      .AddTo(_disposables);
  SetRates(container);

  const engine::Ref<engine::Button> adButton = _fastPatrolADBtn;
  const engine::Ref<engine::Text> adRemain = _adRemainText;
  // At zero the advert button disappears, while its remaining count stays visible below and reads
  // (0).
  planet->FastPatrolAD()
      .Subscribe([adButton, adRemain](int32_t count) {
        if (engine::Button* button = adButton.get()) {
          button->gameObject().SetActive(count > 0);
          button->SetInteractable(count > 0);
        }
        SetText(adRemain, RemainText(count, true));
      })
      .AddTo(_disposables);
  const engine::Ref<engine::Button> energyButton = _fastPatrolEnergyBtn;
  const engine::Ref<engine::Text> energyRemain = _energyRemainText;
  planet->FastPatrolEnergy()
      .Subscribe([energyButton, energyRemain](int32_t count) {
        // Unlike the advert button, this one stays visible at zero and merely stops taking clicks,
        // so its energy price can still be read.
        if (engine::Button* button = energyButton.get()) button->SetInteractable(count > 0);
        SetText(energyRemain, RemainText(count, count <= kUnlimitedPatrols));
      })
      .AddTo(_disposables);
}

void PatrolPopupView::SetRates(engine::IObjectResolver& container) {
  const auto* planet = container.TryResolve<UserDataPlanet>();
  // Each step of the chain from planet to patrol row to drop entry may be missing. The income is
  // then empty and both hourly texts show zero, without any special handling further down.
  const auto* patrol = planet != nullptr ? planet->GetCurPatrolData() : nullptr;
  const auto* drop = patrol != nullptr
                         ? Tamborel::Table::TableAccess::GetTableDropItemData(patrol->patrolDefault())
                         : nullptr;
  const auto income =
      drop != nullptr ? drop->GetAllRawItemDatas(false) : std::vector<Tamborel::Table::ItemData>();
  const auto* shop = container.TryResolve<UserDataShop>();
  const float bonus = shop != nullptr
                          ? BonusRate(shop->IsAvailableMonthlyCard(), shop->IsAvailableSpecialMonthlyCard())
                          : 0.0f;
  // The table gives the income of one tick, so it is multiplied up to an hour: 50 coins per tick
  // at 6 ticks make 300.
  SetText(_coinAddText, HourlyText(IncomeOf(income, "Coin") * TicksPerHour(), bonus));
  SetText(_levelCostAddText, HourlyText(IncomeOf(income, "Exp") * TicksPerHour(), bonus));
  SetText(_energyText, fmt::format("{}x{}", LocalizeManagerExtension::Localize(ResourceType::Energy),
                                   WholeValue(kPatrolData, 0)));
  SetText(_maxTimeText, MaxTimeText(WholeValue(kPatrolData, 3)));
}

void PatrolPopupView::CreateCell(const std::shared_ptr<ICellViewModel>& cellViewModel) {
  ShowPooledCell(CellTemplates::kBaseItemCell, _dynamicGridLayout.get(), cellViewModel);
}

void PatrolPopupView::OnClickClaim() {
  engine::IObjectResolver* container = _container.get();
  auto* planet = container != nullptr ? container->TryResolve<UserDataPlanet>() : nullptr;
  // A locked popup ignores the click, so the reward isn't paid out while the popup can't be closed
  // along with it.
  if (planet == nullptr || _viewModel == nullptr || _viewModel->IsLock()) return;
  // The reward is granted before the popup closes, so the completion callback already sees the
  // claimed state.
  planet->PatrolReward();
  _viewModel->Close(true);
}

void PatrolPopupView::OnClickFastPatrolAD() {
  engine::IObjectResolver* container = _container.get();
  auto* planet = container != nullptr ? container->TryResolve<UserDataPlanet>() : nullptr;
  // Tested before the advert starts, so the player doesn't watch one when no advert patrol is
  // left.
  if (planet == nullptr || planet->FastPatrolAD().Value() <= 0) return;
  const engine::Ref<PatrolPopupView> self(this);
  AdsManager::Instance()->ShowRewardedAd([self](bool watched) {
    // The advert can outlast the popup, so the view, its scope and the planet data are all looked
    // up again here. If one of them is gone, the answer is dropped and no allowance is spent.
    PatrolPopupView* popup = self.get();
    engine::IObjectResolver* scope = popup != nullptr ? popup->_container.get() : nullptr;
    auto* progress = scope != nullptr ? scope->TryResolve<UserDataPlanet>() : nullptr;
    // The allowance is spent here, so an advert that ends after the day's last one was used grants
    // nothing.
    if (!watched || progress == nullptr || !progress->FastPatrol(true)) return;
    popup->FastPatrol();
  });
}

void PatrolPopupView::OnClickFastPatrol() {
  engine::IObjectResolver* container = _container.get();
  auto* planet = container != nullptr ? container->TryResolve<UserDataPlanet>() : nullptr;
  auto* profile = container != nullptr ? container->TryResolve<UserDataDefault>() : nullptr;
  // The allowance is tested before any energy is taken, so a click with no patrols left costs
  // nothing.
  if (planet == nullptr || profile == nullptr || planet->FastPatrolEnergy().Value() <= 0) return;
  // A short balance has shown its toast.
  if (!profile->UseResource(ResourceType::Energy, WholeValue(kPatrolData, 0))) return;
  // The allowance is used up only after the energy has been paid; a player short of energy keeps
  // both.
  planet->FastPatrol(false);
  FastPatrol();
}

void PatrolPopupView::FastPatrol() {
  // The shared end of both ways to a fast patrol. It doesn't check or spend an allowance, so a
  // caller must have done that first, or the reward comes free.
  engine::IObjectResolver* container = _container.get();
  if (container == nullptr) return;
  if (auto* quests = container->TryResolve<UserDataQuest>()) quests->AddValue(QuestType::PatrolCnt, 1);
  if (auto* planet = container->TryResolve<UserDataPlanet>()) planet->FastPatrolReward();
}

void PatrolPopupView::OnExit() {
  // The clock and allowance subscriptions end before the tab bar returns and the base class exits,
  // so they no longer write to the labels from here on.
  _disposables.Clear();
  SetTab(true, false, true);
  ListPopupView::OnExit();
}
