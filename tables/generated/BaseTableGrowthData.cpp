// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableGrowthData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Loads a growth row whose two data columns are both string lists, and reports those fields by
    // name. Cells are matched by position, so three are needed, key first.
    void BaseTableGrowthData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _starUps = DBHelper::GetStringList(list[1], _starUps);
        _stats = DBHelper::GetStringList(list[2], _stats);
    }

    void BaseTableGrowthData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_starUps", _starUps);
        visitor.Field("_stats", _stats);
    }

    std::span<const FieldDecl> BaseTableGrowthData::DeclaredFields() const {
        // Static storage keeps the array alive after the return; a span over a plain local array
        // would dangle.
        static constexpr FieldDecl kFields[] = {
            {"_starUps", "std::vector<std::string>"},
            {"_stats", "std::vector<std::string>"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
