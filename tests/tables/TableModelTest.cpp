#include <fstream>

#include "engine/res/Resources.h"
#include "tables/TableAsset.h"
#include "tables/TableDefineData.h"
#include "tables/generated/TableAccess_TableDefine.h"
#include "tables/generated/TableDefine.h"
#include "tests/support/EngineTest.h"
#include "tests/support/WideTable.h"

namespace {

using namespace Tamborel::Table;

SerializeTableSchema DefineSchema(std::vector<std::vector<std::string>> rows) {
  SerializeTableSchema s;
  s.sheetName = "Define";
  const auto column = [](std::string name, BasicFieldType type, bool isList) {
    FieldInfo f;
    f.name = std::move(name);
    f.type = type;
    f.isList = isList;
    return f;
  };
  const FieldInfo key = column("key", BasicFieldType::String, false);
  const FieldInfo val = column("val", BasicFieldType::Float, true);
  const FieldInfo str = column("strVal", BasicFieldType::String, true);
  s.fieldInfos = {key, val, str};
  int n = 3;
  for (auto& r : rows) s.rows.push_back({std::move(r), n++});
  return s;
}

TEST(TableImport, DuplicatesAndBadRowsAreReportedAndTheRestKept) {
  TableDefine table;
  const ImportReport report = table.ImportWithReport(DefineSchema({
      {"A", "1,2", "x"},
      {"B", "1", "y", "extra"},  // one data cell more than the row class has fields
      {"A", "9", "z"},           // duplicate key: the first row stays
      {"C", "2.5,q", ""},        // a bad list entry is dropped and reported
  }));
  EXPECT_FALSE(report.ok);
  EXPECT_EQ(table.Count(), 2);
  EXPECT_EQ(table.GetKeys(), (std::vector<std::string>{"A", "C"})) << "rows after a bad row are still taken";
  EXPECT_EQ(table.GetData("A")->val(), (std::vector<float>{1, 2}));
  EXPECT_EQ(table.GetData("C")->val(), (std::vector<float>{2.5f}));
  ASSERT_EQ(report.problems.size(), 3u);
  EXPECT_NE(report.problems[0].find("row 4"), std::string::npos);
  EXPECT_NE(report.problems[1].find("already taken"), std::string::npos);
  EXPECT_NE(report.problems[2].find("column \"val\""), std::string::npos);
}

TEST(TableImport, MissingColumnFailsEveryRow) {
  TableDefine table;
  SerializeTableSchema s = DefineSchema({{"A", "1", "x"}});
  s.fieldInfos[2].name = "other";
  EXPECT_FALSE(table.Import(s));
  EXPECT_EQ(table.Count(), 0);
}

TEST(TableAssetFormat, RoundTripKeepsOrderAndValuesAndBadAssetsAreReported) {
  TableDefine table;
  ASSERT_TRUE(table.Import(DefineSchema({{"Z", "3", "c"}, {"A", "1,2", "a,b"}})));
  const std::string text = WriteTableAsset(table);
  TableDefine back;
  std::string error;
  ASSERT_TRUE(ReadTableAsset(text, "TableDefine.json", back, error)) << error;
  EXPECT_EQ(back.sheetName, "Define");
  EXPECT_EQ(back.GetKeys(), (std::vector<std::string>{"Z", "A"}));
  EXPECT_EQ(back.GetData("A")->strVal(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(WriteTableAsset(back), text);

  EXPECT_FALSE(ReadTableAsset("{\"_tableDatas\":{\"values\":[{\"_key\":\"A\",\"_val\":\"no\"}]}}", "T.json",
                              back, error));
  EXPECT_NE(error.find("T.json"), std::string::npos);
  EXPECT_NE(error.find("_val"), std::string::npos);
  EXPECT_EQ(back.Count(), 0);
  EXPECT_FALSE(ReadTableAsset("{oops", "T.json", back, error));
}

class TableLoading : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TableCache::ResetAll();
    engine::Resources::SetRoot(tempDir());
  }
  void TearDown() override {
    TableCache::ResetAll();
    EngineTest::TearDown();
  }
  void WriteDefine(std::vector<std::vector<std::string>> rows) {
    TableDefine table;
    ASSERT_TRUE(table.Import(DefineSchema(std::move(rows))));
    std::ofstream(tempDir() / "TableDefine.json") << WriteTableAsset(table);
  }
};

TEST_F(TableLoading, MissingAssetIsLookedForAgainAtEveryCallWithoutMessages) {
  EXPECT_EQ(TableAccess::GetTableDefineData("A"), nullptr);
  EXPECT_EQ(TableAccess::GetTableDefineDictionary(), nullptr);
  EXPECT_TRUE(Errors().empty());
  WriteDefine({{"A", "2.5", "x"}});
  ASSERT_NE(TableAccess::GetTableDefineData("A"), nullptr);
  EXPECT_EQ(TableAccess::GetTableDefineData("A")->IntValue(), 2);
}

TEST_F(TableLoading, LookupsAreExactAndTheDictionaryIsTheSameObject) {
  WriteDefine({{"ENERGY_DATA", "3.5,1", "s"}, {"NEG", "-2.5", ""}});
  EXPECT_EQ(TableAccess::GetTableDefineData(""), nullptr);
  EXPECT_NE(TableAccess::GetTableDefine(), nullptr) << "an empty key still loads the table";
  EXPECT_EQ(TableAccess::GetTableDefineData("energy_data"), nullptr);
  EXPECT_EQ(TableAccess::GetTableDefineData(" ENERGY_DATA"), nullptr);
  const auto* row = TableAccess::GetTableDefineData("ENERGY_DATA");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->IntValue(), 4);
  EXPECT_FLOAT_EQ(row->Value(), 3.5f);
  EXPECT_EQ(row->StrValue(), "s");
  EXPECT_EQ(TableAccess::GetTableDefineData("NEG")->IntValue(), -2);
  EXPECT_EQ(TableAccess::GetTableDefineDictionary(), TableAccess::TableDefineDictionary());
  EXPECT_EQ(TableAccess::GetTableDefineDictionary()->begin()->first, "ENERGY_DATA");
}

}  // namespace

