// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableCapsuleGroupData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Takes three cells: key, prefab, and a single cell that GetStringList turns into the whole
    // _capList.
    void BaseTableCapsuleGroupData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _prefab = DBHelper::GetString(list[1], _prefab);
        _capList = DBHelper::GetStringList(list[2], _capList);
    }

    void BaseTableCapsuleGroupData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_prefab", _prefab);
        // The list is visited as one field under one name, not element by element.
        visitor.Field("_capList", _capList);
    }

    std::span<const FieldDecl> BaseTableCapsuleGroupData::DeclaredFields() const {
        // Leaves out the inherited key, so _prefab is entry 0 but cell 1, and _capList is entry 1
        // but cell 2.
        static constexpr FieldDecl kFields[] = {
            {"_prefab", "std::string"},
            {"_capList", "std::vector<std::string>"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
