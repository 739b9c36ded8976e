// The patrol, master level, planet reward and ability popups in the running lobby, with the shipped
// rows: what each shows, what its buttons grant, and how the master level rises.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AdsManager.h"
#include "app/Clock.h"
#include "app/ItemDrawResult.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/services/RewardedAds.h"
#include "engine/services/SimulatedRewardedAds.h"
#include "engine/ui/Canvas.h"
#include "popups/AbilityPopup.h"
#include "popups/BaseItemListPopup.h"
#include "popups/FocusPopup.h"
#include "popups/MasterLevelPopup.h"
#include "popups/PatrolPopup.h"
#include "popups/PlanetRewardPopup.h"
#include "popups/PopupManager.h"
#include "popups/TalkPopup.h"
#include "tables/TableMasterLevelData.h"
#include "tests/game/SceneFixture.h"
#include "ui/cells/AbilityCell.h"
#include "ui/cells/BaseItemCell.h"
#include "ui/cells/PlanetItemCell.h"
#include "ui/cells/QuestCell.h"
#include "ui/screens/TabUI.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataManager.h"
#include "userdata/UserDataPlanet.h"
#include "userdata/UserDataQuest.h"
#include "userdata/UserDataShop.h"

namespace {

using Tamborel::Table::ItemData;

// Tuesday 2026-01-06 08:00 UTC.
constexpr int64_t kStart = 1'767'686'400;

class ProgressPopupsTest : public wvtest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Clock::SetTimeSource([this] { return now_; });
    // A player past the lobby's guides, so that no guide step covers the lobby's buttons.
    WritePlayerSaves(13, Progress::MidGame);
    Boot();
    ASSERT_TRUE(RunUntilScene(2));
    // The squad patrols stage 1-3, the furthest that has a patrol row.
    Planet().SetPlanetLv(1, 2);
    RunFrames(3);
  }
  void TearDown() override {
    Clock::SetTimeSource({});
    SceneFixture::TearDown();
  }
  static PopupManager& Popups() { return *PopupManager::Instance(); }
  template <class T>
  static T& Data(UserDataType type) {
    return *UserDataManager::Instance()->GetUserData<T>(type);
  }
  static UserDataDefault& Profile() { return Data<UserDataDefault>(UserDataType::Default); }
  static UserDataPlanet& Planet() { return Data<UserDataPlanet>(UserDataType::Planet); }
  static UserDataQuest& Quests() { return Data<UserDataQuest>(UserDataType::Quest); }
  static UserDataShop& Shop() { return Data<UserDataShop>(UserDataType::Shop); }
  static int Balance(ResourceType type) { return Profile().GetResource(type)->Value(); }
  template <class View>
  static std::vector<View*> Shown() {
    return Popups().Canvas()->gameObject().GetComponentsInChildren<View>();
  }
  TabUI& Tab() { return *Find("TabBar")->GetComponent<TabUI>(); }
  // Closes the item list that a grant opened; false when none is shown.
  bool CloseItemList() {
    if (!RunUntil([] { return !Shown<BaseItemListPopupView>().empty(); })) return false;
    RunFrames(10);  // the list accepts a close once its cells are built
    for (BaseItemListPopupView* list : Shown<BaseItemListPopupView>()) list->CloseButton()->Click();
    RunFrames(2);
    return true;
  }

  PatrolPopupView* OpenPatrol() {
    Click("PatrolButton");
    RunFrames(1);
    const auto shown = Shown<PatrolPopupView>();
    return shown.size() == 1 ? shown[0] : nullptr;
  }
  MasterLevelPopupView* OpenMasterLevel() {
    auto model = std::make_shared<MasterLevelPopupModel>();
    auto* view = Popups().AddPopup<MasterLevelPopupView>(std::make_shared<MasterLevelPopupViewModel>(model));
    RunFrames(1);
    return view;
  }
  // The quest cells of the popup, top to bottom, as "key:claimed".
  static std::vector<std::string> QuestRows(MasterLevelPopupView& popup) {
    std::vector<std::string> rows;
    for (QuestCellView* cell : popup.gameObject().GetComponentsInChildren<QuestCellView>()) {
      const auto* viewModel = dynamic_cast<const QuestCellViewModel*>(cell->ViewModel());
      if (viewModel == nullptr) continue;
      const Quest* quest = nullptr;
      for (const auto& q : Quests().GetLevelQuestList())
        if (q->Key() == viewModel->QuestKey()) quest = q.get();
      rows.push_back(viewModel->QuestKey() + (quest != nullptr && quest->IsClear() ? ":claimed" : ":open"));
    }
    return rows;
  }
  static QuestCellView* QuestCell(MasterLevelPopupView& popup, const std::string& key) {
    for (QuestCellView* cell : popup.gameObject().GetComponentsInChildren<QuestCellView>()) {
      const auto* viewModel = dynamic_cast<const QuestCellViewModel*>(cell->ViewModel());
      if (viewModel != nullptr && viewModel->QuestKey() == key) return cell;
    }
    return nullptr;
  }
  static void FinishQuests() {
    for (const auto& quest : Quests().GetLevelQuestList()) quest->SetValue(quest->MaxValue());
  }

  int64_t now_ = kStart;
};

