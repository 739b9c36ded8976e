// Item granting: each item type goes to its user data, the granted list, draw boxes, the popups that a
// grant opens or queues, and the one save at its end.
#include "app/ItemProcessor.h"
#include "app/WVUtil.h"
#include "popups/BaseItemListPopup.h"
#include "popups/DrawItemListPopup.h"
#include "popups/UnlockItemPopup.h"
#include "tests/userdata/ProgressFixture.h"

namespace {

using progresstest::ProgressTest;
using Tamborel::Table::ItemData;

class ItemProcessorTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    Start();
  }
  // Closes the popup shown on top once it lets itself be closed.
  template <class View>
  void CloseWhenReady() {
    for (int frame = 0; frame < 600 && !Shown<View>().empty(); ++frame) {
      Shown<View>().back()->ViewModel()->Close(true);
      RunFrames(1);
    }
    ASSERT_TRUE(Shown<View>().empty());
  }
  static std::vector<std::string> Names(const std::vector<ItemData>& items) {
    std::vector<std::string> names;
    for (const ItemData& item : items) {
      names.push_back(item.TableItemData->Key() + "x" + std::to_string(item.Cnt) + "/" +
                      std::to_string(item.Convert));
    }
    return names;
  }
  using Names_t = std::vector<std::string>;
};

TEST_F(ItemProcessorTest, EachTypeGoesWhereItBelongs) {
  ItemProcessor processor(Container());
  const auto coins = processor.AddItemData("Coin", 500);
  ASSERT_TRUE(coins.has_value());
  EXPECT_EQ(coins->Cnt, 500);
  EXPECT_EQ(Balance(ResourceType::Coin), 500);
  EXPECT_TRUE(processor.AddItemData("Item_Weapon1", 2).has_value());
  EXPECT_TRUE(processor.AddItemData("Item_Box", 1).has_value());
  EXPECT_EQ(Items().GetItemCount("Item_Weapon1"), 2);
  EXPECT_EQ(Items().GetItemCount("Item_Box"), 1);
  EXPECT_EQ(Names(processor.GetAllItemDataList()),
            (Names_t{"Coinx500/0", "Item_Weapon1x2/0", "Item_Boxx1/0"}));

  // What is not granted here gives no entry, changes nothing and names the row.
  for (const char* key : {"Item_Skill", "Item_Capsule", "Item_Plain", "None", "NoSuchItem", "Nothing"}) {
    SCOPED_TRACE(key);
    ClearLog();
    EXPECT_FALSE(processor.AddItemData(key, 1).has_value());
    EXPECT_TRUE(Logged(engine::LogType::Warning, key));
  }
  EXPECT_EQ(processor.GetAllItemDataList().size(), 3u);
}

TEST_F(ItemProcessorTest, UnitsAreOwnedOnceAndTheirDuplicatesConverted) {
  ItemProcessor processor(Container());
  // Unit7 is Normal: the two duplicates give 10 draw points each.
  const auto normal = processor.AddItemData("Item_Unit7", 3);
  ASSERT_TRUE(normal.has_value());
  EXPECT_EQ(normal->Cnt, 3);
  EXPECT_EQ(normal->Convert, 20);
  EXPECT_EQ(Balance(ResourceType::DrawConvert), 20);
  // Unit6 is Legend: its duplicates are kept as copies.
  const auto legend = processor.AddItemData("Item_Unit6", 3);
  EXPECT_EQ(legend->Convert, 0);
  EXPECT_EQ(Items().GetShooterData("Unit6")->Count(), 2);
  // One unlock popup per new unit, queued for later.
  EXPECT_TRUE(Shown<UnlockItemPopupView>().empty());
  EXPECT_EQ(PlayWaitList(), (Names_t{"UnlockItemPopupView", "UnlockItemPopupView"}));
}

