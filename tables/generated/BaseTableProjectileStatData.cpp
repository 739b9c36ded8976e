// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableProjectileStatData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Reads three cells: the inherited key, an enum and a float, in that order. The same three
    // members are then visible to a visitor by name, and the two declared here are described as
    // name and type pairs.
    void BaseTableProjectileStatData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _projectileStatType = DBHelper::GetEnum(list[1], _projectileStatType);
        _value = DBHelper::GetFloat(list[2], _value);
    }

    void BaseTableProjectileStatData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        // The enum takes the VisitEnum route, while the string and the float use visitor.Field.
        VisitEnum(visitor, "_projectileStatType", _projectileStatType);
        visitor.Field("_value", _value);
    }

    std::span<const FieldDecl> BaseTableProjectileStatData::DeclaredFields() const {
        static constexpr FieldDecl kFields[] = {
            {"_projectileStatType", "ProjectileStatType"},
            {"_value", "float"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
