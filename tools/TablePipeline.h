#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tables/DBHelper.h"
#include "tables/FieldInfo.h"
#include "tools/CodeGen.h"

namespace Tamborel::Tools {

// One sheet as read from the sheets folder.
struct SheetSource {
  std::string sheetName;
  std::string file;  // where it came from, for messages
  Table::DBHelper::Grid grid;
};

// Every sheet of `folder`: each .csv file is one sheet named after the file, each .xlsx workbook gives
// its worksheets; names containing "&" or "IGNORE_" are left out. Sources are read in file-name order.
std::vector<SheetSource> ReadSheets(const std::filesystem::path& folder, std::vector<std::string>& errors);

// A sheet turned into what the import and the generator read.
struct BuiltSchema {
  // Columns and rows of the import: skipped columns removed, the key (trimmed) first in every row.
  Table::SerializeTableSchema schema;
  // Every column descriptor in column order, skipped ones included (the generator's input).
  std::vector<Table::FieldInfo> columns;
  SheetOrigin origin;
};

// The data rows are the rows below both header rows whose first cell is not empty and is no marker.
// A sheet without both header rows is refused (none, with the reason in `errors`).
std::optional<BuiltSchema> BuildSchema(const std::string& sheetName, const Table::DBHelper::Grid& grid,
                                       std::vector<std::string>& errors);

// `wv-tools gen`: the table classes of every sheet into outRoot/generated, and the missing
// hand-editable files into outRoot when `handEditable`. Nothing is written when a sheet is refused.
// Generated files that no sheet produces any more are removed.
GenReport Generate(const std::filesystem::path& sheetsFolder, const std::filesystem::path& outRoot,
                   bool handEditable);

// `wv-tools check-gen`: generates into a temporary folder and lists every file of tablesRoot/generated
// that is missing, extra or different. Generation errors are listed too.
std::vector<std::string> CheckGenerated(const std::filesystem::path& sheetsFolder,
                                        const std::filesystem::path& tablesRoot);

struct ImportRun {
  std::vector<std::string> problems;
  std::vector<std::filesystem::path> written;  // assets whose text changed
  int tables = 0;                              // assets produced
};

// `wv-tools import`: every sheet through its generated table class into outDir/<TableClass>.json.
ImportRun ImportSheets(const std::filesystem::path& sheetsFolder, const std::filesystem::path& outDir);

}  // namespace Tamborel::Tools
