// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableArtifactData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Reads cells by position: kFields entry i is cell i + 1, as the key takes cell 0. `_statList`
    // is entry 5 and so comes from list[6]; reordering either side alone would put values in the
    // wrong fields.
    void BaseTableArtifactData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _name = DBHelper::GetString(list[1], _name);
        _desc = DBHelper::GetString(list[2], _desc);
        _icon = DBHelper::GetString(list[3], _icon);
        _grade = DBHelper::GetEnum(list[4], _grade);
        _count = DBHelper::GetInt(list[5], _count);
        _statList = DBHelper::GetStringList(list[6], _statList);
    }

    // Visits the key first, then the fields in declaration order, under their member names with
    // the leading underscore.
    void BaseTableArtifactData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_name", _name);
        visitor.Field("_desc", _desc);
        visitor.Field("_icon", _icon);
        VisitEnum(visitor, "_grade", _grade);
        visitor.Field("_count", _count);
        visitor.Field("_statList", _statList);
    }

    // The names here are what PlanImport looks for among the sheet's columns, so renaming an entry
    // also changes which column feeds the field.
    std::span<const FieldDecl> BaseTableArtifactData::DeclaredFields() const {
        static constexpr FieldDecl kFields[] = {
            {"_name", "std::string"},
            {"_desc", "std::string"},
            {"_icon", "std::string"},
            {"_grade", "GradeType"},
            {"_count", "int32_t"},
            {"_statList", "std::vector<std::string>"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
