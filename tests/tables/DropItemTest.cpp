/*
 * Covers how a DropItem row turns into items: random rolls with and without repeats, and previews
 * that list what a row can give. The fixture writes a fixed set of items, and each test adds its
 * own drop rows, whose entries name an item or another drop row. Results are turned into short
 * strings such as "Coinx3" so that order and counts are compared together. Random sources are
 * seeded, and apart from the two-in-three check the expected rolls have one possible outcome.
 */
#include <map>

#include "tables/TableDropItemData.h"
#include "tables/TableItemData.h"
#include "tables/generated/TableAccess_TableDropItem.h"
#include "tables/generated/TableAccess_TableItem.h"
#include "tables/generated/TableDropItem.h"
#include "tables/generated/TableItem.h"
#include "tests/tables/TableTestSupport.h"

namespace {

using namespace Tamborel::Table;

// The key is not among the columns: each row written below starts with it and so has one string
// more.
const std::vector<std::string> kItemColumns = {"name", "desc", "grade", "itemType", "itemKey", "icon"};
const std::vector<std::string> kDropColumns = {"isDuplication", "itemKeys", "itemWeights", "itemCount"};

class DropItems : public tablestest::TableFixture {
 protected:
  // The base fixture is set up before the first Write. The None row is the placeholder that failed
  // picks return, and Box is a draw box whose content is the drop row BoxDrop, which a test must
  // write itself.
  void SetUp() override {
    TableFixture::SetUp();
    Write<TableItem>("Item", kItemColumns,
                     {{"None", "n", "n", "None", "None", "", ""},
                      {"Coin", "n", "n", "Normal", "Resource", "Coin", "i"},
                      {"Gem", "n", "n", "Rare", "Resource", "Gem", "i"},
                      {"Hero", "n", "n", "Unique", "Unit", "Unit0001", "i"},
                      {"Box", "n", "n", "Rare", "DrawBox", "BoxDrop", "i"}});
  }
  void Drops(std::vector<std::vector<std::string>> rows) {
    Write<TableDropItem>("DropItem", kDropColumns, rows);
  }
  // The key must be one the test passed to Drops.
  static const TableDropItemData& Row(const std::string& key) {
    const TableDropItemData* row = TableAccess::GetTableDropItemData(key);
    EXPECT_NE(row, nullptr) << key;
    return *row;
  }
  // "Coin×3" per entry, for comparing whole lists.
  static std::vector<std::string> Names(const std::vector<ItemData>& items) {
    std::vector<std::string> names;
    for (const ItemData& item : items) {
      // An entry whose key matched nothing has no item row and shows as "null", so that it can be
      // compared like the others.
      names.push_back((item.TableItemData ? item.TableItemData->Key() : std::string("null")) + "x" +
                      std::to_string(item.Cnt));
    }
    return names;
  }
  using Names_t = std::vector<std::string>;
};

TEST_F(DropItems, RollsWithAndWithoutRepeats) {
  Drops({{"Dup", "true", "Coin", "5", "3"},
         {"Three", "false", "Coin,Gem,Hero", "1,1,1", "1,2,3"},
         {"ZeroNever", "false", "Coin,Gem", "0,7", "1,2"}});
  engine::RandomGenerator random(7);
  // Two picks of the same entry stay two items; they are not merged into Coinx6.
  EXPECT_EQ(Names(Row("Dup").GetDropItem(2, random)), (Names_t{"Coinx3", "Coinx3"}));
  // Zero or fewer picks give an empty list, not a placeholder.
  EXPECT_TRUE(Row("Dup").GetDropItem(0, random).empty());
  EXPECT_TRUE(Row("Dup").GetDropItem(-1, random).empty());
  // More picks than entries: every entry once, in table order, whatever its weight.
  EXPECT_EQ(Names(Row("Three").GetDropItem(5, random)), (Names_t{"Coinx1", "Gemx2", "Herox3"}));
  EXPECT_TRUE(Row("Three").GetDropItem(0, random).empty());
  // Without repeats an entry of weight 0 is never taken, even when more picks are asked than remain.
  for (int n = 0; n < 50; ++n) EXPECT_EQ(Names(Row("ZeroNever").GetDropItem(2, random)), (Names_t{"Gemx2"}));
  // Running out of entries is a normal end, not an error.
  EXPECT_TRUE(Errors().empty());
}

TEST_F(DropItems, WeightedPickIsInclusiveOfTheSum) {
  // The two zero rows guard the ends of the draw: a draw of 0 must not land on a leading weight of
  // 0, and a draw of 4, the sum, must not land on a trailing one.
  Drops({{"ZeroFirst", "true", "Coin,Gem", "0,4", "1,1"},
         {"ZeroLast", "true", "Coin,Gem", "4,0", "1,1"},
         {"Even", "true", "Coin,Gem", "1,1", "1,1"}});
  engine::RandomGenerator random(11);
  std::map<std::string, int> seen;
  for (int n = 0; n < 200; ++n) {
    EXPECT_EQ(Names(Row("ZeroFirst").GetRandomItem(random)), (Names_t{"Gemx1"}));
    EXPECT_EQ(Names(Row("ZeroLast").GetRandomItem(random)), (Names_t{"Coinx1"}));
  }
  // With weights 1 and 1 the draw is 0, 1 or 2; 0 and 1 give Coin and 2 gives Gem. Over 6000 draws
  // the standard deviation is about 0.006, so 0.03 leaves ample room while an even split of 0.5
  // would fail.
  constexpr int kDraws = 6000;
  for (int n = 0; n < kDraws; ++n) ++seen[Names(Row("Even").GetRandomItem(random)).front()];
  // The draw runs from 0 to the sum inclusive, so the first entry wins 2 chances in 3.
  EXPECT_NEAR(seen["Coinx1"] / double(kDraws), 2.0 / 3.0, 0.03);
}

TEST_F(DropItems, InvalidPicksGiveTheNonePlaceholderAndAreReported) {
  Drops({{"AllZero", "true", "Coin,Gem", "0,0", "1,1"},
         {"AllZeroDistinct", "false", "Coin,Gem", "0,0", "1,1"},
         {"Empty", "true", "", "", ""},
         {"Unknown", "true", "Nothing", "1", "4"}});
  engine::RandomGenerator random(3);
  // Each failed pick gives its own placeholder with count 0, so the list keeps the length asked
  // for.
  EXPECT_EQ(Names(Row("AllZero").GetDropItem(2, random)), (Names_t{"Nonex0", "Nonex0"}));
  EXPECT_TRUE(Logged(engine::LogType::Error, "Drop Item is Null : AllZero"));
  EXPECT_EQ(Names(Row("Empty").GetDropItem(1, random)), (Names_t{"Nonex0"}));
  EXPECT_TRUE(Logged(engine::LogType::Error, "Drop Item is Null : Empty"));
  // The distinct form stops when nothing of positive weight is left: no pick, nothing given.
  EXPECT_TRUE(Row("AllZeroDistinct").GetDropItem(1, random).empty());
  // A key that names neither table gives an entry without a row.
  EXPECT_EQ(Names(Row("Unknown").GetDropItem(1, random)), (Names_t{"nullx4"}));
}

TEST_F(DropItems, NestedEntryOfCountCIsCRollsOfCPicks) {
  // The nested count means different things in the two forms. Outer names Inner with count 2: two
  // rolls of two picks, four entries. OuterDistinct names it with count 3: one roll of three
  // picks.
  Drops({{"Outer", "true", "Inner", "1", "2"},
         {"Inner", "true", "Coin", "1", "7"},
         {"OuterDistinct", "false", "Inner,Gem", "1,1", "3,1"}});
  engine::RandomGenerator random(5);
  EXPECT_EQ(Names(Row("Outer").GetDropItem(1, random)), (Names_t{"Coinx7", "Coinx7", "Coinx7", "Coinx7"}));
  // Without repeats a nested entry is rolled once, with its count.
  EXPECT_EQ(Names(Row("OuterDistinct").GetDropItem(5, random)),
            (Names_t{"Coinx7", "Coinx7", "Coinx7", "Gemx1"}));
}

TEST_F(DropItems, PreviewsExpandNestedRowsAndDrawBoxes) {
  Drops({{"Reward", "false", "Coin,Nested,None", "1,1,1", "100,1,9"},
         {"Nested", "false", "Coin,Gem", "1,1", "50,5"},
         {"WithBox", "false", "Box,Gem", "1,1", "1,2"},
         {"BoxDrop", "true", "Hero,Coin", "1,1", "1,10"}});
  // Coin comes directly with 100 and through Nested with 50, and is merged to 150; the None entry
  // is left out. Passing true replaces the counts by 1.
  EXPECT_EQ(Names(Row("Reward").GetAllRawItemDatas(false)), (Names_t{"Coinx150", "Gemx5"}));
  EXPECT_EQ(Names(Row("Reward").GetAllRawItemDatas(true)), (Names_t{"Coinx1", "Gemx1"}));
  // The grant list keeps the two Coin entries apart, where the preview merges them.
  EXPECT_EQ(Names(Row("Reward").GetAllItemDatas()), (Names_t{"Coinx100", "Coinx50", "Gemx5"}));
  // Draw boxes stay items in a grant but open in a preview, merged in first-met order.
  EXPECT_EQ(Names(Row("WithBox").GetAllItemDatas()), (Names_t{"Boxx1", "Gemx2"}));
  EXPECT_EQ(Names(Row("WithBox").GetAllRawItemDatas(false)), (Names_t{"Herox1", "Coinx10", "Gemx2"}));
  // The search looks inside the box: its content Hero is found, the box itself is not.
  EXPECT_TRUE(Row("WithBox").IsExistItem("Hero"));
  EXPECT_FALSE(Row("WithBox").IsExistItem("Box"));
  for (const ItemData& item : Row("Reward").GetAllRawItemDatas(false)) EXPECT_EQ(item.Convert, 0);
}

TEST_F(DropItems, CyclesAreReportedWithTheirKeysAndNotFollowed) {
  Drops({{"A", "true", "B,Coin", "1,0", "2,1"},
         {"B", "false", "A,Gem", "1,1", "1,3"},
         {"Self", "false", "Box", "1", "1"},
         {"BoxDrop", "false", "Self", "1", "1"}});
  engine::RandomGenerator random(1);
  // The walk goes A, B, then A again, where it stops; B still adds its Gem and A its Coin. Coin is
  // listed in spite of weight 0, and Gem keeps its own 3 although A names B with count 2.
  EXPECT_EQ(Names(Row("A").GetAllItemDatas()), (Names_t{"Gemx3", "Coinx1"}));
  EXPECT_TRUE(Logged(engine::LogType::Error, "Drop Item cycle : A > B > A"));
  // The roll must report the same message again; without clearing, the one from the preview would
  // satisfy the check.
  ClearLog();
  const auto rolled = Row("A").GetDropItem(1, random);  // A picks B twice; B's pick of A stops there
  // B has two entries and is asked for two picks, so Gem comes out beside the stopped A.
  EXPECT_FALSE(rolled.empty());
  EXPECT_TRUE(Logged(engine::LogType::Error, "Drop Item cycle : A > B > A"));
  ClearLog();
  // Through a draw box: Self -> Box -> BoxDrop -> Self.
  EXPECT_TRUE(Row("Self").GetAllRawItemDatas(false).empty());
  // The path lists drop rows; the item Box that links them does not appear.
  EXPECT_TRUE(Logged(engine::LogType::Error, "Drop Item cycle : Self > BoxDrop > Self"));
}

TEST_F(DropItems, UnequalListsAreReportedAtLoad) {
  Drops({{"Short", "true", "Coin,Gem", "1", "1,2"}, {"Fine", "true", "Coin", "1", "1"}});
  // Asking for Fine is enough to get the report about Short: the check covers the rows of the
  // table, not just the one looked up.
  ASSERT_NE(TableAccess::GetTableDropItemData("Fine"), nullptr);
  EXPECT_EQ(Errors().size(), 1u);
  EXPECT_TRUE(Logged(engine::LogType::Error, "DropItem \"Short\": itemKeys has 2 entries, itemWeights 1"));
  // The preview still reads the entries that have counts.
  EXPECT_EQ(Names(Row("Short").GetAllItemDatas()), (Names_t{"Coinx1", "Gemx2"}));
}

TEST_F(DropItems, ItemDataByKey) {
  // The arguments are key, count and convert value. An unknown key leaves the row null, and
  // ItemType() then answers None.
  const ItemData unknown("Nope", 3, 0);
  EXPECT_EQ(unknown.TableItemData, nullptr);
  EXPECT_EQ(unknown.ItemType(), ItemType::None);
  const ItemData empty("", 1, 0);
  EXPECT_EQ(empty.TableItemData, nullptr);
  const ItemData gem("Gem", 5, 2);
  ASSERT_NE(gem.TableItemData, nullptr);
  EXPECT_EQ(gem.ItemType(), ItemType::Resource);
  EXPECT_EQ(gem.Cnt, 5);
  EXPECT_EQ(gem.Convert, 2);
}

}  // namespace
