// The inventory and the shooter roster: new units, duplicates and their conversion, squad slots and
// the squad list the battle reads, level-ups and upgrades, containers.
#include <filesystem>

#include "popups/PopoverManager.h"
#include "tables/TableItemData.h"
#include "tests/userdata/ProgressFixture.h"
#include "ui/widgets/ToastUI.h"

namespace {

using progresstest::ProgressTest;
using Keys = std::vector<std::string>;

class RosterTest : public ProgressTest {
 protected:
  // The unit keys of the squad list, in its order.
  Keys SquadList() {
    Keys keys;
    for (const auto* row : Items().ShooterDatas()) keys.push_back(row->itemKey());
    return keys;
  }
  int Slot(const std::string& key) { return Items().GetShooterData(key)->Slot(); }
  std::vector<std::string> Toasts() {
    std::vector<std::string> texts;
    for (const ToastUI* toast :
         PopoverManager::Instance()->PopoverCanvas()->gameObject().GetComponentsInChildren<ToastUI>())
      texts.push_back(toast->_toastText->text());
    return texts;
  }
};

TEST_F(RosterTest, NewPlayerOwnsTheDefaultUnitsInTheFirstSlotsAndWritesTheInventory) {
  Start();
  EXPECT_EQ(Items().GetPickShooterKeys(), (Keys{"Unit1", "Unit2", "Unit3"}));
  EXPECT_EQ(SquadList(), (Keys{"Unit1", "Unit2", "Unit3"}));
  EXPECT_EQ(Items().GetRemainSlot(), 4);
  EXPECT_TRUE(
      std::filesystem::exists(std::filesystem::path(engine::Storage::PersistentDataPath()) / "wv_itm"));
  EXPECT_EQ(FileJson(UserDataType::Item),
            R"({"IT":{},"SD":{"Unit1":{"S":1},"Unit2":{"S":2},"Unit3":{"S":3}}})");

  // The squad survives a restart, and the list is rebuilt in slot order.
  Items().SetShooterSlot("Unit1", 0);
  Items().SaveData();
  Restart();
  EXPECT_EQ(Slot("Unit1"), 0);
  EXPECT_EQ(SquadList(), (Keys{"Unit2", "Unit3"}));
}

TEST_F(RosterTest, NewUnitsFillFreeSlotsThenTheBench) {
  Start();
  EXPECT_EQ(Items().AddShooter("Unit4"), -1);
  EXPECT_EQ(Items().AddShooter("Unit5"), -1);
  EXPECT_EQ(Items().GetRemainSlot(), 0);
  EXPECT_EQ(Items().AddShooter("Unit6"), -1);
  EXPECT_EQ(Slot("Unit6"), 0);
  EXPECT_EQ(SquadList(), (Keys{"Unit1", "Unit2", "Unit3", "Unit4", "Unit5"}));
  EXPECT_EQ(Items().GetTableShooterKeys(), (Keys{"Unit7"}));
}

TEST_F(RosterTest, DuplicatesConvertByGradeOrRaiseCopies) {
  Start();
  struct Case {
    const char* unit;
    int answer;
    int convertAfter;
    int copiesAfter;
  };
  // CONVERT_RATE is 10, 20, 50 for Normal, Rare, Unique; Legend and above keep the copy.
  const Case cases[] = {
      {"Unit1", 10, 10, 0}, {"Unit3", 20, 30, 0}, {"Unit5", 50, 80, 0}, {"Unit6", 0, 80, 1}};
  Items().AddShooter("Unit5");
  Items().AddShooter("Unit6");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    EXPECT_EQ(Items().AddShooter(c.unit), c.answer);
    EXPECT_EQ(Balance(ResourceType::DrawConvert), c.convertAfter);
    EXPECT_EQ(Items().GetShooterData(c.unit)->Count(), c.copiesAfter);
  }
}

TEST_F(RosterTest, SlotsAreHeldByOneUnitAndTheSquadListFollowsEveryChange) {
  Start();
  Items().AddShooter("Unit4");
  Items().AddShooter("Unit5");
  Items().AddShooter("Unit6");  // benched
  // A taken slot is refused: two units in slot 2 would make the squad list disagree with the slots.
  Items().SetShooterSlot("Unit6", 2);
  EXPECT_EQ(Slot("Unit6"), 0);
  EXPECT_EQ(Slot("Unit2"), 2);
  // A squad unit moved to a freed slot is listed once.
  Items().SetShooterSlot("Unit5", 0);
  Items().SetShooterSlot("Unit4", 5);
  EXPECT_EQ(SquadList(), (Keys{"Unit1", "Unit2", "Unit3", "Unit4"}));

  // A benched unit swapped in takes the squad unit's place in the list.
  Items().ChangeShooterSlot("Unit2", "Unit6");
  EXPECT_EQ(Slot("Unit2"), 0);
  EXPECT_EQ(Slot("Unit6"), 2);
  EXPECT_EQ(SquadList(), (Keys{"Unit1", "Unit6", "Unit3", "Unit4"}));
  // Two squad units swap slots; a benched first unit changes nothing.
  Items().ChangeShooterSlot("Unit1", "Unit3");
  EXPECT_EQ(Slot("Unit1"), 3);
  EXPECT_EQ(Slot("Unit3"), 1);
  Items().ChangeShooterSlot("Unit2", "Unit5");
  EXPECT_EQ(Slot("Unit2"), 0);
  EXPECT_EQ(Slot("Unit5"), 0);
  EXPECT_EQ(Items().GetPickShooterKeys(), (Keys{"Unit3", "Unit6", "Unit1", "Unit4"}));
  EXPECT_EQ(SquadList(), (Keys{"Unit1", "Unit6", "Unit3", "Unit4"}));
}

