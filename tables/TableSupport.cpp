/*
 * Supports the sheet import with names for field types, located error messages and the steps that
 * turn a sheet row into a TableRowCells. PlanImport matches declared fields to sheet columns,
 * CellsOfRow applies that plan to a row, and ReportRowProblems copies what was reported through
 * CellRef into the ImportReport. A missing column or a rejected row clears report.ok, while
 * duplicate keys and cell problems just add messages.
 */
#include <string>

#include "framework/TextCompare.h"
#include "tables/BasicFieldType.h"
#include "tables/ITable.h"
#include "tables/TableRowCells.h"

namespace Tamborel::Table {
namespace {

struct TypeName {
  std::string_view name;
  BasicFieldType value;
};
// Both lookups below scan this table, so a type without an entry has no name and cannot be parsed.
constexpr TypeName kTypes[] = {
    {"Undefined", BasicFieldType::Undefined},
    {"Bool", BasicFieldType::Bool},
    {"Int", BasicFieldType::Int},
    {"Float", BasicFieldType::Float},
    {"Double", BasicFieldType::Double},
    {"Long", BasicFieldType::Long},
    {"String", BasicFieldType::String},
    {"ULong", BasicFieldType::ULong},
    {"Enum", BasicFieldType::Enum},
    {"Vector2", BasicFieldType::Vector2},
    {"Vector3", BasicFieldType::Vector3},
    {"Vector4", BasicFieldType::Vector4},
    {"Color", BasicFieldType::Color},
    {"EngineObject", BasicFieldType::EngineObject},
    {"Texture2D", BasicFieldType::Texture2D},
    {"Material", BasicFieldType::Material},
    {"AudioClip", BasicFieldType::AudioClip},
};

std::string Where(std::string_view sheet, int row) {
  return "sheet \"" + std::string(sheet) + "\", row " + std::to_string(row);
}

}  // namespace

// Returns an empty view for a value not in kTypes; the other names are string literals and never
// dangle.
std::string_view BasicFieldTypeName(BasicFieldType type) {
  for (const auto& t : kTypes) {
    if (t.value == type) return t.name;
  }
  return {};
}

// Case is ignored, so "vector2" gives Vector2.
std::optional<BasicFieldType> ParseBasicFieldType(std::string_view name) {
  for (const auto& t : kTypes) {
    if (EqualsIgnoreCase(t.name, name)) return t.value;
  }
  return std::nullopt;
}

// messages_ is mutable, so a problem can be recorded through the const row that SetData receives.
// A CellRef with no row drops the report.
void CellRef::Report(std::string_view problem) const {
  if (!row_) return;
  std::string msg = Where(row_->sheetName_, row_->sheetRow_);
  // Falls back to the number when the index has no name: index 7 with three column names prints
  // "cell 7".
  if (index_ >= 0 && static_cast<size_t>(index_) < row_->columnNames_.size()) {
    msg += ", column \"" + row_->columnNames_[static_cast<size_t>(index_)] + "\"";
  } else {
    msg += ", cell " + std::to_string(index_);
  }
  msg += ": ";
  msg += problem;
  row_->messages_.push_back(std::move(msg));
}

namespace detail {

// The key takes slot 0 of columnNames but has no slot in columnOfField, so field j is
// columnOfField[j] and columnNames[j + 1].
ImportPlan PlanImport(std::span<const FieldDecl> fields, const SerializeTableSchema& schema,
                      ImportReport& report) {
  ImportPlan plan;
  plan.columnNames.push_back("key");
  for (const FieldDecl& f : fields) {
    const std::string wanted = ITable::RemoveUnderBarToken(f.name);
    // Stays -1 when nothing matches, and is still pushed below so that columnOfField keeps one
    // entry per field. The first column of a repeated name wins.
    int column = -1;
    for (size_t c = 0; c < schema.fieldInfos.size(); ++c) {
      if (schema.fieldInfos[c].name == wanted) {
        column = static_cast<int>(c);
        break;
      }
    }
    if (column < 0) {
      report.ok = false;
      report.problems.push_back("sheet \"" + schema.sheetName + "\": no column \"" + wanted +
                                "\" for the field " + std::string(f.name));
    }
    plan.columnOfField.push_back(column);
    plan.columnNames.push_back(wanted);
  }
  return plan;
}

std::optional<TableRowCells> CellsOfRow(const ImportPlan& plan, const SerializeTableSchema& schema,
                                        const SerializeTableSheetRow& row, ImportReport& report) {
  const auto fail = [&](const std::string& why) -> std::optional<TableRowCells> {
    report.ok = false;
    report.problems.push_back(Where(schema.sheetName, row.sheetRow) + ": " + why + "; the row is left out");
    return std::nullopt;
  };
  if (row.datas.empty()) return fail("the row has no key");
  const size_t dataCells = row.datas.size() - 1;
  // The key is not counted: a row of 4 cells has 3 data cells and needs a class with at least 3
  // fields.
  if (dataCells > plan.columnOfField.size()) {
    return fail("the row has " + std::to_string(dataCells) + " data cells but the row class has " +
                std::to_string(plan.columnOfField.size()) + " fields");
  }
  std::vector<std::optional<std::string>> cells;
  cells.reserve(plan.columnOfField.size() + 1);
  cells.emplace_back(row.datas[0]);
  for (size_t j = 0; j < plan.columnOfField.size(); ++j) {
    const int column = plan.columnOfField[j];
    // One unmatched field in the plan is enough to reject each row given to it.
    if (column < 0) return fail("no column for the field \"" + plan.columnNames[j + 1] + "\"");
    // The column index is used on row.datas unchanged, so fieldInfos and datas must share one
    // layout, key cell included.
    if (static_cast<size_t>(column) >= row.datas.size()) {
      return fail("the row is too short for the column \"" + plan.columnNames[j + 1] + "\"");
    }
    cells.emplace_back(row.datas[static_cast<size_t>(column)]);
  }
  return TableRowCells(std::move(cells), schema.sheetName, row.sheetRow, plan.columnNames);
}

// Leaves report.ok as it is, unlike a row rejected by CellsOfRow.
void ReportDuplicate(const SerializeTableSchema& schema, const SerializeTableSheetRow& row,
                     ImportReport& report) {
  report.problems.push_back(Where(schema.sheetName, row.sheetRow) + ": the key \"" +
                            (row.datas.empty() ? std::string() : row.datas[0]) +
                            "\" is already taken by an earlier row; this row is left out");
}

void ReportRowProblems(const TableRowCells& cells, ImportReport& report) {
  for (const std::string& m : cells.messages()) report.problems.push_back(m);
}

}  // namespace detail
}  // namespace Tamborel::Table
