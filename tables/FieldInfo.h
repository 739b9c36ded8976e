#pragma once
#include <string>
#include <vector>

#include "tables/BasicFieldType.h"

namespace Tamborel::Table {

// The descriptor of one sheet column.
struct FieldInfo {
  std::string name;
  BasicFieldType type = BasicFieldType::Undefined;
  std::string enumName;
  bool skip = false;
  bool isList = false;
  bool is2DList = false;
  bool isCustom = false;
  bool operator==(const FieldInfo&) const = default;
};

// One data row of a sheet: its cell texts in column order, the key first.
struct SerializeTableSheetRow {
  std::vector<std::string> datas;
  int sheetRow = 0;  // 1-based row of the sheet, for messages
};

// One imported sheet.
struct SerializeTableSchema {
  std::string sheetName;
  std::vector<FieldInfo> fieldInfos;
  std::vector<SerializeTableSheetRow> rows;
};

// One imported workbook.
struct SerializeTable {
  std::vector<SerializeTableSchema> sheets;
};

}  // namespace Tamborel::Table
