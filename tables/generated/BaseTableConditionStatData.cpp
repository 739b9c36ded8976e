// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableConditionStatData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Expects at least three cells: the key, an enum and a float, at indexes 0, 1 and 2.
    void BaseTableConditionStatData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _conditionType = DBHelper::GetEnum(list[1], _conditionType);
        _value = DBHelper::GetFloat(list[2], _value);
    }

    void BaseTableConditionStatData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        // The name string matches the one in DeclaredFields, so a rename has to be made in both
        // places.
        VisitEnum(visitor, "_conditionType", _conditionType);
        visitor.Field("_value", _value);
    }

    std::span<const FieldDecl> BaseTableConditionStatData::DeclaredFields() const {
        // Covers this class's own two columns; the inherited key is not listed.
        static constexpr FieldDecl kFields[] = {
            {"_conditionType", "ConditionType"},
            {"_value", "float"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