namespace {
TEST(TableAssetFormat, ReaderRefusesBrokenTextWithAPlaceAndKeepsNothing) {
  using namespace Tamborel::Table;
  TableDefine table;
  std::string error;
  const struct {
    const char* text;
    const char* fragment;
  } cases[] = {
      {"{\"sheetName\":\"D\",\n \"_tableDatas\":{\"values\":[{\"_key\":\"A\",}]}}", "line 2"},
      {"{\"_tableDatas\":{\"values\":[{\"_key\":\"A\",\"_val\":[1e999]}]}}", ""},
      {"{\"_tableDatas\":{\"values\":[{\"_key\":\"A\"},{\"_key\":\"A\"}]}}", "repeats a key"},
      {"{\"_tableDatas\":{\"values\":[{\"_key\":\"\\ud800\"}]}}", "surrogate"},
      {"{\"sheetName\":\"D\"} trailing", "after the document"},
      {"[", "expected '{'"},
      // Bytes that are not UTF-8 (a stray continuation, a cut sequence, an overlong form, a surrogate).
      {"{\"sheetName\":\"Le\x9avel\"}", "not UTF-8"},
      {"{\"sheetName\":\"\xc3\"}", "not UTF-8"},
      {"{\"sheetName\":\"\xe0\x80\x80\"}", "not UTF-8"},
      {"{\"sheetName\":\"\xed\xa0\x80\"}", "not UTF-8"},
  };
  for (const auto& c : cases) {
    const bool ok = ReadTableAsset(c.text, "T.json", table, error);
    if (std::string(c.fragment).empty()) continue;  // accepted or refused, never a crash
    EXPECT_FALSE(ok) << c.text;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    EXPECT_EQ(table.Count(), 0);
  }
  ASSERT_TRUE(
      ReadTableAsset("{\"sheetName\":\"D\",\"x\":[{}],\"_tableDatas\":{\"keys\":[\"A\"],\"values\":[{\"_"
                     "key\":\"A\\u00e9\",\"_val\":[2,2.5e0],\"_strVal\":[\"q\\\"\"]}]}}",
                     "T.json", table, error))
      << error;
  EXPECT_EQ(table.GetKeys(), (std::vector<std::string>{"A\xc3\xa9"}));
  EXPECT_EQ(table.GetData("A\xc3\xa9")->val(), (std::vector<float>{2, 2.5f}));
  EXPECT_EQ(table.GetData("A\xc3\xa9")->strVal(), (std::vector<std::string>{"q\""}));
}
}  // namespace

