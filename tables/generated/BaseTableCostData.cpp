// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableCostData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Assigns the key from cell 0 and three integers from cells 1 to 3, so a row needs four cells
    // or more.
    void BaseTableCostData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _category = DBHelper::GetInt(list[1], _category);
        _level = DBHelper::GetInt(list[2], _level);
        _cost = DBHelper::GetInt(list[3], _cost);
    }

    // Not const, and the members are passed as modifiable lvalues. Unlike DeclaredFields, this
    // walk includes the key.
    void BaseTableCostData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_category", _category);
        visitor.Field("_level", _level);
        visitor.Field("_cost", _cost);
    }

    std::span<const FieldDecl> BaseTableCostData::DeclaredFields() const {
        // Built at compile time and shared by all instances; only a view of it is returned.
        static constexpr FieldDecl kFields[] = {
            {"_category", "int32_t"},
            {"_level", "int32_t"},
            {"_cost", "int32_t"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
