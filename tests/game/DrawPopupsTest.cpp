// The Recruit tab in the running lobby, with the shipped rows: its draw buttons and what they are paid
// with, the guaranteed draw, the reward meter, the draw result and the rates.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/LocalizeManager.h"
#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "popups/AbilityPopup.h"
#include "popups/DrawItemListPopup.h"
#include "popups/DrawRatePopup.h"
#include "popups/FocusPopup.h"
#include "popups/ItemDrawPopup.h"
#include "popups/PopupManager.h"
#include "popups/ShopPopup.h"
#include "popups/TalkPopup.h"
#include "popups/UnitListPopup.h"
#include "popups/UnlockItemPopup.h"
#include "tables/TableDrawItemData.h"
#include "tests/game/SceneFixture.h"
#include "ui/cells/DrawItemCell.h"
#include "ui/cells/DrawRateCell.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataItem.h"
#include "userdata/UserDataManager.h"
#include "userdata/UserDataShop.h"

namespace {

class DrawPopupsTest : public wvtest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    WritePlayerSaves(13, Progress::MidGame);
    Boot();
    ASSERT_TRUE(RunUntilScene(2));
    RunFrames(2);
  }
  static PopupManager& Popups() { return *PopupManager::Instance(); }
  static UserDataDefault& Profile() {
    return *UserDataManager::Instance()->GetUserData<UserDataDefault>(UserDataType::Default);
  }
  static UserDataShop& Shop() {
    return *UserDataManager::Instance()->GetUserData<UserDataShop>(UserDataType::Shop);
  }
  static UserDataItem& Items() {
    return *UserDataManager::Instance()->GetUserData<UserDataItem>(UserDataType::Item);
  }
  static int Balance(ResourceType type) { return Profile().GetResource(type)->Value(); }
  static void SetBalance(ResourceType type, int amount) {
    Profile().ClearResource(type);
    Profile().AddResource(type, amount);
  }
  template <class View>
  static std::vector<View*> Shown() {
    return Popups().Canvas()->gameObject().GetComponentsInChildren<View>();
  }
  // The Recruit tab pressed; its popup.
  ItemDrawPopupView* OpenRecruit() {
    Click("Tab0");
    RunFrames(2);
    const auto shown = Shown<ItemDrawPopupView>();
    return shown.size() == 1 ? shown.front() : nullptr;
  }
  // The keys the visible buttons draw, in display order.
  static std::vector<std::string> ButtonKeys(const ItemDrawPopupView& popup) {
    std::vector<std::string> keys;
    for (const auto& ref : popup._drawButtons) {
      const DrawButton* button = ref.get();
      if (button != nullptr && button->gameObject().activeSelf() && button->DrawItemData() != nullptr)
        keys.push_back(button->DrawItemData()->Key());
    }
    return keys;
  }
  // Presses the button drawing `key` and lets the result deal its cards.
  void Press(ItemDrawPopupView& popup, const std::string& key) {
    for (const auto& ref : popup._drawButtons) {
      DrawButton* button = ref.get();
      if (button != nullptr && button->DrawItemData() != nullptr && button->DrawItemData()->Key() == key) {
        button->Btn->Click();
        RunFrames(2);
        return;
      }
    }
    ADD_FAILURE() << "no button draws " << key;
  }
  // Closes the draw result once it lets itself be closed, with the popups it had queued.
  void CloseResults() {
    for (int frame = 0; frame < 900 && (!Shown<DrawItemListPopupView>().empty()); ++frame) {
      Shown<DrawItemListPopupView>().back()->ViewModel()->Close(true);
      RunFrames(1);
    }
    ASSERT_TRUE(Shown<DrawItemListPopupView>().empty());
  }
  // Lifetime drawn items raised to `count` without drawing.
  static void CountDrawsUpTo(int count) {
    while (Shop().DrawCount() < count) Shop().Draw("Draw00001");
  }
  // The Item keys the shown draw result holds, in order.
  static std::vector<std::string> ResultKeys() {
    std::vector<std::string> keys;
    const auto shown = Shown<DrawItemListPopupView>();
    if (shown.empty()) return keys;
    const auto* result = dynamic_cast<const DrawItemListPopupViewModel*>(shown.back()->ViewModel());
    if (result == nullptr) return keys;
    for (const auto& item : result->Items())
      keys.push_back(item.TableItemData ? item.TableItemData->Key() : "");
    return keys;
  }
};

