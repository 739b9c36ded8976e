// The inventory and the small reward popups in the running lobby, with the shipped rows: what each
// shows, when it can be closed, and the lobby's tab bar hidden while a covering popup is open.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ItemDrawResult.h"
#include "app/ItemProcessor.h"
#include "app/LocalizeManager.h"
#include "app/MainLifetimeScope.h"
#include "app/ResourceManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "popups/BaseItemListPopup.h"
#include "popups/CoinRewardPopup.h"
#include "popups/InventoryPopup.h"
#include "popups/ItemRewardPopup.h"
#include "popups/LevelUpPopup.h"
#include "popups/PopupManager.h"
#include "popups/TextItemListPopup.h"
#include "popups/UnlockItemPopup.h"
#include "tests/game/SceneFixture.h"
#include "ui/cells/BaseItemCell.h"
#include "ui/screens/TabUI.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataItem.h"
#include "userdata/UserDataManager.h"

namespace {

using Tamborel::Table::ItemData;

// Every test starts in the running lobby and drives popups the way the game does: a model takes
// its arguments in Create, a view model wraps it, and AddPopup builds the view. What the player
// would see is then read back from the views under the popup canvas, and the tab bar's hide
// counter tells whether a popup covers the lobby. The helpers dereference the game's singletons
// directly, so they can be used only once the game has booted. Frames have to be run between
// steps, because locks, closing and the hide counter settle over frames rather than within a call.
class LobbyPopupsTest : public wvtest::SceneFixture {
 protected:
  // The saves are written before the boot so that the game starts as that player. A failed ASSERT
  // in SetUp keeps the test's body from running, so the tests can take scene 2 for granted.
  void SetUp() override {
    SceneFixture::SetUp();
    // A player past the lobby's guides, so that no guide step covers the lobby's buttons.
    WritePlayerSaves(13, Progress::MidGame);
    Boot();
    ASSERT_TRUE(RunUntilScene(2));
    RunFrames(3);
  }
  static PopupManager& Popups() { return *PopupManager::Instance(); }
  static UserDataDefault& Profile() {
    return *UserDataManager::Instance()->GetUserData<UserDataDefault>(UserDataType::Default);
  }
  static UserDataItem& Items() {
    return *UserDataManager::Instance()->GetUserData<UserDataItem>(UserDataType::Item);
  }
  // Searches the canvas anew on each call, so the result describes this moment only. Ask again
  // after running frames instead of keeping the pointers, since a closed popup's view is gone.
  template <class View>
  static std::vector<View*> Shown() {
    return Popups().Canvas()->gameObject().GetComponentsInChildren<View>();
  }
  TabUI& Tab() { return *Find("TabBar")->GetComponent<TabUI>(); }

