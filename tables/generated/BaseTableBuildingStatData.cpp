// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableBuildingStatData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Fills the row from ten cells read by fixed position: 0 for the inherited key, then 1 to 9 in
    // the order the members are declared. If a column moves in the table, these indexes must move
    // with it, or values land in the wrong members.
    void BaseTableBuildingStatData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _hp = DBHelper::GetInt(list[1], _hp);
        _atk = DBHelper::GetInt(list[2], _atk);
        _detectRange = DBHelper::GetFloat(list[3], _detectRange);
        _weapon = DBHelper::GetString(list[4], _weapon);
        _skill = DBHelper::GetString(list[5], _skill);
        _destroyEffect = DBHelper::GetString(list[6], _destroyEffect);
        _dropItem = DBHelper::GetString(list[7], _dropItem);
        // The two drop bounds come from separate cells and are stored as given; no step here
        // compares or reorders them.
        _minDrop = DBHelper::GetInt(list[8], _minDrop);
        _maxDrop = DBHelper::GetInt(list[9], _maxDrop);
    }

    void BaseTableBuildingStatData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_hp", _hp);
        visitor.Field("_atk", _atk);
        visitor.Field("_detectRange", _detectRange);
        visitor.Field("_weapon", _weapon);
        visitor.Field("_skill", _skill);
        visitor.Field("_destroyEffect", _destroyEffect);
        visitor.Field("_dropItem", _dropItem);
        visitor.Field("_minDrop", _minDrop);
        visitor.Field("_maxDrop", _maxDrop);
    }

    std::span<const FieldDecl> BaseTableBuildingStatData::DeclaredFields() const {
        // Entry i describes cell i + 1, because the inherited key in cell 0 is left out:
        // _detectRange is entry 2 here and is read from cell 3.
        static constexpr FieldDecl kFields[] = {
            {"_hp", "int32_t"},
            {"_atk", "int32_t"},
            {"_detectRange", "float"},
            {"_weapon", "std::string"},
            {"_skill", "std::string"},
            {"_destroyEffect", "std::string"},
            {"_dropItem", "std::string"},
            {"_minDrop", "int32_t"},
            {"_maxDrop", "int32_t"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
