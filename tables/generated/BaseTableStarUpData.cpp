// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableStarUpData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Reads a three-cell row of key, description and stat text, and exposes it through a visitor
    // and a static field list.
    void BaseTableStarUpData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _desc = DBHelper::GetString(list[1], _desc);
        // Stored as a single string, not split into a list.
        _stat = DBHelper::GetString(list[2], _stat);
    }

    void BaseTableStarUpData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_desc", _desc);
        visitor.Field("_stat", _stat);
    }

    std::span<const FieldDecl> BaseTableStarUpData::DeclaredFields() const {
        // Built at compile time, so repeated calls return a view of the same two entries.
        static constexpr FieldDecl kFields[] = {
            {"_desc", "std::string"},
            {"_stat", "std::string"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