TEST_F(ProgressPopupsTest, PatrolShowsItsRatesTheLongestPatrolAndTheTimeTickingSinceTheClaim) {
  // Half an hour and five seconds on patrol: thirty ticks collected.
  now_ += 1805;
  RunFrames(70);
  PatrolPopupView* patrol = OpenPatrol();
  ASSERT_NE(patrol, nullptr);
  EXPECT_EQ(Tab().HideCount(), 1);
  // The stage 1-3 row pays 10 coins and 3 experience a tick, a tick a minute, and no card runs.
  EXPECT_EQ(patrol->_coinAddText->text(), "600 per hour");
  EXPECT_EQ(patrol->_levelCostAddText->text(), "180 per hour");
  EXPECT_EQ(patrol->_maxTimeText->text(), "12H");
  EXPECT_EQ(patrol->_energyText->text(), "<sprite=2>x5");
  EXPECT_EQ(patrol->_adRemainText->text(), "Fast patrol\n(3)");
  EXPECT_EQ(patrol->_energyRemainText->text(), "Fast patrol\n(3)");
  std::vector<std::string> cells;
  for (const BaseItemCellView* cell : patrol->gameObject().GetComponentsInChildren<BaseItemCellView>()) {
    const ItemData entry = dynamic_cast<const BaseItemCellViewModel*>(cell->ViewModel())->ItemData().Value();
    cells.push_back(entry.TableItemData->Key());
  }
  ASSERT_GE(cells.size(), 2u);
  EXPECT_EQ(cells[0], "Coin");
  EXPECT_EQ(cells[1], "Exp");
  EXPECT_EQ(patrol->_timeText->text(), "30m 05s");
  // An hour later, read once a second.
  now_ += 3600;
  RunFrames(70);
  EXPECT_EQ(patrol->_timeText->text(), "1h 30m");

  // The claim grants the pile and closes.
  const int coins = Balance(ResourceType::Coin);
  const int pile = Planet().PatrolRewards().TryGet("Coin") ? *Planet().PatrolRewards().TryGet("Coin") : 0;
  ASSERT_GT(pile, 0);
  patrol->_claimBtn->Click();
  RunFrames(2);
  EXPECT_TRUE(Shown<PatrolPopupView>().empty());
  ASSERT_TRUE(CloseItemList());
  EXPECT_EQ(Tab().HideCount(), 0);
  EXPECT_GE(Balance(ResourceType::Coin), coins + pile);
  EXPECT_TRUE(Planet().PatrolRewards().empty());
}

