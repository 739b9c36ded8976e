// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTablePlanetPatrolData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Converts five cells by position into the inherited key, two integers and two strings.
    // Neighbouring cells of one type, such as 1 and 2 or 3 and 4, can be swapped here without a
    // compile error, so the indexes must follow the column order of the table.
    void BaseTablePlanetPatrolData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _category = DBHelper::GetInt(list[1], _category);
        _level = DBHelper::GetInt(list[2], _level);
        _patrolDefault = DBHelper::GetString(list[3], _patrolDefault);
        _patrolSpecial = DBHelper::GetString(list[4], _patrolSpecial);
    }

    // Passes the key first, then the columns in the order SetData reads them.
    void BaseTablePlanetPatrolData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_category", _category);
        visitor.Field("_level", _level);
        visitor.Field("_patrolDefault", _patrolDefault);
        visitor.Field("_patrolSpecial", _patrolSpecial);
    }

    // Has four entries for five cells, since the inherited _key is left out.
    std::span<const FieldDecl> BaseTablePlanetPatrolData::DeclaredFields() const {
        static constexpr FieldDecl kFields[] = {
            {"_category", "int32_t"},
            {"_level", "int32_t"},
            {"_patrolDefault", "std::string"},
            {"_patrolSpecial", "std::string"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