TEST_F(DrawPopupsTest, TheRecruitTabShowsItsButtonsAndFallsBackToGemsWhenShort) {
  struct Case {
    int drawCost;
    std::vector<std::string> keys;
    std::vector<std::string> costs;
  };
  const Case cases[] = {
      {10, {"Draw00000", "Draw00001", "Draw00002"}, {"Watch ad", "1", "10"}},
      {1, {"Draw00000", "Draw00001", "Draw00102"}, {"Watch ad", "1", "900"}},
      {0, {"Draw00000", "Draw00101", "Draw00102"}, {"Watch ad", "100", "900"}},
  };
  for (const Case& c : cases) {
    SetBalance(ResourceType::DrawCost, c.drawCost);
    ItemDrawPopupView* popup = OpenRecruit();
    ASSERT_NE(popup, nullptr) << c.drawCost;
    EXPECT_EQ(ButtonKeys(*popup), c.keys) << c.drawCost;
    for (size_t i = 0; i < c.costs.size(); ++i) {
      const std::string cost = popup->_drawButtons[i]->_costText->text();
      EXPECT_NE(cost.find(c.costs[i]), std::string::npos) << c.drawCost << ": " << cost;
    }
    EXPECT_EQ(popup->_drawButtons[2]->_countText->text(), "X10");
    EXPECT_EQ(popup->_drawRedDotObj->activeSelf(), c.drawCost >= 10);
    EXPECT_TRUE(popup->_adRedDotObj->activeSelf());
    EXPECT_FALSE(popup->_timeText->text().empty());
  }
  // The advert draws of the day used up: its button hides.
  for (int i = 0; i < 3; ++i) Shop().Draw("Draw00000");
  ItemDrawPopupView* popup = OpenRecruit();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(ButtonKeys(*popup), (std::vector<std::string>{"Draw00101", "Draw00102"}));
  EXPECT_FALSE(popup->_adRedDotObj->activeSelf());
}

// The tab pages leave the tab bar below them pressable: the recruit and shop pages have no close
// button, and every page shows the bar, whose press the player expects to work.
TEST_F(DrawPopupsTest, TheTabBarStaysPressableUnderEveryTabPage) {
  ASSERT_NE(OpenRecruit(), nullptr);
  Click("Tab4");
  RunFrames(2);
  EXPECT_TRUE(Shown<ItemDrawPopupView>().empty());
  ASSERT_EQ(Shown<ShopPopupView>().size(), 1u);
  EXPECT_NE(OpenRecruit(), nullptr);
  EXPECT_TRUE(Shown<ShopPopupView>().empty());
  Click("Tab1");
  RunFrames(2);
  ASSERT_EQ(Shown<UnitListPopupView>().size(), 1u);
  Click("Tab3");
  RunFrames(2);
  EXPECT_TRUE(Shown<UnitListPopupView>().empty());
  ASSERT_EQ(Shown<AbilityListPopupView>().size(), 1u);
  Click("Tab2");
  RunFrames(2);
  EXPECT_TRUE(Shown<AbilityListPopupView>().empty());
}

TEST_F(DrawPopupsTest, ADrawPaysCountsFillsTheMeterAndShowsEveryDrawnCard) {
  SetBalance(ResourceType::DrawCost, 12);
  ItemDrawPopupView* popup = OpenRecruit();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->_rewardText->text(), "0/100");
  const int before = Shop().DrawCount();
  Press(*popup, "Draw00002");
  EXPECT_EQ(Balance(ResourceType::DrawCost), 2);
  EXPECT_EQ(Shop().DrawCount(), before + 10);
  EXPECT_EQ(popup->_rewardText->text(), "10/100");
  ASSERT_EQ(Shown<DrawItemListPopupView>().size(), 1u);
  const auto* result =
      dynamic_cast<const DrawItemListPopupViewModel*>(Shown<DrawItemListPopupView>()[0]->ViewModel());
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->Items().size(), 10u);
  RunFrames(150);
  EXPECT_EQ(Shown<DrawItemCellView>().size(), 10u);
  CloseResults();
  // The buttons were rebuilt: the ten-draw can no longer be paid in draw points and offers gems.
  EXPECT_EQ(ButtonKeys(*popup), (std::vector<std::string>{"Draw00000", "Draw00001", "Draw00102"}));
}

