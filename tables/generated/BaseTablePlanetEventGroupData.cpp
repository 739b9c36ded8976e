// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTablePlanetEventGroupData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Reads a row of at least two cells: cell 0 becomes the inherited key and cell 1 is turned
    // into the string list _events. The other two methods give out the same data by member name.
    void BaseTablePlanetEventGroupData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _events = DBHelper::GetStringList(list[1], _events);
    }

    void BaseTablePlanetEventGroupData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_events", _events);
    }

    // Yields a single entry, because _key is inherited and not declared by this class.
    std::span<const FieldDecl> BaseTablePlanetEventGroupData::DeclaredFields() const {
        static constexpr FieldDecl kFields[] = {
            {"_events", "std::vector<std::string>"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
