// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableSkillStatData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Converts a six-cell skill stat row into three enums, a text value and an integer, and lists
    // those fields for visitors and for code that needs their declared types. Cells 1 to 5 line up
    // with entries 0 to 4 of the declaration list.
    void BaseTableSkillStatData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _targetType = DBHelper::GetEnum(list[1], _targetType);
        _skillStatType = DBHelper::GetEnum(list[2], _skillStatType);
        _addType = DBHelper::GetEnum(list[3], _addType);
        // Read as a string, so this value reaches callers as text and any conversion to a number
        // is left to them.
        _addValue = DBHelper::GetString(list[4], _addValue);
        _tgtBit = DBHelper::GetInt(list[5], _tgtBit);
    }

    void BaseTableSkillStatData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        VisitEnum(visitor, "_targetType", _targetType);
        VisitEnum(visitor, "_skillStatType", _skillStatType);
        VisitEnum(visitor, "_addType", _addType);
        visitor.Field("_addValue", _addValue);
        visitor.Field("_tgtBit", _tgtBit);
    }

    std::span<const FieldDecl> BaseTableSkillStatData::DeclaredFields() const {
        static constexpr FieldDecl kFields[] = {
            {"_targetType", "ItemType"},
            {"_skillStatType", "SkillStatType"},
            {"_addType", "AddType"},
            {"_addValue", "std::string"},
            {"_tgtBit", "int32_t"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
