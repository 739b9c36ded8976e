// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableSkillConditionData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Fills a skill condition row from table cells and describes its fields to other code, by
    // visitor or as a static list. Cell 0 is the key, and cells 1 to 4 follow the order of the
    // declared fields. A column change therefore has to be made in all three methods together.
    void BaseTableSkillConditionData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _selectType = DBHelper::GetEnum(list[1], _selectType);
        _types = DBHelper::GetEnumList(list[2], _types);
        _compares = DBHelper::GetEnumList(list[3], _compares);
        _values = DBHelper::GetFloatList(list[4], _values);
    }

    void BaseTableSkillConditionData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        VisitEnum(visitor, "_selectType", _selectType);
        // Lists of enums take the VisitEnumList route, while the float list goes straight to the
        // visitor.
        VisitEnumList(visitor, "_types", _types);
        VisitEnumList(visitor, "_compares", _compares);
        visitor.Field("_values", _values);
    }

    std::span<const FieldDecl> BaseTableSkillConditionData::DeclaredFields() const {
        // Static storage keeps the array alive after the returned span leaves the function.
        static constexpr FieldDecl kFields[] = {
            {"_selectType", "SelectType"},
            {"_types", "std::vector<ConditionType>"},
            {"_compares", "std::vector<CompareType>"},
            {"_values", "std::vector<float>"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
