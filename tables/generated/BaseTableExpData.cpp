// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableExpData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Loads one experience row from positional cells and describes its fields to generic code.
    // SetData depends on column order, with the key in cell 0, so a row needs at least five cells.
    void BaseTableExpData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _category = DBHelper::GetInt(list[1], _category);
        _curLv = DBHelper::GetInt(list[2], _curLv);
        _costMain = DBHelper::GetInt(list[3], _costMain);
        _costSub = DBHelper::GetInt(list[4], _costSub);
    }

    void BaseTableExpData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_category", _category);
        visitor.Field("_curLv", _curLv);
        visitor.Field("_costMain", _costMain);
        visitor.Field("_costSub", _costSub);
    }

    // Leaves out the inherited _key, so entry i matches cell i + 1: _costMain is entry 2 and is
    // read from list[3].
    std::span<const FieldDecl> BaseTableExpData::DeclaredFields() const {
        static constexpr FieldDecl kFields[] = {
            {"_category", "int32_t"},
            {"_curLv", "int32_t"},
            {"_costMain", "int32_t"},
            {"_costSub", "int32_t"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