TEST_F(DrawPopupsTest, TheGuaranteedDrawComesAtItsCountAndMovesOnToTheNextStep) {
  SetBalance(ResourceType::DrawCost, 100);
  ItemDrawPopupView* popup = OpenRecruit();
  ASSERT_NE(popup, nullptr);
  // The 50th item ever drawn comes from the first step's drop (the Unique unit).
  CountDrawsUpTo(49);
  ASSERT_EQ(Shop().DrawRuleLevel(), 0);
  Press(*popup, "Draw00001");
  EXPECT_EQ(Shop().DrawRuleLevel(), 1);
  EXPECT_EQ(ResultKeys(), std::vector<std::string>{"Item_Unit0005"});
  CloseResults();

  // A ten-draw that crosses the second step's last count takes its guaranteed item inside the
  // batch, and then has no further step to test against.
  CountDrawsUpTo(195);
  Press(*popup, "Draw00002");
  EXPECT_EQ(Shop().DrawRuleLevel(), 2);
  const std::vector<std::string> batch = ResultKeys();
  ASSERT_EQ(batch.size(), 10u);
  // The item of count 200 at the latest (the sixth of the batch) is the Legend unit.
  EXPECT_NE(std::find(batch.begin(), batch.begin() + 6, "Item_Unit0006"), batch.begin() + 6);
  CloseResults();
  Press(*popup, "Draw00002");
  EXPECT_EQ(Shop().DrawRuleLevel(), 2);
  CloseResults();
}

TEST_F(DrawPopupsTest, TheGuaranteedDrawMayComeEarlyOnlyInsideItsBand) {
  // One chance in two from the 40th item on: with the seed the first hit lands inside [40, 50].
  SetBalance(ResourceType::DrawCost, 100);
  ItemDrawPopupView* popup = OpenRecruit();
  ASSERT_NE(popup, nullptr);
  engine::Random::InitState(7);
  CountDrawsUpTo(30);
  int hitAt = 0;
  while (Shop().DrawRuleLevel() == 0 && Shop().DrawCount() < 60) {
    Press(*popup, "Draw00001");
    if (Shop().DrawRuleLevel() == 1) hitAt = Shop().DrawCount();
    CloseResults();
  }
  EXPECT_GE(hitAt, 40);
  EXPECT_LE(hitAt, 50);
}

TEST_F(DrawPopupsTest, TheMeterShowsItsCountAboveTheThresholdUntilClaimedAndClaimsOneThreshold) {
  CountDrawsUpTo(105);
  ItemDrawPopupView* popup = OpenRecruit();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->_rewardText->text(), "105/100");
  EXPECT_TRUE(popup->_rewardRedDotObj->activeSelf());
  popup->OnClickReward();
  RunFrames(2);
  EXPECT_EQ(popup->_rewardText->text(), "5/100");
  EXPECT_FALSE(popup->_rewardRedDotObj->activeSelf());
  EXPECT_EQ(Shown<DrawItemListPopupView>().size(), 1u);
}

TEST_F(DrawPopupsTest, TheRatesListEachEntryOfTheFirstButtonsDropWithItsShare) {
  ItemDrawPopupView* popup = OpenRecruit();
  ASSERT_NE(popup, nullptr);
  popup->OnClickPreview();
  RunFrames(3);
  ASSERT_EQ(Shown<DrawRatePopupView>().size(), 1u);
  // Draw_Unit weighs its grade pools 600, 300, 60 and 10 of 970; each row shows the units of its pool.
  std::vector<std::string> rows;
  for (const DrawRateCellView* cell : Shown<DrawRateCellView>()) {
    std::string row = cell->_rateText->text();
    for (const BaseItemCellView* item : cell->gameObject().GetComponentsInChildren<BaseItemCellView>()) {
      const auto* viewModel = dynamic_cast<const BaseItemCellViewModel*>(item->ViewModel());
      ASSERT_NE(viewModel, nullptr);
      row += " " + viewModel->ItemData().Value().TableItemData->Key();
      EXPECT_TRUE(item->_itemImg->gameObject().activeInHierarchy());
    }
    rows.push_back(row);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"61.86 % Item_Unit0001 Item_Unit0002",
                                            "30.93 % Item_Unit0003 Item_Unit0004", "6.19 % Item_Unit0005",
                                            "1.03 % Item_Unit0006"}));
  // No row reaches down over the close button, which a press still reaches.
  const auto span = [](const engine::Component& part) {
    const auto corners = part.GetComponent<engine::RectTransform>()->GetWorldCorners();
    return std::pair{std::min(corners[0].y, corners[1].y), std::max(corners[0].y, corners[1].y)};
  };
  const auto close = span(*Shown<DrawRatePopupView>()[0]->CloseButton());
  for (const DrawRateCellView* cell : Shown<DrawRateCellView>()) {
    const auto row = span(*cell);
    EXPECT_TRUE(row.second < close.first || close.second < row.first) << cell->_rateText->text();
  }
  ClickObject(Shown<DrawRatePopupView>()[0]->CloseButton()->gameObject());
  EXPECT_TRUE(RunUntil([] { return Shown<DrawRatePopupView>().empty(); }, 60));
}

