/*
 * Follows sheets from CSV text to the rows that lookups return. The first test stops at the
 * schema, the second imports a sheet to a JSON asset and reads it back through TableAccess, and
 * the third checks which problems are reported and which rows survive. The resource root and the
 * table cache outlast a single test, so the fixture puts them back.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/res/Resources.h"
#include "tables/TableAsset.h"
#include "tables/generated/TableAccess.h"
#include "tables/generated/TableItemKeys.h"
#include "tests/support/EngineTest.h"
#include "tests/tools/SampleSheet.h"
#include "tools/TablePipeline.h"

namespace fs = std::filesystem;
using namespace Tamborel;
using namespace Tamborel::Tools;

namespace {

class ImportTest : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    wvtest::EngineTest::SetUp();
    previousRoot_ = engine::Resources::Root();
  }
  void TearDown() override {
    // Drops tables loaded from this test's content folder, so that a later lookup does not find
    // them in the cache under the restored root.
    Table::TableCache::ResetAll();
    engine::Resources::SetRoot(previousRoot_);
    wvtest::EngineTest::TearDown();
  }
  fs::path previousRoot_;
};

// The key is the first value of a row because it is the first field of the schema.
std::vector<std::string> Keys(const Table::SerializeTableSchema& s) {
  std::vector<std::string> keys;
  for (const auto& r : s.rows) keys.push_back(r.datas.at(0));
  return keys;
}

}  // namespace

TEST_F(ImportTest, SchemaTakesDataRowsBelowTheHeadersWithoutSkippedColumns) {
  // Column C is skipped through the DB_IGNORE above its name, and column E has neither name nor
  // type. Among the rows below the types, row 6 has no key and rows 7 and 8 start with markers, so
  // only rows 5 and 9 are data.
  const std::string csv =
      "title row,,DB_IGNORE,\n"
      "DB_FIELD_NAMES,val,dropped,strVal,\n"
      "DB_IGNORE,ignored,,,\n"
      "DB_FIELD_TYPES,list_float,int,list_string,\n"
      "  ENERGY_DATA ,\"30,60\",9,a,note\n"
      ",1,2,3,no key\n"
      "DB_IGNORE,1,2,3,marker\n"
      "DB_FIELD_NAMES,1,2,3,marker\n"
      "SELL_RATE,0.5,9,,\n";
  std::vector<std::string> errors;
  const auto built = BuildSchema("Define", DBExcelGridOf(csv), errors);
  ASSERT_TRUE(built) << errors.front();
  const auto& schema = built->schema;
  ASSERT_EQ(schema.fieldInfos.size(), 3u);
  EXPECT_EQ(schema.fieldInfos[0].name, "key");
  EXPECT_EQ(schema.fieldInfos[1].name, "val");
  EXPECT_EQ(schema.fieldInfos[2].name, "strVal");
  EXPECT_EQ(Keys(schema), (std::vector<std::string>{"ENERGY_DATA", "SELL_RATE"}));
  // The values of skipped columns are gone, so datas and fieldInfos share the same indexes; the
  // key has lost its spaces.
  EXPECT_EQ(schema.rows[0].datas, (std::vector<std::string>{"ENERGY_DATA", "30,60", "a"}));
  EXPECT_EQ(schema.rows[0].sheetRow, 5);
  EXPECT_EQ(schema.rows[1].sheetRow, 9);
  EXPECT_EQ(built->origin.namesRow, 2);
  EXPECT_EQ(built->origin.typesRow, 4);
  EXPECT_EQ(built->columns.size(), 5u);  // the generator sees every column, skipped ones marked
  EXPECT_TRUE(built->columns[2].skip);
}

TEST_F(ImportTest, DefineSheetRoundTripsThroughItsAssetIntoTheLookups) {
  const fs::path sheets = tempDir() / "sheets", content = tempDir() / "content";
  fs::create_directories(sheets);
  // The stream is a temporary and closes at the end of the statement, so the importer sees the
  // complete file. The memo column has no type and its text goes nowhere.
  std::ofstream(sheets / "Define.csv", std::ios::binary)
      << "DB_FIELD_NAMES,val,strVal,memo\r\nDB_FIELD_TYPES,list_float,list_string,\r\n"
         "ENERGY_DATA,\"30,60,1,300,5\",,\"start, cap\"\r\nDEFAULT_UNIT,,\"Unit0001,Unit0002\",\r\n"
         "SELL_RATE,0.5,,\r\n";
  const ImportRun run = ImportSheets(sheets, content);
  ASSERT_TRUE(run.problems.empty()) << run.problems.front();
  ASSERT_EQ(run.written, (std::vector<fs::path>{content / "TableDefine.json"}));
  // Importing again leaves the unchanged asset alone.
  EXPECT_TRUE(ImportSheets(sheets, content).written.empty());

  // Has to come before the first lookup, which finds the new asset through this root.
  engine::Resources::SetRoot(content);
  const auto* energy = Table::TableAccess::GetTableDefineData(Table::TableItemKeys::ENERGY_DATA);
  ASSERT_NE(energy, nullptr);
  EXPECT_EQ(energy->val(), (std::vector<float>{30, 60, 1, 300, 5}));
  EXPECT_EQ(Table::TableAccess::GetTableDefineData("DEFAULT_UNIT")->strVal(),
            (std::vector<std::string>{"Unit0001", "Unit0002"}));
  // Value() gives the single number of a one-entry list as a plain float.
  EXPECT_FLOAT_EQ(Table::TableAccess::GetTableDefineData("SELL_RATE")->Value(), 0.5f);
  const auto* rows = Table::TableAccess::GetTableDefineDictionary();
  ASSERT_NE(rows, nullptr);
  std::vector<std::string> order;
  for (const auto& [key, row] : *rows) order.push_back(key);
  // Sheet order, not alphabetical order, which would put DEFAULT_UNIT first.
  EXPECT_EQ(order, (std::vector<std::string>{"ENERGY_DATA", "DEFAULT_UNIT", "SELL_RATE"}));
  EXPECT_EQ(Table::TableAccess::GetTableDefine()->sheetName, "Define");
}

TEST_F(ImportTest, ProblemsNameTheSheetRowAndColumnAndKeepTheOtherRows) {
  const fs::path sheets = tempDir() / "sheets", content = tempDir() / "content";
  fs::create_directories(sheets);
  // Row 3 has an unreadable entry and row 5 repeats its key, while row 4 is sound.
  std::ofstream(sheets / "Define.csv") << "DB_FIELD_NAMES,val,strVal\nDB_FIELD_TYPES,list_float,list_string\n"
                                          "A,\"1,x\",\nB,2,\nA,3,\n";
  std::ofstream(sheets / "Nothing.csv") << "DB_FIELD_NAMES,a\nDB_FIELD_TYPES,int\n";
  // This text has a stray quote that the CSV reader would refuse, so the count of three problems
  // below also shows that the IGNORE_ file was passed over.
  std::ofstream(sheets / "IGNORE_Draft.csv") << "not read at all \"\n";
  const ImportRun run = ImportSheets(sheets, content);
  std::string all;
  for (const auto& p : run.problems) all += p + "\n";
  EXPECT_NE(all.find("sheet \"Define\", row 3, column \"val\": \"x\" is not"), std::string::npos) << all;
  EXPECT_NE(all.find("sheet \"Define\", row 5: the key \"A\" is already taken"), std::string::npos) << all;
  EXPECT_NE(all.find("sheet \"Nothing\" (Nothing.csv): no generated table class"), std::string::npos) << all;
  EXPECT_EQ(run.problems.size(), 3u) << all;

  // Reads the asset file directly, without the resource root or the table cache.
  Table::TableDefine table;
  std::string error;
  ASSERT_TRUE(Table::ReadTableAssetFile(content / "TableDefine.json", table, error)) << error;
  EXPECT_EQ(table.GetKeys(), (std::vector<std::string>{"A", "B"}));
  // The first row A wins and keeps the readable part of "1,x"; the 3 from the repeated row is not
  // used.
  EXPECT_EQ(table.GetData("A")->val(), (std::vector<float>{1}));
}