  // The inventory as the lobby's button opens it: the entries its cells show, "" for an empty place.
  std::vector<std::string> OpenInventory() {
    Click("InventoryButton");
    RunFrames(1);
    std::vector<std::string> shown;
    const auto inventories = Shown<InventoryPopupView>();
    // Anything but exactly one open inventory gives an empty list. It can't equal the twenty
    // places the tests expect, so a press that opened nothing, or opened two, fails the
    // comparison.
    if (inventories.size() != 1) return shown;
    for (const BaseItemCellView* cell :
         inventories[0]->gameObject().GetComponentsInChildren<BaseItemCellView>()) {
      const auto* viewModel = dynamic_cast<const BaseItemCellViewModel*>(cell->ViewModel());
      // A cell without a view model is treated like one with an empty entry: both have a null row
      // and are listed as "".
      const ItemData entry = viewModel ? viewModel->ItemData().Value() : ItemData();
      shown.push_back(entry.TableItemData ? entry.TableItemData->Key() + " " + std::to_string(entry.Cnt)
                                          : "");
    }
    return shown;
  }
};

TEST_F(LobbyPopupsTest, TheInventoryListsBalancesAndItemsPaddedToTwentyPlaces) {
  // Spends the whole draw cost balance, the one thing this player would otherwise have to show, so
  // that the first opening has only empty places.
  ASSERT_TRUE(
      Profile().UseResource(ResourceType::DrawCost, Profile().GetResource(ResourceType::DrawCost)->Value()));
  EXPECT_EQ(OpenInventory(), std::vector<std::string>(20, ""));  // a player without any
  EXPECT_EQ(Tab().HideCount(), 1);
  ASSERT_TRUE(Popups().ClosePopup());  // at once
  // The hide counter goes back when the close is carried out in the next frame, not inside
  // ClosePopup.
  RunFrames(1);
  EXPECT_EQ(Tab().HideCount(), 0);

  // The order of adding differs on purpose from the expected order below: the inventory sorts out
  // its own order, with the balances before the items. The draw cost starts from zero here, so
  // 3450 is its full count.
  Profile().AddResource(ResourceType::DrawConvert, 7);
  Profile().AddResource(ResourceType::PromoteCost, 12);
  Items().AddItem("Item_Key0001", 25);
  Items().AddItem("Item_Unit0001", 1);  // a unit, not an item of the Item kind
  Items().AddItem("NoSuchItem", 3);     // no row
  Profile().AddResource(ResourceType::DrawCost, 3450);
  std::vector<std::string> expected = {"Promote000 12", "Draw000 3450", "DrawConvert000 7",
                                       "Item_Key0001 25"};
  // Four entries are listed, so this appends sixteen empty strings for the unused places.
  expected.resize(20);
  EXPECT_EQ(OpenInventory(), expected);
}

TEST_F(LobbyPopupsTest, TheSmallRewardPopupsShowTheirValueAndUnlockOnGameTime) {
  auto coin = std::make_shared<CoinRewardPopupModel>();
  ASSERT_NE(coin->Create({1234567}), nullptr);
  const auto coinPopup = std::make_shared<CoinRewardPopupViewModel>(coin);
  ASSERT_NE(Popups().AddPopup<CoinRewardPopupView>(coinPopup), nullptr);
  EXPECT_EQ(Shown<CoinRewardPopupView>()[0]->_coinText->text(), "1,234,567");
  EXPECT_FALSE(coinPopup->IsLock());
  coinPopup->Close(false);

  auto level = std::make_shared<LevelUpPopupModel>();
  ASSERT_NE(level->Create({4}), nullptr);
  const auto levelPopup = std::make_shared<LevelUpPopupViewModel>(level);
  ASSERT_NE(Popups().AddPopup<LevelUpPopupView>(levelPopup), nullptr);
  // The popup is created with 4 and shows 5, one more than its argument.
  EXPECT_EQ(Shown<LevelUpPopupView>()[0]->_levelText->text(), "5");
  engine::Time::SetTimeScale(0);  // game time stands still: it stays locked
  // These 120 frames are two seconds of real time, longer than the lock lasts, so a lock that ran
  // on real time would already have opened.
  RunFrames(120);
  EXPECT_TRUE(levelPopup->IsLock());
  engine::Time::SetTimeScale(1);
  // With the scale back at 1 the lock runs down: still shut after 50 frames, open after 70, which
  // brackets one second at 60 frames a second.
  RunFrames(50);
  EXPECT_TRUE(levelPopup->IsLock());
  RunFrames(20);
  EXPECT_FALSE(levelPopup->IsLock());
  levelPopup->Close(false);

  auto reward = std::make_shared<ItemRewardPopupModel>();
  ASSERT_NE(reward->Create({ItemData("Gem", 30, 0)}), nullptr);
  const auto rewardPopup = std::make_shared<ItemRewardPopupViewModel>(reward);
  ItemRewardPopupView* view = Popups().AddPopup<ItemRewardPopupView>(rewardPopup);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->_descText->text(), "Precious gems for draws and special offers.");
  EXPECT_EQ(view->_rewardItemCellView->_nameText->text(), "Gem");
  EXPECT_EQ(view->_rewardItemCellView->_cntText->text(), "30");
  EXPECT_TRUE(rewardPopup->IsLock());
  // This lock is much shorter than the level popup's: shut on opening, open within 8 frames.
  RunFrames(8);
  EXPECT_FALSE(rewardPopup->IsLock());
  rewardPopup->Close(false);
  RunFrames(1);
  EXPECT_TRUE(Shown<BasePopupView>().empty());
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(LobbyPopupsTest, AnItemListWithATitleHidesTheTabBarAndAcceptsAClose4FramesAfterItsLastCell) {
  // The title is optional: an std::any holding nullptr leaves the title text empty, while a string
  // is taken as a localization key and shown translated.
  for (const std::any& title : {std::any(nullptr), std::any(std::string("Popup_ItemReward"))}) {
    auto model = std::make_shared<TextItemListPopupModel>();
    ASSERT_NE(model->Create({ItemDrawResult(
                                 {ItemData("Gem", 5, 0), ItemData("Coin", 100, 0), ItemData("Energy", 2, 0)}),
                             title}),
              nullptr);
    const auto popup = std::make_shared<TextItemListPopupViewModel>(model);
    TextItemListPopupView* view = Popups().AddPopup<TextItemListPopupView>(popup);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->_titleText->text(), title.type() == typeid(std::nullptr_t) ? "" : "Item received");
    EXPECT_EQ(Tab().HideCount(), 1);
    // Counts the cells afresh on each call, because the list adds them one at a time: the first on
    // opening, the second by frame 4 and the third by frame 8.
    const auto cells = [view] {
      return view->gameObject().GetComponentsInChildren<BaseItemCellView>().size();
    };
    EXPECT_EQ(cells(), 1u);
    RunFrames(4);
    EXPECT_EQ(cells(), 2u);
    RunFrames(4);
    EXPECT_EQ(cells(), 3u);
    // Frame 11, three after the last cell: the close is refused and leaves the popup open. The
    // same call at frame 12 is accepted, so the pair pins the wait to exactly four frames.
    RunFrames(3);
    popup->Close(false);
    EXPECT_FALSE(popup->IsClose());
    RunFrames(1);
    popup->Close(false);
    EXPECT_TRUE(popup->IsClose());
    RunFrames(1);
    EXPECT_EQ(Tab().HideCount(), 0);
  }
}