TEST_F(ProgressPopupsTest, PatrolWithBothCardsAddsThirtyPercentAndFastPatrolsForEnergyWithoutLimit) {
  Shop().AddMonthlyCard();
  Shop().AddSpecialMonthlyCard();
  RunFrames(2);
  PatrolPopupView* patrol = OpenPatrol();
  ASSERT_NE(patrol, nullptr);
  // The bonus is closed, so that the text after it keeps its own colour.
  EXPECT_EQ(patrol->_coinAddText->text(), "600 per hour<color=green>(+180)</color>");
  EXPECT_EQ(patrol->_levelCostAddText->text(), "180 per hour<color=green>(+54)</color>");
  EXPECT_EQ(patrol->_energyRemainText->text(), "Fast patrol");

  const int energy = Balance(ResourceType::Energy);
  const int coins = Balance(ResourceType::Coin);
  const int patrols = Planet().FastPatrolEnergy().Value();
  patrol->_fastPatrolEnergyBtn->Click();
  // An hour of the regular income, without the cards' bonus, plus the special draws.
  EXPECT_EQ(Balance(ResourceType::Energy), energy - 5);
  EXPECT_GE(Balance(ResourceType::Coin), coins + 600);
  EXPECT_EQ(Planet().FastPatrolEnergy().Value(), patrols);
  ASSERT_TRUE(CloseItemList());
  // The fast patrol leaves the popup open.
  EXPECT_EQ(Shown<PatrolPopupView>().size(), 1u);
}

TEST_F(ProgressPopupsTest, AdvertFastPatrolsCountDownAndTheButtonGoesWithTheLast) {
  auto& adverts =
      dynamic_cast<engine::SimulatedRewardedAds&>(engine::RewardedAdService::Current().Provider());
  engine::SimulatedRewardedAds::Config config = adverts.config();
  config.showSeconds = 0.05f;
  adverts.SetConfig(config);
  ASSERT_TRUE(RunUntil([] { return engine::RewardedAdService::Current().IsReady(AdsManager::kAdUnitId); }));
  while (Planet().FastPatrolAD().Value() > 1) Planet().FastPatrol(true);
  PatrolPopupView* patrol = OpenPatrol();
  ASSERT_NE(patrol, nullptr);
  EXPECT_TRUE(patrol->_fastPatrolADBtn->gameObject().activeSelf());
  const int coins = Balance(ResourceType::Coin);
  patrol->_fastPatrolADBtn->Click();
  ASSERT_TRUE(RunUntil([] { return !AdsManager::Instance()->IsPending(); }, 900));
  ASSERT_TRUE(CloseItemList());
  EXPECT_GE(Balance(ResourceType::Coin), coins + 600);
  EXPECT_EQ(Planet().FastPatrolAD().Value(), 0);
  EXPECT_FALSE(patrol->_fastPatrolADBtn->gameObject().activeSelf());
  EXPECT_EQ(patrol->_adRemainText->text(), "Fast patrol\n(0)");
}

