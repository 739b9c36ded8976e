// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableTargetData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Converts seven cells into a target selection row: a range as text, a count, three enums and
    // an integer. The same fields are then offered to visitors and as static declarations, in cell
    // order.
    void BaseTableTargetData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _range = DBHelper::GetString(list[1], _range);
        _tgtCnt = DBHelper::GetInt(list[2], _tgtCnt);
        _tgtSort = DBHelper::GetEnum(list[3], _tgtSort);
        // Cells 3, 4 and 5 all go through GetEnum, so swapping two of these indexes would still
        // compile while reading the wrong column.
        _tgtCompare = DBHelper::GetEnum(list[4], _tgtCompare);
        _tgtSelect = DBHelper::GetEnum(list[5], _tgtSelect);
        _tgtBit = DBHelper::GetInt(list[6], _tgtBit);
    }

    void BaseTableTargetData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_range", _range);
        visitor.Field("_tgtCnt", _tgtCnt);
        VisitEnum(visitor, "_tgtSort", _tgtSort);
        VisitEnum(visitor, "_tgtCompare", _tgtCompare);
        VisitEnum(visitor, "_tgtSelect", _tgtSelect);
        visitor.Field("_tgtBit", _tgtBit);
    }

    std::span<const FieldDecl> BaseTableTargetData::DeclaredFields() const {
        static constexpr FieldDecl kFields[] = {
            {"_range", "std::string"},
            {"_tgtCnt", "int32_t"},
            {"_tgtSort", "TargetSortType"},
            {"_tgtCompare", "CompareType"},
            {"_tgtSelect", "SelectType"},
            {"_tgtBit", "int32_t"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
