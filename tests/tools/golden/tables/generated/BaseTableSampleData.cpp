// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableSampleData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Cells are read by position, so this order must match the column order of the sheet, and a
    // row must bring at least seven cells. Each call also receives the field's present value.
    void BaseTableSampleData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _grade = DBHelper::GetEnum(list[1], _grade);
        _weights = DBHelper::GetIntList(list[2], _weights);
        _kinds = DBHelper::GetEnumList(list[3], _kinds);
        _grid = DBHelper::GetFloatTwoDList(list[4], _grid);
        _big = DBHelper::GetULong(list[5], _big);
        _tint = DBHelper::GetColor(list[6], _tint);
    }

    // Names and order mirror SetData. Enum fields go through the VisitEnum helpers instead of
    // visitor.Field.
    void BaseTableSampleData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        VisitEnum(visitor, "_grade", _grade);
        visitor.Field("_weights", _weights);
        VisitEnumList(visitor, "_kinds", _kinds);
        visitor.Field("_grid", _grid);
        visitor.Field("_big", _big);
        visitor.Field("_tint", _tint);
    }

    std::span<const FieldDecl> BaseTableSampleData::DeclaredFields() const {
        // Static storage keeps the returned span valid after the call. _key is missing from the
        // list because this class does not declare it.
        static constexpr FieldDecl kFields[] = {
            {"_grade", "GradeType"},
            {"_weights", "std::vector<int32_t>"},
            {"_kinds", "std::vector<UnitType>"},
            {"_grid", "std::vector<std::vector<float>>"},
            {"_big", "uint64_t"},
            {"_tint", "engine::Color"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