TEST_F(ProgressPopupsTest, MasterLevelListsOpenQuestsFirstAndClaimingTheLastRaisesTheLevelOnce) {
  const auto* level0 = Profile().CurMasterLevelData();
  ASSERT_NE(level0, nullptr);
  ASSERT_EQ(level0->level(), 0);
  FinishQuests();
  MasterLevelPopupView* popup = OpenMasterLevel();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->_levelText->text(), "1");
  EXPECT_EQ(popup->_nextLvText->text(), "2");
  EXPECT_EQ(popup->_progressText->text(), "Master 0");
  // Star 0 shows the first star object.
  EXPECT_TRUE(popup->_starObjs[0]->activeSelf());
  EXPECT_FALSE(popup->_starObjs[1]->activeSelf());
  // What the level-up grants first, never a roll.
  const auto* reward = dynamic_cast<const BaseItemCellViewModel*>(popup->_rewardItemCell->ViewModel());
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->ItemData().Value().TableItemData->Key(), "Gem");
  EXPECT_EQ(reward->ItemData().Value().Cnt, 50);
  EXPECT_EQ(QuestRows(*popup), (std::vector<std::string>{"Quest0001:open", "Quest0002:open"}));

  QuestCellView* first = QuestCell(*popup, "Quest0001");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->_btn->interactable());
  EXPECT_TRUE(first->_redDotObj->activeSelf());
  EXPECT_EQ(first->_btnText->text(), "Claim");
  // A stage goal names its planet and level, and is reached or not.
  EXPECT_EQ(first->_titleText->text(), "Clear planet 1-2");
  EXPECT_EQ(first->_progressText->text(), "1/1");
  const int gems = Balance(ResourceType::Gem);
  first->_btn->Click();
  // Claimed at once; a second press is refused.
  EXPECT_FALSE(first->_btn->interactable());
  EXPECT_FALSE(first->_redDotObj->activeSelf());
  EXPECT_EQ(first->_btnText->text(), "Done");
  EXPECT_FALSE(Quests().ClearQuest("Quest0001"));
  ASSERT_TRUE(CloseItemList());
  EXPECT_EQ(Balance(ResourceType::Gem), gems + 20);
  // The claimed quest moves to the end.
  EXPECT_EQ(QuestRows(*popup), (std::vector<std::string>{"Quest0002:open", "Quest0001:claimed"}));
  EXPECT_EQ(Profile().MasterLv().Value(), 0);

  QuestCell(*popup, "Quest0002")->_btn->Click();
  ASSERT_TRUE(CloseItemList());
  EXPECT_EQ(Profile().MasterLv().Value(), 1);
  EXPECT_TRUE(popup->IsLevelingUp());
  EXPECT_TRUE(popup->_levelUpAnimator->gameObject().activeSelf());
  EXPECT_FALSE(Popups().ClosePopup());  // locked while the effect plays
  RunFrames(100);                       // 1.67 s
  EXPECT_FALSE(popup->IsLevelingUp());
  EXPECT_FALSE(popup->_levelUpAnimator->gameObject().activeSelf());
  EXPECT_EQ(popup->_levelText->text(), "2");
  EXPECT_EQ(popup->_progressText->text(), "Master 1");
  EXPECT_TRUE(popup->_starObjs[1]->activeSelf());
  EXPECT_EQ(QuestRows(*popup).size(), 3u);
  // A unit level goal names the level one above its condition.
  ASSERT_NE(QuestCell(*popup, "Quest0003"), nullptr);
  EXPECT_EQ(QuestCell(*popup, "Quest0003")->_titleText->text(), "Own 3 units of level 5");
  // The reward of level 0, queued by the level-up, is shown once the effect has ended.
  const int gemsBefore = Balance(ResourceType::Gem);
  ASSERT_TRUE(CloseItemList());
  EXPECT_EQ(Balance(ResourceType::Gem), gemsBefore);  // granted with the level, shown now
  EXPECT_EQ(Profile().MasterLv().Value(), 1);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(ProgressPopupsTest, AtTheLastMasterLevelOpeningWithEveryQuestClaimedPlaysNoLevelUp) {
  // Up to the last row, each level's quests claimed.
  while (Profile().NextMasterLevelData() != nullptr) {
    FinishQuests();
    for (const auto& quest : Quests().GetLevelQuestList()) ASSERT_TRUE(Quests().ClearQuest(quest->Key()));
    ASSERT_TRUE(Profile().MasterLevelUp());
    Popups().CloseAll();
    RunFrames(2);
  }
  FinishQuests();
  for (const auto& quest : Quests().GetLevelQuestList()) ASSERT_TRUE(Quests().ClearQuest(quest->Key()));
  Popups().CloseAll();
  RunFrames(2);
  const int level = Profile().MasterLv().Value();
  for (int opening = 0; opening < 2; ++opening) {
    MasterLevelPopupView* popup = OpenMasterLevel();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsLevelingUp());
    EXPECT_FALSE(popup->_levelUpAnimator->gameObject().activeSelf());
    EXPECT_TRUE(Popups().ClosePopup());
    RunFrames(2);
  }
  EXPECT_EQ(Profile().MasterLv().Value(), level);
}

