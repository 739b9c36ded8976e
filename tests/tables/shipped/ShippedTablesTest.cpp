#include <gtest/gtest.h>

#include "engine/res/Resources.h"
#include "tables/TableAccess_TableDefine_Extensions.h"
#include "tables/TableAsset.h"
#include "tables/TableCapsuleGroupData.h"
#include "tables/TableDropItemData.h"
#include "tables/generated/TableAccess.h"
#include "tests/support/EngineTest.h"
#include "tests/tables/shipped/AllTables.h"
#include "tools/TablePipeline.h"

namespace {

using namespace Tamborel::Table;

class ShippedTables : public wvtest::EngineTest {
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
};

TEST_F(ShippedTables, EverySheetImportsLoadsAndInitialisesWithoutAProblem) {
  const Tamborel::Tools::ImportRun run = Tamborel::Tools::ImportSheets(WV_SHEETS_DIR, tempDir());
  EXPECT_TRUE(run.problems.empty()) << run.problems.front();
  EXPECT_EQ(run.tables, 59);
#define WV_LOAD_TABLE(T) EXPECT_NE(TableAccess::Get##T##Dictionary(), nullptr) << #T;
  WV_ALL_TABLES(WV_LOAD_TABLE)
#undef WV_LOAD_TABLE
  EXPECT_TRUE(TableAccess::CheckDefineTable().empty());
  // Drops and capsule groups are expanded once each, so a cycle in the content would be reported.
  for (const auto& [key, drop] : *TableAccess::GetTableDropItemDictionary()) drop.GetAllRawItemDatas(false);
  for (const auto& [key, group] : *TableAccess::GetTableCapsuleGroupDictionary()) group.CapsuleDatas();
  EXPECT_TRUE(Errors().empty()) << Errors().front();
  // The rows that other parts of the game name.
  for (const char* key : {"CostOnly0200", "CostOnly0201", "CostOnly0300", "CostOnly0301"})
    EXPECT_NE(TableAccess::GetTableShopData(key), nullptr) << key;
  EXPECT_NE(TableAccess::GetTableDrawItemData("Draw00000"), nullptr);
  EXPECT_NE(TableAccess::GetTableDropItemData("MonthlyCard00001"), nullptr);
  EXPECT_NE(TableAccess::GetTableDropItemData("SpecialMonthlyCard00001"), nullptr);
  EXPECT_NE(TableAccess::GetTablePlanetData("Planet0000"), nullptr);
  EXPECT_NE(TableAccess::GetTableItemData("None"), nullptr);
  EXPECT_NE(TableAccess::GetTableUnitData("Global000000"), nullptr);
}

}  // namespace