#include "tables/DBHelper.h"
#include "tables/TableManager.h"

namespace {
using namespace Tamborel::Table;

TEST(TableSchema, ScriptColumnsMatchTheSheetOrNot) {
  const DBHelper::Grid grid = {{0, {"DB_FIELD_NAMES", "val", "strVal", "memo"}},
                               {1, {"DB_FIELD_TYPES", "list_float", "list_string", ""}}};
  EXPECT_TRUE(DBHelper::IsScriptColummEquls<TableDefineData>(DBHelper::CreateFieldInfos(grid)));
  const DBHelper::Grid wrongType = {{0, {"DB_FIELD_NAMES", "val", "strVal"}},
                                    {1, {"DB_FIELD_TYPES", "list_int", "list_string"}}};
  EXPECT_FALSE(DBHelper::IsScriptColummEquls<TableDefineData>(DBHelper::CreateFieldInfos(wrongType)));
  const DBHelper::Grid extra = {{0, {"DB_FIELD_NAMES", "val", "strVal", "more"}},
                                {1, {"DB_FIELD_TYPES", "list_float", "list_string", "int"}}};
  EXPECT_FALSE(DBHelper::IsScriptColummEquls<TableDefineData>(DBHelper::CreateFieldInfos(extra)));
}

TEST(TableSchema, ManagerFindsTablesByRegistryKeyAndClassName) {
  TableManager manager;
  EXPECT_EQ(TableManager::RegistryKey("TableUnit"), "Unit");
  EXPECT_EQ(TableManager::RegistryKey("TablePlanetTable"), "Planet");
  manager.tables.insert_or_assign("Define", std::make_shared<TableDefine>());
  EXPECT_NE(manager.GetSchema<TableDefine>(), nullptr);
  EXPECT_NE(TableManager::GetType("TableDefine"), nullptr);
  EXPECT_NE(TableManager::GetType("Tamborel::Table::TableUnit"), nullptr);
  EXPECT_EQ(TableManager::GetType("TableNope"), nullptr);
}
}  // namespace

namespace {
using namespace Tamborel::Table;

using wvtest::WideTable;

TEST(TableAssetFormat, NumbersAtTheEdgesOfTheirFieldsRanges) {
  const struct {
    const char* field;
    const char* number;
    bool ok;
  } cases[] = {
      // 2^63 and 2^64 written as doubles: one past the maximum, which a double cannot tell from it.
      {"_i64", "9223372036854775808.0", false},
      {"_i64", "9.223372036854775807e18", false},
      {"_i64", "9223372036854774784.0", true},  // the largest double below 2^63
      {"_i64", "-9223372036854775808.0", true},
      {"_i64", "-9223372036854775808", true},
      {"_i64", "9223372036854775808", false},
      {"_u64", "18446744073709551616.0", false},
      {"_u64", "18446744073709551615", true},
      {"_u64", "1.8446744073709550e19", true},
      {"_u64", "-1.0", false},
      {"_i32", "2147483648.0", false},
      {"_i32", "-2147483648.0", true},
      // Beyond a double is refused; too small to tell from zero reads as zero.
      {"_d", "1e400", false},
      {"_d", "-1e400", false},
      {"_d", "1e-400", true},
      {"_f", "1e300", false},
      {"_f", "1e-400", true},
      {"_v2", "{\"x\": 1e39}", false},
  };
  for (const auto& c : cases) {
    WideTable table;
    std::string error;
    const std::string text =
        std::string("{\"_tableDatas\":{\"values\":[{\"_key\":\"A\",\"") + c.field + "\":" + c.number + "}]}}";
    EXPECT_EQ(ReadTableAsset(text, "T.json", table, error), c.ok)
        << c.field << " " << c.number << ": " << error;
    if (!c.ok) {
      EXPECT_NE(error.find(std::string(c.field)), std::string::npos) << error;
    }
  }
  WideTable table;
  std::string error;
  ASSERT_TRUE(ReadTableAsset("{\"_tableDatas\":{\"values\":[{\"_key\":\"A\",\"_d\":-1e-400,\"_f\":1e-50}]}}",
                             "T.json", table, error))
      << error;
  EXPECT_EQ(table.GetData("A")->d, 0.0);
  EXPECT_EQ(table.GetData("A")->f, 0.0f);
}
}  // namespace