TEST(PlanetMilestoneTest, ACodeUnpacksToPlanetLevelAndWave) {
  const std::pair<int, PlanetMilestone> cases[] = {{100203, {1, 2, 3}},
                                                   {0, {0, 0, 0}},
                                                   {300299, {3, 2, 99}},
                                                   {400000, {4, 0, 0}},
                                                   {1'099'901, {10, 999, 1}}};
  for (const auto& [code, milestone] : cases) EXPECT_EQ(PlanetMilestone::Unpack(code), milestone) << code;
}

TEST_F(ProgressPopupsTest, PlanetRewardFollowsTheMilestoneAndItsClaimButtonAgreesWithTheRedDot) {
  // Stage 1-5 reached, wave 7 of it: every milestone of planet 1 is due, none of planet 2.
  ASSERT_EQ(Planet().RewardLv().Value(), 100002);
  Click("RewardButton");
  RunFrames(1);
  ASSERT_EQ(Shown<PlanetRewardPopupView>().size(), 1u);
  PlanetRewardPopupView& popup = *Shown<PlanetRewardPopupView>()[0];
  const auto cellKeys = [&popup] {
    std::vector<std::string> keys;
    for (const BaseItemCellView* cell : popup.gameObject().GetComponentsInChildren<BaseItemCellView>()) {
      const ItemData entry =
          dynamic_cast<const BaseItemCellViewModel*>(cell->ViewModel())->ItemData().Value();
      keys.push_back(entry.TableItemData->Key() + " " + std::to_string(entry.Cnt));
    }
    return keys;
  };
  const auto agree = [&popup] { return popup._claimBtn->interactable() == popup._redDotObj->activeSelf(); };
  EXPECT_EQ(popup._planetText->text(), "Planet 1-1");
  EXPECT_EQ(popup._waveText->text(), "Reward for reaching wave 2");
  EXPECT_EQ(cellKeys(), (std::vector<std::string>{"Coin 200"}));
  EXPECT_TRUE(popup._claimBtn->interactable());
  EXPECT_TRUE(agree());
  EXPECT_EQ(Tab().HideCount(), 1);

  const int coins = Balance(ResourceType::Coin);
  popup._claimBtn->Click();
  // Granted and shown; the popup stays open on the next milestone.
  EXPECT_EQ(Balance(ResourceType::Coin), coins + 200);
  EXPECT_EQ(popup._waveText->text(), "Reward for reaching wave 3");
  EXPECT_EQ(cellKeys(), (std::vector<std::string>{"Coin 400", "Gem 10"}));
  ASSERT_TRUE(CloseItemList());
  // The next levels' waves, then the last level's last wave.
  for (const int next : {100102, 100103, 100202, 100203, 200002}) {
    popup._claimBtn->Click();
    ASSERT_TRUE(CloseItemList());
    EXPECT_EQ(Planet().RewardLv().Value(), next);
    EXPECT_TRUE(agree()) << next;
  }
  // Planet 2's first reward wave, not reached yet: the claim does nothing.
  EXPECT_EQ(popup._planetText->text(), "Planet 2-1");
  EXPECT_EQ(popup._waveText->text(), "Reward for reaching wave 2");
  EXPECT_FALSE(popup._claimBtn->interactable());
  EXPECT_TRUE(agree());
  popup.OnClickClaim();
  EXPECT_EQ(Planet().RewardLv().Value(), 200002);
  EXPECT_TRUE(Popups().ClosePopup());
  RunFrames(2);
  EXPECT_EQ(Tab().HideCount(), 0);
}

// A player who has recruited, before the planet reward and ability guides.
class RecruitedPlayerGuideTest : public ProgressPopupsTest {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    WritePlayerSaves(13, Progress::Recruited, std::nullopt, 1, 0);
    Boot();
    ASSERT_TRUE(RunUntilScene(2));
    RunFrames(3);
  }
};