TEST_F(ItemProcessorTest, ADrawBoxGrantsWhatItRolls) {
  ItemProcessor processor(Container());
  EXPECT_FALSE(processor.AddItemData("Item_DrawBox", 2).has_value());
  EXPECT_EQ(Names(processor.GetAllItemDataList()), (Names_t{"Item_Unit7x1/0", "Item_Unit7x1/10"}));
  EXPECT_EQ(Items().GetShooterData("Unit7")->Count(), 0);

  // The box's draw-result popup was queued before the unit it rolled, and shows what was rolled.
  PopupManager::Instance()->TryWaitPopup().Forget();
  RunFrames(2);
  ASSERT_EQ(Shown<DrawItemListPopupView>().size(), 1u);
  const auto* draw =
      dynamic_cast<DrawItemListPopupViewModel*>(Shown<DrawItemListPopupView>()[0]->ViewModel());
  ASSERT_NE(draw, nullptr);
  EXPECT_EQ(Names(draw->Items()), (Names_t{"Item_Unit7x1/0", "Item_Unit7x1/10"}));
  EXPECT_EQ(draw->Model().Grade, GradeType::Unique);
  CloseWhenReady<DrawItemListPopupView>();
  RunFrames(2);
  EXPECT_EQ(Shown<UnlockItemPopupView>().size(), 1u);
}

TEST_F(ItemProcessorTest, TheListIsShownUnmergedAndEverythingSavedOnce) {
  ItemProcessor processor(Container());
  processor.AddItemData("Gem", 5);
  processor.AddItemData("Coin", 7);
  processor.AddItemData("Gem", 3);
  processor.AddItemData("Item_Unit4", 1);
  processor.AddItemData("Item_Unit5", 1);
  EXPECT_EQ(Names(processor.GetMergeItemDataList()),
            (Names_t{"Item_Unit5x1/0", "Gemx8/0", "Item_Unit4x1/0", "Coinx7/0"}));
  EXPECT_EQ(Names(WVUtil::GetMergeItemDataList({})), Names_t{});

  killer_.saves = 0;
  processor.PopupEnd(false);
  EXPECT_TRUE(processor.GetAllItemDataList().empty());
  EXPECT_TRUE(processor.IsCompleted());
  // One save of the six files for the whole grant, new units included.
  EXPECT_EQ(killer_.saves, 6);
  // The list is open at once with every entry as granted; the unlock popups follow when it closes.
  ASSERT_EQ(Shown<BaseItemListPopupView>().size(), 1u);
  const auto* list =
      dynamic_cast<BaseItemListPopupViewModel*>(Shown<BaseItemListPopupView>()[0]->ViewModel());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Items().size(), 5u);
  EXPECT_TRUE(Shown<UnlockItemPopupView>().empty());
  CloseWhenReady<BaseItemListPopupView>();
  RunFrames(2);
  EXPECT_EQ(Shown<UnlockItemPopupView>().size(), 1u);
  Restart();
  EXPECT_EQ(Balance(ResourceType::Gem), 8);
  EXPECT_NE(Items().GetShooterData("Unit5"), nullptr);
}

TEST_F(ItemProcessorTest, WaitPopupQueuesTheListForLater) {
  ItemProcessor processor(Container());
  processor.AddItemData("Gem", 5);
  processor.WaitPopup(true);
  EXPECT_TRUE(processor.GetAllItemDataList().empty());
  EXPECT_TRUE(Shown<DrawItemListPopupView>().empty());
  EXPECT_EQ(PlayWaitList(), Names_t{"DrawItemListPopupView"});
}

TEST_F(ItemProcessorTest, AContainProcessorLeavesShowingAndSavingToItsCaller) {
  killer_.saves = 0;
  {
    ContainItemProcessor processor(Container());
    processor.AddItemData("Coin", 5);
    processor.AddItemData("Coin", 6);
    EXPECT_EQ(processor.AllItemDataList().size(), 2u);
    EXPECT_EQ(processor.MergeItemDataList().front().Cnt, 11);
    processor.OnComplete();
    processor.Dispose();
    EXPECT_TRUE(processor.AllItemDataList().empty());
  }
  EXPECT_EQ(killer_.saves, 0);
  EXPECT_EQ(Balance(ResourceType::Coin), 11);
}

}  // namespace
