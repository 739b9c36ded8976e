/*
 * Checks the rules that turn rows of the Define table into game numbers, and the start-up check of
 * that table. Each rule test writes its rows through the fixture, looks them up by key through
 * TableAccess and passes them to a DefineRules function. The start-up tests leave the table out or
 * fill it badly, then compare the returned messages word for word.
 */
#include <algorithm>

#include "tables/TableAccess_TableDefine_Extensions.h"
#include "tables/TableDefineData.h"
#include "tables/generated/TableDefine.h"
#include "tests/tables/TableTestSupport.h"

namespace {

using namespace Tamborel::Table;

class DefineRulesTest : public tablestest::TableFixture {
 protected:
  // A row is its key followed by the two named columns; val holds a comma-separated list of
  // numbers.
  void Define(std::vector<std::vector<std::string>> rows) {
    Write<TableDefine>("Define", {"val", "strVal"}, rows);
  }
  // The key must be one that Define wrote. EXPECT is used because ASSERT cannot stand in a
  // function that returns a value.
  static const TableDefineData& Row(const std::string& key) {
    const TableDefineData* row = TableAccess::GetTableDefineData(key);
    EXPECT_NE(row, nullptr) << key;
    return *row;
  }
};

TEST_F(DefineRulesTest, IntValueRoundsHalvesToEven) {
  // Rounding halves upwards would give 3 for A and 1 for D. D also shows that the first list entry
  // is the one read.
  Define({{"A", "2.5", ""}, {"B", "3.5", ""}, {"C", "-2.5", ""}, {"D", "0.5,9", ""}});
  EXPECT_EQ(Row("A").IntValue(), 2);
  EXPECT_EQ(Row("B").IntValue(), 4);
  EXPECT_EQ(Row("C").IntValue(), -2);
  EXPECT_EQ(Row("D").IntValue(), 0);
}

TEST_F(DefineRulesTest, InterestConvertGrowthAndConquest) {
  Define({{"INTRS", "10,1,5", ""},
          {"INTRS0", "0,1,5", ""},
          {"CONVERT", "10,20,50", ""},
          {"CONVERT2", "10,20", ""},
          {"GROWTH", "1,0.5", ""},
          {"CONQUEST", "0.5,-1", ""}});
  // With "10,1,5", 47 holds four full tens and gives 4; 120 holds twelve but is capped at 5; 9
  // holds none. A first entry of 0 gives 0 instead of a division by zero.
  EXPECT_EQ(DefineRules::Interest(Row("INTRS"), 47), 4);
  EXPECT_EQ(DefineRules::Interest(Row("INTRS"), 120), 5);
  EXPECT_EQ(DefineRules::Interest(Row("INTRS"), 9), 0);
  EXPECT_EQ(DefineRules::Interest(Row("INTRS0"), 47), 0);

  EXPECT_EQ(DefineRules::ConvertPoint(Row("CONVERT"), GradeType::Normal), 10);
  EXPECT_EQ(DefineRules::ConvertPoint(Row("CONVERT"), GradeType::Rare), 20);
  // A grade beyond the end of the list gives 0, as None does.
  EXPECT_EQ(DefineRules::ConvertPoint(Row("CONVERT"), GradeType::Legend), 0);
  EXPECT_EQ(DefineRules::ConvertPoint(Row("CONVERT"), GradeType::None), 0);
  EXPECT_EQ(DefineRules::ConvertPoint(Row("CONVERT2"), GradeType::Unique), 0);

  EXPECT_FLOAT_EQ(DefineRules::GrowthRate(Row("GROWTH"), 0), 1.0f);
  // 3 lies past the two entries and gets the last one, 0.5.
  EXPECT_FLOAT_EQ(DefineRules::GrowthRate(Row("GROWTH"), 3), 0.5f);

  // Three shooters: 1 + 0.5 * 2 = 2 times the frame time; none: back at the frame time, down to 0.
  EXPECT_FLOAT_EQ(DefineRules::ConquestTimer(Row("CONQUEST"), 1.0f, 3, 0.1f), 1.2f);
  // The first shooter brings no bonus: 1 + 0.5 * 0 = 1, so the timer gains exactly the frame time.
  EXPECT_FLOAT_EQ(DefineRules::ConquestTimer(Row("CONQUEST"), 1.0f, 1, 0.1f), 1.1f);
  EXPECT_FLOAT_EQ(DefineRules::ConquestTimer(Row("CONQUEST"), 1.0f, 0, 0.1f), 0.9f);
  EXPECT_FLOAT_EQ(DefineRules::ConquestTimer(Row("CONQUEST"), 0.05f, 0, 0.1f), 0.0f);
}

TEST_F(DefineRulesTest, StartUpCheckNamesAMissingTable) {
  // No Define call here. A missing table gives one message, not one for each key it should hold.
  EXPECT_EQ(TableAccess::CheckDefineTable(),
            (std::vector<std::string>{"Define: the table asset TableDefine is missing"}));
}

TEST_F(DefineRulesTest, StartUpCheckNamesMissingKeysAndShortLists) {
  Define({{"ENERGY_DATA", "30,60,1", ""}, {"DRAW_REWARD_DATA", "100", ""}});
  const std::vector<std::string> problems = TableAccess::CheckDefineTable();
  // Whole messages are compared, wherever they stand in the list.
  const auto has = [&](const std::string& p) {
    return std::find(problems.begin(), problems.end(), p) != problems.end();
  };
  EXPECT_TRUE(has("Define: ENERGY_DATA needs 5 val entries, has 3"));
  EXPECT_TRUE(has("Define: DRAW_REWARD_DATA needs 1 strVal entries, has 0"));
  EXPECT_TRUE(has("Define: the key SHUTTLE_DATA is missing"));
  EXPECT_FALSE(has("Define: the key REVIVE_TIME is missing")) << "declared, read by no rule";
  // The problems are also logged as errors, not just returned.
  EXPECT_TRUE(Logged(engine::LogType::Error, "Define: the key PATROL_DATA is missing"));
}

}  // namespace