TEST_F(RecruitedPlayerGuideTest, ThePlanetRewardGuidePointsAtTheClaimThenTalksAndEnds) {
  Planet().SetPlayPlanet(1, 0);
  Planet().EndPlanet(PlanetResultType::Dead, 3);
  Profile().StartNewGuide(NewGuideType::PlanetReward);
  ASSERT_EQ(Profile().CurGuideType(), NewGuideType::PlanetReward);
  ASSERT_NE(Popups().AddPopup<PlanetRewardPopupView>(
                std::make_shared<PlanetRewardPopupViewModel>(std::make_shared<PlanetRewardPopupModel>())),
            nullptr);
  RunFrames(1);
  const int code = Planet().RewardLv().Value();
  ASSERT_TRUE(Planet().IsAvailableReward());
  EXPECT_TRUE(Popups().IsAlreadyPopup<FocusPopupViewModel>());
  // The focus takes a second to settle on the button.
  RunFrames(90);
  // The highlighted button is the claim.
  Click("FocusButton");
  RunFrames(1);
  EXPECT_NE(Planet().RewardLv().Value(), code);
  // The talk follows on the guides' own canvas, over the claim's item list.
  const auto talks = [] {
    return Popups().PopoverCanvas()->gameObject().GetComponentsInChildren<TalkPopupView>();
  };
  ASSERT_TRUE(RunUntil([&] { return !talks().empty(); }, 300));
  EXPECT_EQ(dynamic_cast<TalkPopupViewModel*>(talks()[0]->ViewModel())->TalkLocalize(),
            "Well done! The further you go on a planet the bigger the rewards.");
  EXPECT_EQ(Profile().CurGuideType(), NewGuideType::PlanetReward);
  talks()[0]->ViewModel()->SetLock(false);
  talks()[0]->ViewModel()->Close(true);
  RunFrames(2);
  EXPECT_TRUE(Profile().IsCompleteNewGuide(NewGuideType::PlanetReward));
  EXPECT_EQ(Profile().CurGuideType(), NewGuideType::None);
}

TEST_F(ProgressPopupsTest, PlanetItemListShowsTheLevelTheNextAndPlanetItemCells) {
  auto model = std::make_shared<PlanetItemListPopupModel>();
  ASSERT_NE(model->Create({ItemDrawResult({ItemData("Coin", 12, 0), ItemData("Gem", 1, 0)}), 3}), nullptr);
  auto* list =
      Popups().AddPopup<PlanetItemListPopupView>(std::make_shared<PlanetItemListPopupViewModel>(model));
  ASSERT_NE(list, nullptr);
  RunFrames(12);
  EXPECT_EQ(list->_prevLvText->text(), "3");
  EXPECT_EQ(list->_nextLvText->text(), "4");
  const auto cells = list->gameObject().GetComponentsInChildren<PlanetItemCellView>();
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0]->_cntText->text(), "X12");
  EXPECT_FALSE(cells[1]->_cntText->gameObject().activeSelf());
  EXPECT_TRUE(Popups().ClosePopup());
}

