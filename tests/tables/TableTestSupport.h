#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/res/Resources.h"
#include "tables/TableAsset.h"
#include "tests/support/EngineTest.h"

namespace tablestest {

// A fresh resources root with no table loaded; tables are written into it as assets, from rows given
// by column name, and loaded through the ordinary lookups.
class TableFixture : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Tamborel::Table::TableCache::ResetAll();
    engine::Resources::SetRoot(tempDir());
  }
  void TearDown() override {
    Tamborel::Table::TableCache::ResetAll();
    EngineTest::TearDown();
  }

  // Writes the asset "Table<sheet>" with `columns` (after the key) and `rows` (key first).
  template <class TTable>
  void Write(const std::string& sheet, const std::vector<std::string>& columns,
             std::vector<std::vector<std::string>> rows) {
    Tamborel::Table::SerializeTableSchema schema;
    schema.sheetName = sheet;
    Tamborel::Table::FieldInfo key;
    key.name = "key";
    schema.fieldInfos.push_back(key);
    for (const std::string& column : columns) {
      Tamborel::Table::FieldInfo info;
      info.name = column;
      schema.fieldInfos.push_back(info);
    }
    int sheetRow = 3;
    for (auto& row : rows) schema.rows.push_back({std::move(row), sheetRow++});
    TTable table;
    const auto report = table.ImportWithReport(schema);
    ASSERT_TRUE(report.ok) << (report.problems.empty() ? std::string() : report.problems.front());
    std::ofstream(tempDir() / ("Table" + sheet + ".json")) << Tamborel::Table::WriteTableAsset(table);
  }
};

}  // namespace tablestest
