#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/SerializeTypes.h"
#include "tables/FieldInfo.h"
#include "tables/ITableData.h"

namespace Tamborel::Table {

// What an import reports: whether every row was taken, and each problem with its sheet and row.
struct ImportReport {
  bool ok = true;
  std::vector<std::string> problems;
};

// Base of every table asset: its sheet name and its rows by key, in sheet order.
class ITable {
 public:
  virtual ~ITable() = default;
  std::string sheetName;

  virtual int Count() const = 0;
  virtual std::vector<std::string> GetKeys() const = 0;
  virtual const ITableData* GetITableData(const std::string& key) const = 0;
  // Replaces every row with the rows of the sheet. True when every row was taken.
  bool Import(const SerializeTableSchema& schema) { return ImportWithReport(schema).ok; }
  virtual ImportReport ImportWithReport(const SerializeTableSchema& schema) = 0;
  // Every row in order, for the asset writer and the loader.
  virtual void ForEachRow(const std::function<void(ITableData&)>& fn) = 0;
  // Adds a row read from an asset; false (and the row is dropped) when its key is taken.
  virtual bool AddStoredRow(const std::function<void(ITableData&)>& fill) = 0;
  virtual void Clear() = 0;

  static std::string RemoveUnderBarToken(std::string_view fieldName) {
    return std::string(!fieldName.empty() && fieldName.front() == '_' ? fieldName.substr(1) : fieldName);
  }
};

// The typed table base: T is the hand-written row class `Table<X>Data`. Derived assets provide the row
// dictionary (`tableDatas`).
template <class T>
class ITableT : public ITable {
 public:
  virtual SerializeDictionaryString<T>& tableDatas() = 0;
  virtual const SerializeDictionaryString<T>& tableDatas() const = 0;

  int Count() const override { return tableDatas().Count(); }
  std::vector<std::string> GetKeys() const override {
    std::vector<std::string> keys;
    for (const auto& [k, v] : tableDatas()) keys.push_back(k);
    return keys;
  }
  const ITableData* GetITableData(const std::string& key) const override { return GetData(key); }
  // The row stored under exactly `key`, or null.
  const T* GetData(const std::string& key) const { return tableDatas().TryGet(key); }

  void ForEachRow(const std::function<void(ITableData&)>& fn) override {
    for (auto& [k, row] : tableDatas()) fn(row);
  }
  bool AddStoredRow(const std::function<void(ITableData&)>& fill) override {
    T row;
    fill(row);
    if (tableDatas().ContainsKey(row.Key())) return false;
    const std::string key = row.Key();
    tableDatas().insert_or_assign(key, std::move(row));
    return true;
  }
  void Clear() override { tableDatas().clear(); }

  ImportReport ImportWithReport(const SerializeTableSchema& schema) override;
};

// Shared, non-template part of the import (in ITable.cpp).
namespace detail {
struct ImportPlan {
  std::vector<int> columnOfField;  // per declared field: the schema column, or -1
  std::vector<std::string> columnNames;
};
ImportPlan PlanImport(std::span<const FieldDecl> fields, const SerializeTableSchema& schema,
                      ImportReport& report);
// The value list of one row, or none (with the problem reported) when the row does not fit.
std::optional<TableRowCells> CellsOfRow(const ImportPlan& plan, const SerializeTableSchema& schema,
                                        const SerializeTableSheetRow& row, ImportReport& report);
void ReportDuplicate(const SerializeTableSchema& schema, const SerializeTableSheetRow& row,
                     ImportReport& report);
void ReportRowProblems(const TableRowCells& cells, ImportReport& report);
}  // namespace detail

template <class T>
ImportReport ITableT<T>::ImportWithReport(const SerializeTableSchema& schema) {
  ImportReport report;
  auto& rows = tableDatas();
  rows.clear();
  sheetName = schema.sheetName;
  const T prototype;
  const detail::ImportPlan plan = detail::PlanImport(prototype.DeclaredFields(), schema, report);
  // A row that does not fit is reported and left out; the rows after it are still taken.
  for (const SerializeTableSheetRow& sheetRow : schema.rows) {
    std::optional<TableRowCells> cells = detail::CellsOfRow(plan, schema, sheetRow, report);
    if (!cells) continue;
    T row;
    row.SetData(*cells);
    detail::ReportRowProblems(*cells, report);
    if (rows.ContainsKey(row.Key())) {
      detail::ReportDuplicate(schema, sheetRow, report);
      continue;
    }
    const std::string key = row.Key();
    rows.insert_or_assign(key, std::move(row));
  }
  return report;
}

}  // namespace Tamborel::Table