TEST_F(RecruitedPlayerGuideTest, TheAbilityGuideWalksThroughThreeDrawsThenPointsAtTheBattle) {
  Profile().AddExp(1000);  // level 3: the first two Level rows' lists can be drawn
  Profile().AddResource(ResourceType::Coin, 1000);
  Profile().UnLock(LockContentType::Ability);
  Profile().StartNewGuide(NewGuideType::Ability);
  ASSERT_EQ(Profile().CurGuideType(), NewGuideType::Ability);
  Tab().OnClickAbility();
  RunFrames(1);
  ASSERT_EQ(Shown<AbilityListPopupView>().size(), 1u);
  AbilityListPopupView& list = *Shown<AbilityListPopupView>()[0];
  EXPECT_TRUE(list.ViewModel()->IsLock());  // while the guide runs
  const auto talks = [] {
    return Popups().PopoverCanvas()->gameObject().GetComponentsInChildren<TalkPopupView>();
  };
  const auto closeTalk = [&](const char* text) {
    if (!RunUntil([&] { return !talks().empty(); }, 300)) return false;
    EXPECT_EQ(dynamic_cast<TalkPopupViewModel*>(talks()[0]->ViewModel())->TalkLocalize(), text);
    talks()[0]->ViewModel()->SetLock(false);
    talks()[0]->ViewModel()->Close(true);
    return true;
  };
  ASSERT_TRUE(closeTalk("Draw abilities with coins. Drawing one again raises its level."));
  for (int draw = 1; draw <= 3; ++draw) {
    ASSERT_TRUE(RunUntil([] { return Popups().IsAlreadyPopup<FocusPopupViewModel>(); }, 300)) << draw;
    RunFrames(90);
    Click("FocusButton");  // presses the draw button
    ASSERT_TRUE(RunUntil(
        [] {
          const auto reveal = Shown<AbilityProductionPopupView>();
          return !reveal.empty() && !reveal[0]->ViewModel()->IsLock();
        },
        120))
        << draw;
    EXPECT_EQ(Profile().GetAbilityDrawCount(), draw);
    EXPECT_TRUE(Popups().ClosePopup());
  }
  ASSERT_TRUE(closeTalk("Great! Abilities make the squad stronger in every battle. Now into battle."));
  RunFrames(2);
  EXPECT_FALSE(list.ViewModel()->IsLock());
  // The last step points at the battle button; the home tab ends the guide when it is pressed.
  EXPECT_TRUE(Popups().IsAlreadyPopup<FocusPopupViewModel>());
  EXPECT_EQ(Profile().CurGuideType(), NewGuideType::Ability);
  RunFrames(60);
  Click("FocusButton");  // the battle tab, which closes the list
  RunFrames(3);
  EXPECT_FALSE(Popups().IsAlreadyPopup<AbilityListPopupViewModel>());
}

TEST(AbilityValueTest, BonusesShowASignAndWholePercentsOrNumbers) {
  const struct {
    float addValue;
    int level;
    bool percent;
    const char* text;
  } cases[] = {{0.05f, 3, true, "+15%"},    {12.5f, 1, false, "+12"}, {13.5f, 1, false, "+14"},
               {0.005f, 1, true, "+1%"},    {0.05f, 0, true, "0%"},   {5.0f, 0, false, "0"},
               {600.0f, 2, false, "+1,200"}};
  for (const auto& c : cases)
    EXPECT_EQ(AbilityPopupView::ValueText(c.addValue, c.level, c.percent), c.text)
        << c.addValue << " x" << c.level;
}

