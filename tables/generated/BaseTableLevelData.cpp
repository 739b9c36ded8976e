// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableLevelData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Fills a level row from five cells and lists its fields for generic code. Integers and the
    // ability list use different DBHelper readers, so a column's position and its type must both
    // match.
    void BaseTableLevelData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _level = DBHelper::GetInt(list[1], _level);
        _exp = DBHelper::GetInt(list[2], _exp);
        _abilityList = DBHelper::GetStringList(list[3], _abilityList);
        _abilityCost = DBHelper::GetInt(list[4], _abilityCost);
    }

    void BaseTableLevelData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_level", _level);
        visitor.Field("_exp", _exp);
        visitor.Field("_abilityList", _abilityList);
        visitor.Field("_abilityCost", _abilityCost);
    }

    // The type names are plain text that the compiler does not compare with the members, so
    // changing a member's type means changing its string too. _abilityList is entry 2 here and
    // cell 3 in SetData.
    std::span<const FieldDecl> BaseTableLevelData::DeclaredFields() const {
        static constexpr FieldDecl kFields[] = {
            {"_level", "int32_t"},
            {"_exp", "int32_t"},
            {"_abilityList", "std::vector<std::string>"},
            {"_abilityCost", "int32_t"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
