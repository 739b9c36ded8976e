// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableProjectileData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Turns a row of seventeen cells into typed members, using the cell position alone to decide
    // which member gets which value. The row therefore needs indexes 0 to 16. VisitFields walks
    // the same seventeen members by name, while DeclaredFields describes the sixteen that this
    // class declares itself.
    void BaseTableProjectileData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _prefab = DBHelper::GetString(list[1], _prefab);
        _skill = DBHelper::GetString(list[2], _skill);
        _cnt = DBHelper::GetInt(list[3], _cnt);
        // Cells 4 to 7 are four floats in a row, so a mixed-up index among them still compiles and
        // only shows as wrong data.
        _angle = DBHelper::GetFloat(list[4], _angle);
        _speed = DBHelper::GetFloat(list[5], _speed);
        _height = DBHelper::GetFloat(list[6], _height);
        _dist = DBHelper::GetFloat(list[7], _dist);
        // The call names no enum type; only the member passed in carries it.
        _shootType = DBHelper::GetEnum(list[8], _shootType);
        _colType = DBHelper::GetEnum(list[9], _colType);
        _projBit = DBHelper::GetInt(list[10], _projBit);
        _colBit = DBHelper::GetInt(list[11], _colBit);
        _shootEffect = DBHelper::GetString(list[12], _shootEffect);
        _endEffect = DBHelper::GetString(list[13], _endEffect);
        // The last three cells hold float lists in the order shoot, col, proj, whereas cells 10
        // and 11 put proj before col.
        _shootValues = DBHelper::GetFloatList(list[14], _shootValues);
        _colValues = DBHelper::GetFloatList(list[15], _colValues);
        _projValues = DBHelper::GetFloatList(list[16], _projValues);
    }

    void BaseTableProjectileData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_prefab", _prefab);
        visitor.Field("_skill", _skill);
        visitor.Field("_cnt", _cnt);
        visitor.Field("_angle", _angle);
        visitor.Field("_speed", _speed);
        visitor.Field("_height", _height);
        visitor.Field("_dist", _dist);
        // Enum members go through VisitEnum with the visitor as an argument, unlike the other
        // members, which go to visitor.Field. A column that becomes an enum needs this form here
        // and GetEnum in SetData.
        VisitEnum(visitor, "_shootType", _shootType);
        VisitEnum(visitor, "_colType", _colType);
        visitor.Field("_projBit", _projBit);
        visitor.Field("_colBit", _colBit);
        visitor.Field("_shootEffect", _shootEffect);
        visitor.Field("_endEffect", _endEffect);
        visitor.Field("_shootValues", _shootValues);
        visitor.Field("_colValues", _colValues);
        visitor.Field("_projValues", _projValues);
    }

    std::span<const FieldDecl> BaseTableProjectileData::DeclaredFields() const {
        // Entry n matches cell n + 1 because the key is left out: entry 7, _shootType, comes from
        // cell 8, and entry 15, _projValues, from cell 16.
        static constexpr FieldDecl kFields[] = {
            {"_prefab", "std::string"},
            {"_skill", "std::string"},
            {"_cnt", "int32_t"},
            {"_angle", "float"},
            {"_speed", "float"},
            {"_height", "float"},
            {"_dist", "float"},
            {"_shootType", "ShootType"},
            {"_colType", "ColType"},
            {"_projBit", "int32_t"},
            {"_colBit", "int32_t"},
            {"_shootEffect", "std::string"},
            {"_endEffect", "std::string"},
            {"_shootValues", "std::vector<float>"},
            {"_colValues", "std::vector<float>"},
            {"_projValues", "std::vector<float>"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