TEST_F(ProgressPopupsTest, AbilityDrawRevealsTheAbilityAndItsCellThenShowsItsLevel) {
  Profile().AddResource(ResourceType::Coin, 250);
  Tab().OnClickAbility();
  RunFrames(3);
  ASSERT_EQ(Shown<AbilityListPopupView>().size(), 1u);
  AbilityListPopupView& list = *Shown<AbilityListPopupView>()[0];
  const auto cell = [&list](const std::string& key) -> AbilityCellView* {
    for (AbilityCellView* view : list.gameObject().GetComponentsInChildren<AbilityCellView>())
      if (dynamic_cast<const AbilityCellViewModel*>(view->ViewModel())->AbilityKey() == key) return view;
    return nullptr;
  };
  ASSERT_EQ(list.gameObject().GetComponentsInChildren<AbilityCellView>().size(), 3u);
  // Where the grid places each cell, left to right.
  const auto places = [&list] {
    std::vector<float> xs;
    for (AbilityCellView* view : list.gameObject().GetComponentsInChildren<AbilityCellView>())
      xs.push_back(view->transform().position().x);
    return xs;
  };
  RunFrames(3);
  const std::vector<float> laidOut = places();
  EXPECT_LT(laidOut[0], laidOut[1]);
  EXPECT_LT(laidOut[1], laidOut[2]);
  // Nothing learnt: the empty places ignore taps.
  EXPECT_FALSE(cell("Ability0001")->_innerObj->activeSelf());
  cell("Ability0001")->OnClickCell();
  RunFrames(1);
  EXPECT_TRUE(Shown<AbilityPopupView>().empty());
  EXPECT_FALSE(list._warnText->gameObject().activeSelf());
  EXPECT_EQ(list._warnText->text(), "Opens at level 8");
  EXPECT_TRUE(list._redDotObj->activeSelf());
  EXPECT_EQ(list._coinText->text(), "250");
  EXPECT_EQ(list._drawText->text(), "<size=150%>Draw ability</size>\n<color=#FFFFFF><sprite=0>100</color>");

  list._drawBtn->Click();
  RunFrames(1);
  EXPECT_EQ(Balance(ResourceType::Coin), 150);
  ASSERT_EQ(Shown<AbilityProductionPopupView>().size(), 1u);
  AbilityProductionPopupView& reveal = *Shown<AbilityProductionPopupView>()[0];
  const auto* drawn = dynamic_cast<const AbilityPopupViewModel*>(reveal.ViewModel());
  const std::string key = drawn->AbilityKey();
  EXPECT_EQ(Profile().GetAbilityLevel(key), 1);
  EXPECT_TRUE(reveal.ViewModel()->IsLock());
  EXPECT_EQ(reveal._abilityCellView->_lvText->text(), "Lv.1");
  // Unlocked by the reveal's end event, within a second.
  ASSERT_TRUE(RunUntil([&reveal] { return !reveal.ViewModel()->IsLock(); }, 60));
  EXPECT_TRUE(Popups().ClosePopup());
  RunFrames(2);
  // Every cell drawn again, in the grid's places: the learnt one shows its level and opens its details.
  ASSERT_NE(cell(key), nullptr);
  EXPECT_EQ(places(), laidOut);
  EXPECT_TRUE(cell(key)->_innerObj->activeSelf());
  EXPECT_EQ(cell(key)->_lvText->text(), "Lv.1");
  cell(key)->OnClickCell();
  RunFrames(1);
  ASSERT_EQ(Shown<AbilityPopupView>().size(), 1u);
  EXPECT_EQ(Shown<AbilityPopupView>()[0]->_valueText->text(), key == "Ability0001" ? "+1%" : "+5");
  EXPECT_TRUE(Popups().ClosePopup());
  RunFrames(2);
  EXPECT_EQ(Tab().HideCount(), 0);  // the list is the ability tab's page
  // A second draw finishes level 0's list: the next level's price, and 50 coins are short of it.
  list._drawBtn->Click();
  ASSERT_TRUE(RunUntil(
      [] {
        return !Shown<AbilityProductionPopupView>().empty() &&
               !Shown<AbilityProductionPopupView>()[0]->ViewModel()->IsLock();
      },
      60));
  EXPECT_TRUE(Popups().ClosePopup());
  RunFrames(2);
  EXPECT_EQ(Profile().AbilityLv(), 1);
  EXPECT_EQ(list._drawText->text(), "<size=150%>Draw ability</size>\n<color=#FF0000><sprite=0>100</color>");
  EXPECT_FALSE(list._redDotObj->activeSelf());
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(ProgressPopupsTest, ARevealThatSendsNoEndEventUnlocksAfterItsLimitWithAWarning) {
  auto model = std::make_shared<AbilityProductionPopupModel>();
  ASSERT_NE(model->Create({std::string("Ability0003")}), nullptr);
  auto* reveal = Popups().AddPopup<AbilityProductionPopupView>(
      std::make_shared<AbilityProductionPopupViewModel>(std::move(model)));
  ASSERT_NE(reveal, nullptr);
  // A reveal that never plays to its end.
  reveal->_animator->SetSpeed(0.0f);
  RunFrames(60 * 4);
  EXPECT_TRUE(reveal->ViewModel()->IsLock());
  EXPECT_FALSE(Popups().ClosePopup());
  ASSERT_TRUE(RunUntil([reveal] { return !reveal->ViewModel()->IsLock(); }, 60 * 2));
  EXPECT_FALSE(Warnings().empty());
  EXPECT_TRUE(Popups().ClosePopup());
}

}  // namespace
