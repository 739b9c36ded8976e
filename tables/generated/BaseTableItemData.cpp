// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableItemData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Turns seven positional cells into an item row and exposes the same fields by name. The
    // column order in SetData, the visiting order and the declared order all agree, so a new
    // column has to be added in each place.
    void BaseTableItemData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _name = DBHelper::GetString(list[1], _name);
        _desc = DBHelper::GetString(list[2], _desc);
        // No enum type is spelled out in the call; the current _grade value passed as second
        // argument carries it.
        _grade = DBHelper::GetEnum(list[3], _grade);
        _itemType = DBHelper::GetEnum(list[4], _itemType);
        _itemKey = DBHelper::GetString(list[5], _itemKey);
        _icon = DBHelper::GetString(list[6], _icon);
    }

    void BaseTableItemData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_name", _name);
        visitor.Field("_desc", _desc);
        // Enum members go through VisitEnum, whereas strings are given straight to visitor.Field.
        VisitEnum(visitor, "_grade", _grade);
        VisitEnum(visitor, "_itemType", _itemType);
        visitor.Field("_itemKey", _itemKey);
        visitor.Field("_icon", _icon);
    }

    std::span<const FieldDecl> BaseTableItemData::DeclaredFields() const {
        static constexpr FieldDecl kFields[] = {
            {"_name", "std::string"},
            {"_desc", "std::string"},
            {"_grade", "GradeType"},
            {"_itemType", "ItemType"},
            {"_itemKey", "std::string"},
            {"_icon", "std::string"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