// The recruiting guide of a new player: the talk, the focus on the single draw, the result and the new
// unit, the second talk, then the focus on the battle tab.
class DrawGuideTest : public DrawPopupsTest {
 protected:
  void SetUp() override {
    wvtest::SceneFixture::SetUp();
    WritePlayerSaves(13, Progress::RecruitOpen);
    Boot();
    ASSERT_TRUE(RunUntilScene(2));
  }
  // The guide's own popups show on the popover canvas.
  template <class View>
  static std::vector<View*> Guide() {
    return PopupManager::Instance()->PopoverCanvas()->gameObject().GetComponentsInChildren<View>();
  }
  // Waits for the talk of `key` and closes it.
  bool CloseTalk(const std::string& key) {
    TalkPopupView* talk = nullptr;
    if (!RunUntil([&] {
          const auto shown = Guide<TalkPopupView>();
          talk = shown.empty() ? nullptr : shown.front();
          return talk != nullptr;
        }))
      return false;
    const std::string line = dynamic_cast<TalkPopupViewModel*>(talk->ViewModel())->TalkLocalize();
    EXPECT_EQ(line, LocalizeManagerExtension::Localize(key));
    talk->ViewModel()->SetLock(false);
    talk->ViewModel()->Close(true);
    RunFrames(2);
    return true;
  }
  bool WaitForFocus() {
    return RunUntil([] { return !Guide<FocusPopupView>().empty(); });
  }
};

TEST_F(DrawGuideTest, TheGuideLeadsThroughOneDrawToTheBattleTab) {
  ASSERT_TRUE(CloseTalk("TutorialOutgame000"));
  ASSERT_TRUE(WaitForFocus());
  SetBalance(ResourceType::DrawCost, 1);
  ASSERT_TRUE(RunUntil([this] {
    Click("Tab0");
    return !Shown<ItemDrawPopupView>().empty();
  }));
  ASSERT_TRUE(CloseTalk("TutorialOutgame001"));
  ASSERT_TRUE(WaitForFocus());
  ItemDrawPopupView* popup = Shown<ItemDrawPopupView>().front();
  const int before = Shop().DrawCount();
  ASSERT_TRUE(RunUntil([&] {
    Click("DrawButton1");
    return Shop().DrawCount() > before;
  }));
  // Paid in draw points; with none left the button now offers the gem draw.
  EXPECT_EQ(Balance(ResourceType::DrawCost), 0);
  EXPECT_EQ(popup->_drawButtons[1]->DrawItemData()->Key(), "Draw00101");
  CloseResults();
  for (int frame = 0; frame < 300 && !Shown<UnlockItemPopupView>().empty(); ++frame) {
    Shown<UnlockItemPopupView>().front()->ViewModel()->Close(true);
    RunFrames(1);
  }
  ASSERT_TRUE(CloseTalk("TutorialOutgame002"));
  ASSERT_TRUE(WaitForFocus());
  const auto* focus = dynamic_cast<const FocusPopupViewModel*>(Guide<FocusPopupView>().front()->ViewModel());
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus->Target(), Find("Tab2")->GetComponent<engine::Button>());
  EXPECT_FLOAT_EQ(focus->Delay(), 0.5f);
}

}  // namespace
