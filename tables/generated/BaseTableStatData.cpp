// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableStatData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Loads a stat row of two enums and a float amount from four cells, and names those fields for
    // visitors and declaration readers.
    void BaseTableStatData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _statType = DBHelper::GetEnum(list[1], _statType);
        _addType = DBHelper::GetEnum(list[2], _addType);
        // Parsed as a float here, whereas the field of the same name in the skill stat row is a
        // string.
        _addValue = DBHelper::GetFloat(list[3], _addValue);
    }

    void BaseTableStatData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        VisitEnum(visitor, "_statType", _statType);
        // The enum must be passed through this helper in the same position that it has among the
        // cells.
        VisitEnum(visitor, "_addType", _addType);
        visitor.Field("_addValue", _addValue);
    }

    std::span<const FieldDecl> BaseTableStatData::DeclaredFields() const {
        static constexpr FieldDecl kFields[] = {
            {"_statType", "StatType"},
            {"_addType", "AddType"},
            {"_addValue", "float"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
