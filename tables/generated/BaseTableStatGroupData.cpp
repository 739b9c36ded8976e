// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableStatGroupData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Reads a stat group row, where one cell yields the list of stats and another the list of
    // skills, and exposes both lists by name.
    void BaseTableStatGroupData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        // Assigning the result replaces the member list, so any iterators held from before the
        // load must be dropped.
        _stats = DBHelper::GetStringList(list[1], _stats);
        _skills = DBHelper::GetStringList(list[2], _skills);
    }

    void BaseTableStatGroupData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_stats", _stats);
        visitor.Field("_skills", _skills);
    }

    std::span<const FieldDecl> BaseTableStatGroupData::DeclaredFields() const {
        static constexpr FieldDecl kFields[] = {
            {"_stats", "std::vector<std::string>"},
            {"_skills", "std::vector<std::string>"},
        };
        // Returning a view avoids building a new list on each call.
        return kFields;
    }
}  // namespace Tamborel::Table