// Three units new to the player, granted at once: the received list first, then one new-unit popup
// after another (the close button closes with false, so the wait list goes on), each refusing to close for
// its first second and hiding the tab bar while it is open.
TEST_F(LobbyPopupsTest, EveryNewUnitGetsItsOwnPopupInTurnLockedForASecond) {
  const char* units[] = {"Item_Unit0004", "Item_Unit0005", "Item_Unit0006"};
  DrawOffscreen();
  // Skipping five characters drops the "Item_" prefix: "Item_Unit0004" becomes "Unit0004", the key
  // under which an owned unit is looked up. A unit already owned would not be new and would get no
  // popup.
  for (const char* unit : units) ASSERT_EQ(Items().GetShooterData(unit + 5), nullptr) << unit;
  {
    // The processor lives only in this block, so the popups that follow have to manage without it.
    // The three grants are gathered until PopupEnd, which opens one list for all of them.
    ItemProcessor processor(*Find("MainLifetimeScope")->GetComponent<MainLifetimeScope>()->Resolver());
    for (const char* unit : units) ASSERT_TRUE(processor.AddItemData(unit, 1).has_value());
    processor.PopupEnd(false);
  }
  ASSERT_EQ(Shown<BaseItemListPopupView>().size(), 1u);
  EXPECT_TRUE(Shown<UnlockItemPopupView>().empty());
  // Closes the received list on every poll, not once, so that a close refused while the list is
  // still locked is simply tried again. The first new-unit popup ends the wait.
  ASSERT_TRUE(RunUntil([] {
    if (!Shown<BaseItemListPopupView>().empty()) Shown<BaseItemListPopupView>()[0]->ViewModel()->Close(false);
    return !Shown<UnlockItemPopupView>().empty();
  }));

  // The popups must come in the order of the grants, one at a time. Each round ends with the next
  // unit's popup already open, which the size check at the top relies on.
  for (const char* unit : units) {
    SCOPED_TRACE(unit);
    ASSERT_EQ(Shown<UnlockItemPopupView>().size(), 1u);
    UnlockItemPopupView* view = Shown<UnlockItemPopupView>()[0];
    const auto* row = dynamic_cast<UnlockItemPopupViewModel*>(view->ViewModel())->ItemData().TableItemData;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Key(), unit);
    EXPECT_EQ(view->_titleText->text(), "New Unit unlocked!");
    EXPECT_EQ(view->_itemNameText->text(), LocalizeManagerExtension::Localize(row->name()));
    EXPECT_EQ(view->_itemDescText->text(), LocalizeManagerExtension::Localize(row->desc()));
    const engine::Color grade = ResourceManager::GetTextColor(row->grade());
    EXPECT_EQ(view->_itemNameText->color(), grade);
    EXPECT_EQ(view->_backImg->color(), grade);
    const auto* card = dynamic_cast<const BaseItemCellViewModel*>(view->_itemCellView->ViewModel());
    ASSERT_NE(card, nullptr);
    // Compares row addresses: the card has to point at the very table row the popup shows, not at
    // one with equal contents.
    EXPECT_EQ(card->ItemData().Value().TableItemData, row);
    EXPECT_EQ(Tab().HideCount(), 1);
    // A comparison of pointers, which works because the loop copies them out of the same array.
    // Only the first unit's frame is compared with the stored picture.
    if (unit == units[0]) EXPECT_TRUE(FrameMatches("popup_new_unit"));

    // A tap during the first second does nothing; after it the popup closes with false.
    RunFrames(50);
    view->CloseButton()->Click();
    RunFrames(1);
    ASSERT_EQ(Shown<UnlockItemPopupView>().size(), 1u);
    // The first tap came after 50 frames, inside the locked second. These 15 bring the total to
    // 66, past the 60 that make up a second.
    RunFrames(15);
    view->CloseButton()->Click();
    RunFrames(1);
    // This has to be checked before another frame runs: the next popup opens in that frame and
    // hides the bar again.
    EXPECT_EQ(Tab().HideCount(), 0);
    RunFrames(1);
  }
  EXPECT_TRUE(Shown<UnlockItemPopupView>().empty());
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
