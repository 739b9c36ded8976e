// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableUpgradeData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Reads an upgrade row of key, grade, cost and unit from cells 0 to 3, and offers the same
    // members to visitors by name and as a column list without the key.
    void BaseTableUpgradeData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _grade = DBHelper::GetEnum(list[1], _grade);
        _cost = DBHelper::GetInt(list[2], _cost);
        _unit = DBHelper::GetString(list[3], _unit);
    }

    void BaseTableUpgradeData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        // The grade is an enum, so it goes through VisitEnum while the other members use Field.
        VisitEnum(visitor, "_grade", _grade);
        visitor.Field("_cost", _cost);
        visitor.Field("_unit", _unit);
    }

    std::span<const FieldDecl> BaseTableUpgradeData::DeclaredFields() const {
        // Static, so the span stays valid; _cost is entry 1 here but cell 2 in SetData.
        static constexpr FieldDecl kFields[] = {
            {"_grade", "GradeType"},
            {"_cost", "int32_t"},
            {"_unit", "std::string"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
