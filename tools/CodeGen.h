#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tables/FieldInfo.h"

namespace Tamborel::Tools {

// Where a sheet's header rows stand, so that a refused column can be named by sheet, row and column.
struct SheetOrigin {
  std::string sheetName;
  int namesRow = 0;  // 1-based sheet row of the column-name row, 0 when unknown
  int typesRow = 0;  // 1-based sheet row of the column-type row, 0 when unknown
};

// What a generation did: refusals (nothing of that file was written), warnings, and the files whose
// text was written.
struct GenReport {
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  std::vector<std::filesystem::path> written;
  // Every file the run stands behind, written now or already up to date.
  std::vector<std::filesystem::path> produced;
  bool ok() const { return errors.empty(); }
};

// The names one table is generated under.
struct TableNames {
  std::string sheetName;   // "Define"
  std::string tableClass;  // "TableDefine"
  std::string rowClass;    // "TableDefineData"
  std::string baseClass;   // "BaseTableDefineData"
  static TableNames ForSheet(std::string_view sheetName);
};

// The table class generator: turns sheet header rows into the C++ sources of the table model.
//
// Sheet text becomes code here, so every name that reaches the output is checked first: column names,
// enumeration names, class names and Define keys must be C++ identifiers that are no keyword and no
// name the row base already uses; constant values are written as escaped string literals; duplicate
// names are reported. A refused file is not written at all.
//
// Generated files (those under `generated/`) are rewritten when their text changes; the hand-editable
// ones (the row class and the lookup companion) are written only when missing. The shared text buffer
// holds one file at a time: the generator runs on one thread.
class CodeGen {
 public:
  // Starts a file in the shared buffer: the generator's mark, then the include lines.
  static void CodeGenBase(const std::vector<std::string>& includeLines, bool overWrite);
  // Writes `text` as folder/fileName. An existing file is left alone unless `force`; a file whose text
  // is already `text` is not touched. Refuses file names with path separators or "..".
  static bool WriteFile(std::string_view text, const std::filesystem::path& folder, std::string_view fileName,
                        bool force, GenReport& report);

  // generated/<className>.h: the table asset class.
  static bool CodeGenDBAssetData(const std::filesystem::path& folder, std::string_view className,
                                 std::string_view rowClassName, GenReport& report);
  // generated/<className>.h and .cpp: the row base with one field per column.
  static bool CodeGenBaseDBData(const std::filesystem::path& folder, std::string_view className,
                                const std::vector<Table::FieldInfo>& columns, const SheetOrigin& origin,
                                GenReport& report);
  // generated/<className>.h and .cpp: a row base without columns.
  static bool CodeGenSampleBaseDBData(const std::filesystem::path& folder, std::string_view className,
                                      GenReport& report);
  // <className>.h and .cpp: the hand-editable row class, only when missing.
  static bool CodeGenDBData(const std::filesystem::path& folder, std::string_view className,
                            GenReport& report);
  // generated/<prefix>TableAccess_<table>.h and .cpp: the lookups of one table.
  static bool CodeGenTableAccess(const std::filesystem::path& folder, std::string_view tableClassName,
                                 std::string_view rowClassName, std::string_view prefix, GenReport& report);
  // <prefix>TableAccess_<table>_Extensions.h: the companion for hand-written lookups, only when missing.
  static bool CodeGenTableAccessExtensions(const std::filesystem::path& folder,
                                           std::string_view tableClassName, std::string_view rowClassName,
                                           std::string_view prefix, GenReport& report);
  // generated/<className>.h: one constant per key of every sheet whose name contains "Define".
  static bool CodeGenDBKeys(const std::filesystem::path& folder, std::string_view className,
                            const std::vector<Table::SerializeTableSchema>& schemas, GenReport& report);
  // generated/TableAccess.h: every lookup block and companion of `tables`.
  static bool CodeGenTableAccessIndex(const std::filesystem::path& folder,
                                      const std::vector<TableNames>& tables, GenReport& report);
  // generated/TableRegistry.h and .cpp: sheet name to table factory, for the import.
  static bool CodeGenTableRegistry(const std::filesystem::path& folder, const std::vector<TableNames>& tables,
                                   GenReport& report);

  // The checks the operations above run, for a driver that wants to refuse a whole run up front.
  static void CheckColumns(std::string_view className, const std::vector<Table::FieldInfo>& columns,
                           const SheetOrigin& origin, GenReport& report);
  // The key constants of the Define sheets, in order, each once; refusals and duplicates reported.
  static std::vector<std::string> CollectDefineKeys(const std::vector<Table::SerializeTableSchema>& schemas,
                                                    GenReport& report);

  // The shared buffer (for tests).
  static std::string& Buffer();
};

// A name that can stand in C++ source as declared: an identifier, no keyword, not reserved.
bool IsCppIdentifier(std::string_view name);
// `text` as a C++ string literal, quotes included.
std::string CppStringLiteral(std::string_view text);
// A file name that stays inside its folder: not empty, no path separators, no "..".
bool IsSafeFileName(std::string_view name);

}  // namespace Tamborel::Tools
