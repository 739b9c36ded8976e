// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTablePlanetGroupData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Maps five cells by position: the inherited key from cell 0, then the four own columns from
    // cells 1 to 4. A new column inserted in the middle shifts the indexes after it, and
    // VisitFields and DeclaredFields need the same change.
    void BaseTablePlanetGroupData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _category = DBHelper::GetInt(list[1], _category);
        _name = DBHelper::GetString(list[2], _name);
        _icon = DBHelper::GetString(list[3], _icon);
        _planetList = DBHelper::GetStringList(list[4], _planetList);
    }

    void BaseTablePlanetGroupData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_category", _category);
        visitor.Field("_name", _name);
        visitor.Field("_icon", _icon);
        visitor.Field("_planetList", _planetList);
    }

    std::span<const FieldDecl> BaseTablePlanetGroupData::DeclaredFields() const {
        // Static storage keeps the array alive after the return; the span only points at it. Entry
        // 3, _planetList, corresponds to cell 4.
        static constexpr FieldDecl kFields[] = {
            {"_category", "int32_t"},
            {"_name", "std::string"},
            {"_icon", "std::string"},
            {"_planetList", "std::vector<std::string>"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