TEST_F(RosterTest, TheLastUnitCannotBeBenched) {
  WriteDefine("5,3600,600,7200,3,3", "Unit1");
  Start();
  Items().SetShooterSlot("Unit1", 0);
  EXPECT_EQ(Slot("Unit1"), 1);
  EXPECT_EQ(SquadList(), (Keys{"Unit1"}));
  EXPECT_EQ(Toasts(), (Keys{"The last unit cannot leave the squad."}));
}

TEST_F(RosterTest, BenchAndRosterAreOrderedByLevel) {
  Start();
  Profile().AddResource(ResourceType::Coin, 10'000);
  Profile().AddResource(ResourceType::PromoteCost, 10);
  for (const char* unit : {"Unit4", "Unit5", "Unit6", "Unit7"}) Items().AddShooter(unit);
  ASSERT_TRUE(Items().LevelUp("Unit7"));  // benched, level 1
  ASSERT_TRUE(Items().LevelUp("Unit2"));  // in the squad, level 1
  EXPECT_EQ(Items().GetBenchShooterKeys(), (Keys{"Unit7", "Unit6"}));
  Items().SetShooterSlot("Unit5", 0);
  EXPECT_EQ(Items().GetBenchShooterKeys(), (Keys{"Unit7", "Unit5", "Unit6"}));
  EXPECT_EQ(Items().GetAllShooterKeys(),
            (Keys{"Unit7", "Unit5", "Unit6", "Unit2", "Unit1", "Unit3", "Unit4"}));
}

TEST_F(RosterTest, LevelUpPaysItsCostsAndAFreeCostNeedsNoEntry) {
  Start();
  // Level 0 costs 100 coins and no promotion points: the player never had a PromoteCost entry.
  EXPECT_FALSE(Items().IsAvailableLevelUp("Unit1"));
  Profile().AddResource(ResourceType::Coin, 350);
  EXPECT_TRUE(Items().IsAvailableLevelUp("Unit1"));
  EXPECT_TRUE(Items().LevelUp("Unit1"));
  EXPECT_EQ(Items().GetShooterData("Unit1")->Level(), 1);
  EXPECT_EQ(Balance(ResourceType::Coin), 250);

  // Level 1 costs 200 coins and 2 promotion points, which the player lacks: nothing changes.
  EXPECT_FALSE(Items().IsAvailableLevelUp("Unit1"));
  EXPECT_FALSE(Items().LevelUp("Unit1"));
  EXPECT_EQ(Toasts(), (Keys{"Not enough resources."}));
  EXPECT_EQ(Balance(ResourceType::Coin), 250);
  EXPECT_EQ(Items().GetShooterData("Unit1")->Level(), 1);
  Profile().AddResource(ResourceType::PromoteCost, 2);
  EXPECT_TRUE(Items().LevelUp("Unit1"));
  EXPECT_EQ(Balance(ResourceType::Coin), 50);
  EXPECT_EQ(Balance(ResourceType::PromoteCost), 0);
  // The last level (cost 0) is refused without a message; both files were saved.
  EXPECT_FALSE(Items().LevelUp("Unit1"));
  Restart();
  EXPECT_EQ(Items().GetShooterData("Unit1")->Level(), 2);
  EXPECT_EQ(Balance(ResourceType::Coin), 50);
}

TEST_F(RosterTest, UpgradesSpendCopies) {
  Start();
  EXPECT_FALSE(Items().UpgradeLevel("Unit6"));  // not owned
  Items().AddShooter("Unit6");
  Items().AddShooter("Unit6");
  EXPECT_FALSE(Items().IsAvailableUpgrade("Unit6"));
  EXPECT_FALSE(Items().UpgradeLevel("Unit6"));
  Items().AddShooter("Unit6");
  EXPECT_TRUE(Items().IsRedDotUnit());
  EXPECT_TRUE(Items().UpgradeLevel("Unit6"));
  EXPECT_EQ(Items().GetShooterData("Unit6")->UpgradeLevel(), 1);
  EXPECT_EQ(Items().GetShooterData("Unit6")->Count(), 0);
  EXPECT_FALSE(Items().IsAvailableUpgrade("Unit6"));  // the last upgrade level
}

TEST_F(RosterTest, UsingAnItemOpensHeldContainersWhenTheItemFallsShort) {
  Start();
  // Each Item_Box holds 2 Item_Key and 5 gems.
  Items().AddItem("Item_Key", 2);
  Items().AddItem("Item_Box", 2);
  EXPECT_TRUE(Items().CheckItem("Item_Key", 6));
  EXPECT_FALSE(Items().CheckItem("Item_Key", 7));
  const auto [plan, amount] = Items().FindItem("Item_Key", 5);
  ASSERT_TRUE(plan.has_value());
  EXPECT_EQ(amount, 6);
  EXPECT_EQ(plan->at("Item_Box"), 2);

  EXPECT_FALSE(Items().UseItem("Item_Key", 7));
  EXPECT_EQ(Items().GetItemCount("Item_Box"), 2);
  EXPECT_TRUE(Items().UseItem("Item_Key", 5));
  EXPECT_EQ(Items().GetItemCount("Item_Key"), 1);
  EXPECT_EQ(Items().GetItemCount("Item_Box"), 0);
  EXPECT_EQ(Balance(ResourceType::Gem), 10);
  EXPECT_FALSE(Items().UseItem("Item_Weapon1", 1));
}

}  // namespace
