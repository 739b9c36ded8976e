/*
 * Gives the table-asset reader one row type with scalars, strings, vectors, colours, enums and
 * lists of these, held in a dictionary keyed by string. The row hands its members to a field
 * visitor one after another, so the visitor, not the row, decides what happens to each. Nothing
 * here is filled from sheet cells.
 */
#pragma once
// A table whose row has every stored field kind, for the tests and the fuzzing of the table-asset
// reader: kinds that no shipped table uses yet (64-bit integers, doubles, vectors) are read too.
#include <span>
#include <string>
#include <vector>

#include "framework/Enums.h"
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"

namespace wvtest {

using Tamborel::Table::FieldDecl;
using Tamborel::Table::FieldVisitor;
using Tamborel::Table::ITableData;
using Tamborel::Table::TableRowCells;

struct WideRow : ITableData {
  bool b = false;
  int32_t i32 = 0;
  int64_t i64 = 0;
  uint64_t u64 = 0;
  float f = 0;
  double d = 0;
  std::string s;
  engine::Vector2 v2;
  engine::Vector3 v3;
  engine::Vector4 v4;
  engine::Color c;
  std::vector<bool> lb;
  std::vector<int32_t> li32;
  std::vector<int64_t> li64;
  std::vector<uint64_t> lu64;
  std::vector<float> lf;
  std::vector<double> ld;
  std::vector<std::string> ls;
  std::vector<engine::Vector2> lv2;
  std::vector<engine::Vector3> lv3;
  std::vector<engine::Vector4> lv4;
  std::vector<engine::Color> lc;
  UnitType unit = UnitType::None;
  std::vector<UnitType> units;

  // Empty because the fields travel through VisitFields; a row given sheet cells keeps its
  // defaults.
  void SetData(const TableRowCells&) override {}
  // Pairs each stored name with its member. A new member needs a line here too, or no visitor gets
  // to see it.
  void VisitFields(FieldVisitor& v) override {
    v.Field("_key", _key);
    v.Field("_b", b);
    v.Field("_i32", i32);
    v.Field("_i64", i64);
    v.Field("_u64", u64);
    v.Field("_f", f);
    v.Field("_d", d);
    v.Field("_s", s);
    v.Field("_v2", v2);
    v.Field("_v3", v3);
    v.Field("_v4", v4);
    v.Field("_c", c);
    v.Field("_lb", lb);
    v.Field("_li32", li32);
    v.Field("_li64", li64);
    v.Field("_lu64", lu64);
    v.Field("_lf", lf);
    v.Field("_ld", ld);
    v.Field("_ls", ls);
    v.Field("_lv2", lv2);
    v.Field("_lv3", lv3);
    v.Field("_lv4", lv4);
    v.Field("_lc", lc);
    VisitEnum(v, "_unit", unit);
    VisitEnumList(v, "_units", units);
  }
  std::span<const FieldDecl> DeclaredFields() const override { return {}; }
};

class WideTable : public Tamborel::Table::ITableT<WideRow> {
 public:
  // Both overloads hand out the same dictionary, so rows added through this one are seen through
  // the const one.
  Tamborel::SerializeDictionaryString<WideRow>& tableDatas() override { return rows_; }
  const Tamborel::SerializeDictionaryString<WideRow>& tableDatas() const override { return rows_; }

 private:
  Tamborel::SerializeDictionaryString<WideRow> rows_;
};

}  // namespace wvtest
