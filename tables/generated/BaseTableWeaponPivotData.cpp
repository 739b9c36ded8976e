// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableWeaponPivotData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Reads a key and two floats from cells 0 to 2, and presents them to visitors by name and as a
    // column list without the key.
    void BaseTableWeaponPivotData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _x = DBHelper::GetFloat(list[1], _x);
        _y = DBHelper::GetFloat(list[2], _y);
    }

    void BaseTableWeaponPivotData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_x", _x);
        visitor.Field("_y", _y);
    }

    std::span<const FieldDecl> BaseTableWeaponPivotData::DeclaredFields() const {
        // Static storage lets the span outlive the call; _y is entry 1 here and cell 2 in SetData.
        static constexpr FieldDecl kFields[] = {
            {"_x", "float"},
            {"_y", "float"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
