#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tables/DBHelper.h"

namespace Tamborel::Tools {

// A workbook that cannot be read: not a zip, a part missing or malformed, a limit exceeded.
class WorkbookError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Bounds on what a workbook may make the reader hold: a workbook is a zip archive, and a small archive
// can inflate to any size, so every part is read with a cap instead of trusting its stated size.
struct WorkbookLimits {
  uint64_t maxFileBytes = 64ull << 20;
  uint64_t maxEntries = 10'000;
  uint64_t maxPartBytes = 64ull << 20;    // one part, inflated
  uint64_t maxTotalBytes = 256ull << 20;  // all parts read, inflated; and all cell texts copied
  uint64_t maxCells = 4'000'000;          // rows x columns of one sheet's used block
};

// The used block of one worksheet: from A1 to the last row and the last column that hold any text,
// as the displayed cell texts, "" for an empty cell.
struct SheetCells {
  int rows = 0;
  int columns = 0;
  std::vector<std::string> texts;  // row-major, rows x columns
  const std::string& At(int row, int column) const {
    return texts[static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column)];
  }
};

// A cell address: row from 1, column from 0 (A).
struct CellAddress {
  int row = 0;
  int column = 0;
  std::string ToString() const;  // "A5"
  bool operator==(const CellAddress&) const = default;
};

// Reads the sheets of a workbook. The source is one of:
// - an .xlsx workbook, read in memory (nothing is extracted to disk) within WorkbookLimits;
// - one .csv file (RFC 4180, UTF-8): a single sheet named after the file;
// - a folder: every .csv file in it, in file-name order, each a sheet named after its file.
// A CSV sheet gives exactly the grid that a worksheet with the same cells gives.
class DBExcelDataHelper {
 public:
  using Grid = Table::DBHelper::Grid;
  static constexpr std::string_view KEYS_RANGE = "a:a";

  // Reads the source at `path`; a path with nothing there is a new, empty workbook. With
  // `useNewWorkbook` an existing file is left untouched and the helper stands for an empty workbook
  // at a new path beside it (see Path()). Throws WorkbookError when the source cannot be read.
  explicit DBExcelDataHelper(std::filesystem::path path, bool useNewWorkbook = false,
                             WorkbookLimits limits = {});

  // The file this workbook is, or would be saved as.
  const std::filesystem::path& Path() const { return path_; }

  // Every worksheet name in workbook order, without the names that contain "&" or "IGNORE_".
  std::vector<std::string> GetSheetNames() const;
  // The sheet's cells, or null when there is no sheet of that name.
  const SheetCells* GetSheetData(std::string_view sheetName) const;
  // The first cell of column A whose trimmed text equals `token` without regard to letter case; none
  // when there is no such sheet. Throws WorkbookError when no cell of column A matches.
  std::optional<CellAddress> GetRowForSheet(std::string_view sheetName, std::string_view token) const;
  std::optional<CellAddress> GetFieldNameRowForSheet(std::string_view sheetName) const;
  std::optional<CellAddress> GetFieldTypeRowForSheet(std::string_view sheetName) const;
  // Row r (from 0) of the block from A1: the texts of sheet row r + 1, one per column of the block.
  static Grid GetFields(std::string_view sheetName, const SheetCells& cells);

  // The path a new workbook is written to instead of `path` when that file exists.
  static std::filesystem::path NewWorkbookPath(const std::filesystem::path& path);

  // A sheet from CSV text (exposed for the tools and tests). Throws WorkbookError on malformed text.
  static SheetCells CellsFromCsv(std::string_view text, const std::string& where,
                                 const WorkbookLimits& limits = {});

 private:
  std::filesystem::path path_;
  std::vector<std::pair<std::string, SheetCells>> sheets_;
};

}  // namespace Tamborel::Tools
