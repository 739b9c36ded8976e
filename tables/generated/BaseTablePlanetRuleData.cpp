// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTablePlanetRuleData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Loads a two-cell row: the inherited key from cell 0 and the string list _drawRule from cell
    // 1. The list entries are stored as strings, and nothing here interprets them.
    void BaseTablePlanetRuleData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _drawRule = DBHelper::GetStringList(list[1], _drawRule);
    }

    void BaseTablePlanetRuleData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_drawRule", _drawRule);
    }

    // Describes the one column declared by this class; the key is visited by VisitFields but not
    // listed here.
    std::span<const FieldDecl> BaseTablePlanetRuleData::DeclaredFields() const {
        static constexpr FieldDecl kFields[] = {
            {"_drawRule", "std::vector<std::string>"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
