// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableContentData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Reads six cells in a fixed order: the key, two enums, a string, an integer and a string. The
    // two enum columns sit side by side at indexes 1 and 2 and have different types, so their
    // order matters.
    void BaseTableContentData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _lockContentType = DBHelper::GetEnum(list[1], _lockContentType);
        _lockType = DBHelper::GetEnum(list[2], _lockType);
        _unlockCondition = DBHelper::GetString(list[3], _unlockCondition);
        _unlcokValue = DBHelper::GetInt(list[4], _unlcokValue);
        _desc = DBHelper::GetString(list[5], _desc);
    }

    void BaseTableContentData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        VisitEnum(visitor, "_lockContentType", _lockContentType);
        // Both enums go through VisitEnum, in the same order as their cells.
        VisitEnum(visitor, "_lockType", _lockType);
        visitor.Field("_unlockCondition", _unlockCondition);
        visitor.Field("_unlcokValue", _unlcokValue);
        visitor.Field("_desc", _desc);
    }

    std::span<const FieldDecl> BaseTableContentData::DeclaredFields() const {
        // Entries follow the cell order shifted by one for the missing key: _unlcokValue is entry
        // 3 and comes from cell 4.
        static constexpr FieldDecl kFields[] = {
            {"_lockContentType", "LockContentType"},
            {"_lockType", "LockType"},
            {"_unlockCondition", "std::string"},
            {"_unlcokValue", "int32_t"},
            {"_desc", "std::string"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
