// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableSpawnPackData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Fills a spawn pack row from four cells, two of them holding lists, and presents the same
    // fields to visitors and as static declarations.
    void BaseTableSpawnPackData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _keyList = DBHelper::GetStringList(list[1], _keyList);
        // Keys and counts come from separate cells, and their lengths are not compared here.
        _cntList = DBHelper::GetIntList(list[2], _cntList);
        _weight = DBHelper::GetInt(list[3], _weight);
    }

    void BaseTableSpawnPackData::VisitFields(FieldVisitor& visitor) {
        // The key is visited even though DeclaredFields omits it, so a visitor sees four fields
        // against three declarations.
        visitor.Field("_key", _key);
        visitor.Field("_keyList", _keyList);
        visitor.Field("_cntList", _cntList);
        visitor.Field("_weight", _weight);
    }

    std::span<const FieldDecl> BaseTableSpawnPackData::DeclaredFields() const {
        static constexpr FieldDecl kFields[] = {
            {"_keyList", "std::vector<std::string>"},
            {"_cntList", "std::vector<int32_t>"},
            {"_weight", "int32_t"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
