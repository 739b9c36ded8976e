// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableTargetStatData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Loads a target stat row from three cells, a key, an enum and a float, and exposes its fields
    // to visitors and declaration readers.
    void BaseTableTargetStatData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _targetStatType = DBHelper::GetEnum(list[1], _targetStatType);
        _value = DBHelper::GetFloat(list[2], _value);
    }

    void BaseTableTargetStatData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        // Keep this name the same as in DeclaredFields, since both lists identify fields by
        // string.
        VisitEnum(visitor, "_targetStatType", _targetStatType);
        visitor.Field("_value", _value);
    }

    std::span<const FieldDecl> BaseTableTargetStatData::DeclaredFields() const {
        // With the key left out, cells 1 and 2 become entries 0 and 1.
        static constexpr FieldDecl kFields[] = {
            {"_targetStatType", "TargetStatType"},
            {"_value", "float"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
