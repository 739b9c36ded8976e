#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tamborel::Table {

class TableRowCells;

// One cell handed to a getter: its text, or none, and where it came from (for messages).
class CellRef {
 public:
  CellRef(const TableRowCells* row, int index) : row_(row), index_(index) {}
  // The cell text, or none when the row has no such cell.
  std::optional<std::string_view> Text() const;
  // Reports a cell that could not be read as written, naming the sheet, row and column.
  void Report(std::string_view problem) const;

 private:
  const TableRowCells* row_;
  int index_;
};

// The value list of one row as the import hands it to a row's SetData: the key first, then one cell
// per declared field in declaration order. It carries the sheet, row and column names for messages
// and counts the problems reported.
class TableRowCells {
 public:
  TableRowCells() = default;
  TableRowCells(std::vector<std::optional<std::string>> cells, std::string sheetName = {}, int sheetRow = 0,
                std::vector<std::string> columnNames = {})
      : cells_(std::move(cells)),
        sheetName_(std::move(sheetName)),
        sheetRow_(sheetRow),
        columnNames_(std::move(columnNames)) {}
  // Convenience for code and tests: every entry is a present text.
  static TableRowCells FromTexts(std::vector<std::string> texts);

  CellRef operator[](int index) const { return CellRef(this, index); }
  int size() const { return static_cast<int>(cells_.size()); }
  int problems() const { return static_cast<int>(messages_.size()); }
  // Every problem reported, each naming the sheet, row and column.
  const std::vector<std::string>& messages() const { return messages_; }

 private:
  friend class CellRef;
  std::vector<std::optional<std::string>> cells_;
  std::string sheetName_;
  int sheetRow_ = 0;
  std::vector<std::string> columnNames_;
  mutable std::vector<std::string> messages_;
};

}  // namespace Tamborel::Table
