// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableSkillExtensionData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Reads a skill extension row from four cells, key first, and publishes the same fields
    // through a visitor and a static list. The three methods share one field order, which has to
    // stay in step when a column is added.
    void BaseTableSkillExtensionData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _extenType = DBHelper::GetEnum(list[1], _extenType);
        _targetSkill = DBHelper::GetString(list[2], _targetSkill);
        _sub = DBHelper::GetString(list[3], _sub);
    }

    void BaseTableSkillExtensionData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        VisitEnum(visitor, "_extenType", _extenType);
        visitor.Field("_targetSkill", _targetSkill);
        visitor.Field("_sub", _sub);
    }

    std::span<const FieldDecl> BaseTableSkillExtensionData::DeclaredFields() const {
        static constexpr FieldDecl kFields[] = {
            {"_extenType", "ExtensionType"},
            {"_targetSkill", "std::string"},
            {"_sub", "std::string"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
