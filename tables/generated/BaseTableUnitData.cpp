// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableUnitData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Moves one unit row between positional cells, named fields and a column list. SetData reads
    // cells 0 to 7 by fixed index, VisitFields presents the same members by name, and
    // DeclaredFields lists them without _key. A column that is added or moved has to change in all
    // three places.
    void BaseTableUnitData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _category = DBHelper::GetInt(list[1], _category);
        _index = DBHelper::GetInt(list[2], _index);
        // No enum type is spelled out in the call, so it comes from the second argument; changing
        // the member's type changes how this cell is read.
        _unitType = DBHelper::GetEnum(list[3], _unitType);
        _gradeType = DBHelper::GetEnum(list[4], _gradeType);
        _scale = DBHelper::GetFloat(list[5], _scale);
        _prefab = DBHelper::GetString(list[6], _prefab);
        _skeleton = DBHelper::GetString(list[7], _skeleton);
    }

    void BaseTableUnitData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_category", _category);
        visitor.Field("_index", _index);
        VisitEnum(visitor, "_unitType", _unitType);
        VisitEnum(visitor, "_gradeType", _gradeType);
        visitor.Field("_scale", _scale);
        visitor.Field("_prefab", _prefab);
        visitor.Field("_skeleton", _skeleton);
    }

    std::span<const FieldDecl> BaseTableUnitData::DeclaredFields() const {
        // Static storage keeps the returned span valid after the call. Entry i pairs with cell i +
        // 1 in SetData: _scale is entry 4 here and cell 5 there.
        static constexpr FieldDecl kFields[] = {
            {"_category", "int32_t"},
            {"_index", "int32_t"},
            {"_unitType", "UnitType"},
            {"_gradeType", "GradeType"},
            {"_scale", "float"},
            {"_prefab", "std::string"},
            {"_skeleton", "std::string"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
