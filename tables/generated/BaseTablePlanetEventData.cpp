// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTablePlanetEventData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Fills one row object from its cells by fixed position: cell 0 goes to the inherited key and
    // cells 1 to 3 to the class's own fields, so a row needs at least four cells. VisitFields and
    // DeclaredFields then expose those fields by name.
    void BaseTablePlanetEventData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _loopCnt = DBHelper::GetInt(list[1], _loopCnt);
        _condition = DBHelper::GetString(list[2], _condition);
        _actions = DBHelper::GetStringList(list[3], _actions);
    }

    void BaseTablePlanetEventData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_loopCnt", _loopCnt);
        visitor.Field("_condition", _condition);
        visitor.Field("_actions", _actions);
    }

    // Lists the class's own columns in cell order without the inherited _key, so entry 0,
    // _loopCnt, is read from cell 1.
    std::span<const FieldDecl> BaseTablePlanetEventData::DeclaredFields() const {
        static constexpr FieldDecl kFields[] = {
            {"_loopCnt", "int32_t"},
            {"_condition", "std::string"},
            {"_actions", "std::vector<std::string>"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
