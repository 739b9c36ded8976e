#pragma once
#include <span>
#include <string>
#include <string_view>

#include "tables/FieldVisitor.h"
#include "tables/TableRowCells.h"

namespace Tamborel::Table {

// A declared column of a generated row class, in declaration order (the key is not listed).
struct FieldDecl {
  std::string_view name;      // the stored field's name, "_grade"
  std::string_view typeName;  // the declared C++ type, "GradeType", "std::vector<int32_t>"
};

// Base of every table row: the row key and the operations the import and the loader use.
class ITableData {
 public:
  ITableData() = default;
  explicit ITableData(std::string key) : _key(std::move(key)) {}
  virtual ~ITableData() = default;

  const std::string& Key() const { return _key; }
  void SetKey(std::string key) { _key = std::move(key); }

  // Fills the row from one imported sheet row: the key, then one cell per declared field.
  virtual void SetData(const TableRowCells& list) = 0;
  // Derives the row's computed fields once, when its table is loaded.
  virtual void Initialize() {}
  // Visits the stored fields ("_key" first) to read or write the table asset.
  virtual void VisitFields(FieldVisitor& visitor) = 0;
  // The declared columns of the generated row base, in declaration order.
  virtual std::span<const FieldDecl> DeclaredFields() const = 0;

 protected:
  std::string _key;
};

}  // namespace Tamborel::Table
