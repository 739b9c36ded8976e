// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableDrawItemData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Loads nine cells by index, the inherited key first and then eight members in declaration
    // order. Passing each member's present value along with its cell and assigning the result back
    // means a second call on the same object works from the values the first one left.
    void BaseTableDrawItemData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _category = DBHelper::GetInt(list[1], _category);
        _index = DBHelper::GetInt(list[2], _index);
        _dropItem = DBHelper::GetString(list[3], _dropItem);
        _drawCnt = DBHelper::GetInt(list[4], _drawCnt);
        // Cells 5 and 6 are enums of two different types; swapping the indexes would still
        // compile, because the target type comes from the member and not from the cell.
        _drawResource = DBHelper::GetEnum(list[5], _drawResource);
        _resetType = DBHelper::GetEnum(list[6], _resetType);
        _limitCnt = DBHelper::GetInt(list[7], _limitCnt);
        _drawCost = DBHelper::GetInt(list[8], _drawCost);
    }

    void BaseTableDrawItemData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_category", _category);
        visitor.Field("_index", _index);
        visitor.Field("_dropItem", _dropItem);
        visitor.Field("_drawCnt", _drawCnt);
        VisitEnum(visitor, "_drawResource", _drawResource);
        VisitEnum(visitor, "_resetType", _resetType);
        visitor.Field("_limitCnt", _limitCnt);
        visitor.Field("_drawCost", _drawCost);
    }

    std::span<const FieldDecl> BaseTableDrawItemData::DeclaredFields() const {
        // The key is omitted, so entry i matches cell i + 1: _drawResource is entry 4 and cell 5,
        // _drawCost is entry 7 and cell 8.
        static constexpr FieldDecl kFields[] = {
            {"_category", "int32_t"},
            {"_index", "int32_t"},
            {"_dropItem", "std::string"},
            {"_drawCnt", "int32_t"},
            {"_drawResource", "ResourceType"},
            {"_resetType", "ResetType"},
            {"_limitCnt", "int32_t"},
            {"_drawCost", "int32_t"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
