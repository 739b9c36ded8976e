/*
 * Pins down how sheet text becomes typed values: first the header rows that describe the columns,
 * then the cells. Most cell tests build a one-cell row, pass it to a DBHelper getter with a
 * fallback that differs from the expected result, and compare. Problems pile up in the row that
 * was read, not in a return value, so a test that counts them keeps the row in a variable and asks
 * it afterwards.
 */
#include <gtest/gtest.h>
#include <cmath>

#include "framework/Enums.h"
#include "tables/DBHelper.h"

namespace {

using namespace Tamborel::Table;
using ::GradeType;
using ::UnitType;

// The sheet name, row 7 and the column name are there for the problem messages, which quote all
// three.
TableRowCells Row(std::string cell) {
  return TableRowCells({std::optional<std::string>(std::move(cell))}, "Sheet", 7, {"col"});
}

TEST(DBHelperHeaders, NamesTypesIgnoreMarkersAndSkippedColumns) {
  // The grid maps a sheet row number to its cells. Column 0 carries the markers and comes out as
  // the string field "key"; row 4 is data and adds no column.
  const DBHelper::Grid grid = {
      {0, {"", "DB_IGNORE", "", ""}},
      {1, {"DB_IGNORE", "x", "x", "x"}},
      {2, {"DB_FIELD_TYPES", "int", "list_enum_UnitType", "Nonsense"}},
      {3, {"DB_FIELD_NAMES", "hp", "units", ""}},
      {4, {"Row1", "1", "Shooter", "z"}},
  };
  const auto infos = DBHelper::CreateFieldInfos(grid);
  ASSERT_EQ(infos.size(), 4u);
  EXPECT_EQ(infos.at(0).name, "key");
  EXPECT_EQ(infos.at(0).type, BasicFieldType::String);
  EXPECT_TRUE(infos.at(1).skip) << "marked by the ignore row above the headers";
  EXPECT_EQ(infos.at(2).name, "units");
  EXPECT_TRUE(infos.at(2).isList);
  EXPECT_EQ(infos.at(2).type, BasicFieldType::Enum);
  // "list_enum_UnitType" is taken apart into three facts: a list, of an enum, named UnitType.
  EXPECT_EQ(infos.at(2).enumName, "UnitType");
  // "Nonsense" is no known type, so the column is marked custom rather than refused.
  EXPECT_TRUE(infos.at(3).isCustom);
  EXPECT_TRUE(infos.at(3).skip) << "an empty name cell skips the column";
}

TEST(DBHelperHeaders, TypePrefixesAreCaseSensitiveAndDefaultsFollowTheBits) {
  FieldInfo f;
  // The prefix must be lower case, while the type name after it may have any case: "list2d_FLOAT"
  // below is accepted.
  EXPECT_FALSE(DBHelper::ParseFieldType("List_int", f));
  EXPECT_TRUE(f.isCustom);
  // A second FieldInfo, so that flags set by the failed parse cannot leak into this one.
  FieldInfo g;
  EXPECT_TRUE(DBHelper::ParseFieldType("list2d_FLOAT", g));
  EXPECT_TRUE(g.is2DList);
  EXPECT_EQ(g.type, BasicFieldType::Float);
  EXPECT_EQ(DBHelper::GetDefaultValueForType(BasicFieldType::ULong), "");
  EXPECT_EQ(DBHelper::GetDefaultValueForType(BasicFieldType::Double), "0");
  EXPECT_EQ(DBHelper::GetDefaultValueForType(BasicFieldType::Vector3), "(0,0,0)");
  EXPECT_EQ(DBHelper::GetDefaultValueForType(BasicFieldType::Material), "");
}

TEST(DBHelperCells, ScalarsTable) {
  struct Case {
    std::string text;
    int i;
    bool b;
    float f;
  };
  // One text is read three ways. "1,000.5" is 1000.5 as a float, its comma taken as a thousands
  // mark, but 0 as an int; "TRUE" is true as a bool and 0 as a number.
  const Case cases[] = {
      {" 42 ", 42, true, 42.0f},    {"+7", 7, true, 7.0f},   {"0", 0, false, 0.0f},
      {"TRUE", 0, true, 0.0f},      {"yes", 0, false, 0.0f}, {"1,000.5", 0, false, 1000.5f},
      {"-2.5e1", 0, false, -25.0f},
  };
  for (const Case& c : cases) {
    const TableRowCells row = Row(c.text);
    // The fallback 99 makes the rule visible: text that is no integer gives 0, not the fallback.
    EXPECT_EQ(DBHelper::GetInt(row[0], 99), c.i) << c.text;
    EXPECT_EQ(DBHelper::GetBool(row[0], false), c.b) << c.text;
    EXPECT_FLOAT_EQ(DBHelper::GetFloat(row[0], 9.0f), c.f) << c.text;
  }
  // A cell that is absent altogether also gives 0 or an empty string instead of the fallback.
  const TableRowCells none({std::nullopt});
  EXPECT_EQ(DBHelper::GetInt(none[0], 5), 0);
  EXPECT_EQ(DBHelper::GetString(none[0], "x"), "");
}

// A table asset has no form for NaN or the infinities, and a float field cannot hold a larger double:
// such cells are refused with a report, as any other bad number.
TEST(DBHelperCells, NonFiniteAndOutOfRangeRealsAreReportedNotStored) {
  const struct {
    const char* text;
    bool floatOk;
    bool doubleOk;
  } cases[] = {
      {"NaN", false, false},  {"Infinity", false, false}, {"-Infinity", false, false},
      {"1e39", false, true},  {"-3.5e38", false, true},   {"1e400", false, false},
      {"3.4e38", true, true}, {"1e-30", true, true},
  };
  for (const auto& c : cases) {
    // Each getter gets its own row, because problems() adds up over the reads of one row.
    const TableRowCells f = Row(c.text);
    const float asFloat = DBHelper::GetFloat(f[0], 9.0f);
    EXPECT_EQ(f.problems(), c.floatOk ? 0 : 1) << c.text;
    if (!c.floatOk) EXPECT_EQ(asFloat, 0.0f) << c.text;
    const TableRowCells d = Row(c.text);
    const double asDouble = DBHelper::GetDouble(d[0], 9.0);
    EXPECT_EQ(d.problems(), c.doubleOk ? 0 : 1) << c.text;
    EXPECT_TRUE(std::isfinite(asDouble)) << c.text;
  }
  // A bad list entry is dropped, so four entries leave two values and two reports.
  const TableRowCells list = Row("1,NaN,2,1e39");
  EXPECT_EQ(DBHelper::GetFloatList(list[0], {}), (std::vector<float>{1, 2}));
  EXPECT_EQ(list.problems(), 2);
  // Inside brackets a bad component becomes 0 and keeps its place; dropping it would move the 2
  // from y to x.
  const TableRowCells vector = Row("(Infinity,2)");
  EXPECT_EQ(DBHelper::GetVector2List(vector[0], {}), (std::vector<engine::Vector2>{{0, 2}}));
  EXPECT_EQ(vector.problems(), 1);
  EXPECT_EQ(DBHelper::GetDoubleList(Row("1e400,-1")[0], {}), (std::vector<double>{-1}));
}

TEST(DBHelperCells, ListsKeepOrderDropBadEntriesAndReportThem) {
  // "x" is dropped with a report and the empty entry without one, hence a single problem for two
  // lost entries.
  const TableRowCells ints = Row("1,x,,3");
  EXPECT_EQ(DBHelper::GetIntList(ints[0], {}), (std::vector<int32_t>{1, 3}));
  ASSERT_EQ(ints.problems(), 1);
  EXPECT_NE(ints.messages()[0].find("sheet \"Sheet\", row 7, column \"col\""), std::string::npos);
  // String entries are not trimmed: the blank before b stays.
  EXPECT_EQ(DBHelper::GetStringList(Row("a, b")[0], {}), (std::vector<std::string>{"a", " b"}));
  // Numbers and words do not mix here: the word after 1 and 0 is dropped, while the list of words
  // on the next line is read.
  EXPECT_EQ(DBHelper::GetBoolList(Row("1,0,true")[0], {}), (std::vector<bool>{true, false}));
  EXPECT_EQ(DBHelper::GetBoolList(Row("true,FALSE")[0], {}), (std::vector<bool>{true, false}));
  // An empty cell means an empty list, not the fallback.
  EXPECT_TRUE(DBHelper::GetFloatList(Row("")[0], {1.0f}).empty());
  // Unlike a bad integer, an unknown enum name keeps its place, as None. Case does not matter.
  EXPECT_EQ(DBHelper::GetEnumList<UnitType>(Row("Shooter,Nope,monster")[0], {}),
            (std::vector<UnitType>{UnitType::Shooter, UnitType::None, UnitType::Monster}));
  EXPECT_EQ(DBHelper::GetEnum<GradeType>(Row(" rare ")[0], GradeType::None), GradeType::Rare);
  // Names joined by a comma combine into one flag value, here 3.
  EXPECT_EQ(DBHelper::GetEnum<WeaponType>(Row("Melee, Shoot")[0], WeaponType::None),
            static_cast<WeaponType>(3));
}

TEST(DBHelperCells, BracketFormsForColoursAndVectors) {
  // Components are divided by 255: 51 / 255 = 0.2.
  const engine::Color three = DBHelper::GetColor(Row("(255,0,51)")[0], engine::Color::white());
  EXPECT_FLOAT_EQ(three.r, 1.0f);
  EXPECT_FLOAT_EQ(three.b, 0.2f);
  EXPECT_FLOAT_EQ(three.a, 0.0f) << "a missing component counts 0";
  // A component above 255 counts 0 in its own place and is reported; later ones do not move up.
  const TableRowCells bad = Row("(10,300,20,255)");
  const engine::Color c = DBHelper::GetColor(bad[0], {});
  EXPECT_FLOAT_EQ(c.g, 0.0f);
  EXPECT_FLOAT_EQ(c.b, 20.0f / 255.0f);
  EXPECT_EQ(bad.problems(), 1);
  // For a colour, an empty cell does give the fallback, unlike the integer and list getters above.
  EXPECT_EQ(DBHelper::GetColor(Row("")[0], engine::Color::red()), engine::Color::red());
  EXPECT_EQ(DBHelper::GetVector2List(Row("(1,2)(3,4)")[0], {}).size(), 2u);
  // A comma between two brackets counts as an entry of its own and yields a zero vector, so two
  // pairs give three values.
  const auto three2 = DBHelper::GetVector2List(Row("(1,2),(3,4)")[0], {});
  ASSERT_EQ(three2.size(), 3u);
  EXPECT_EQ(three2[1], engine::Vector2(0, 0));
  EXPECT_EQ(DBHelper::GetVector3(Row("(1,2)")[0], {}), engine::Vector3(1, 2, 0));
}

}  // namespace
