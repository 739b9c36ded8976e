// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableAbilityData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Cell 0 is the key and cells 1 to 5 follow the order of DeclaredFields, so a field added or
    // moved in one must change in the other. Each getter is also handed the field's current value.
    void BaseTableAbilityData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _title = DBHelper::GetString(list[1], _title);
        _desc = DBHelper::GetString(list[2], _desc);
        _icon = DBHelper::GetString(list[3], _icon);
        _grade = DBHelper::GetEnum(list[4], _grade);
        _stat = DBHelper::GetString(list[5], _stat);
    }

    // Includes the key, which DeclaredFields leaves out; the enum goes through VisitEnum instead
    // of Field.
    void BaseTableAbilityData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_title", _title);
        visitor.Field("_desc", _desc);
        visitor.Field("_icon", _icon);
        VisitEnum(visitor, "_grade", _grade);
        visitor.Field("_stat", _stat);
    }

    // Omits the key because the import puts it in front itself. The array is static, so the
    // returned span stays valid after the call.
    std::span<const FieldDecl> BaseTableAbilityData::DeclaredFields() const {
        static constexpr FieldDecl kFields[] = {
            {"_title", "std::string"},
            {"_desc", "std::string"},
            {"_icon", "std::string"},
            {"_grade", "GradeType"},
            {"_stat", "std::string"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
