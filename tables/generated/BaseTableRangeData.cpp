// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableRangeData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Loads a row of seven cells, 0 to 6, into the inherited key, three floats, two enums and an
    // integer. The floats are not adjacent: _radius and _angle come from cells 1 and 2, while
    // _dist is the last cell.
    void BaseTableRangeData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _radius = DBHelper::GetFloat(list[1], _radius);
        _angle = DBHelper::GetFloat(list[2], _angle);
        _posType = DBHelper::GetEnum(list[3], _posType);
        _rangeType = DBHelper::GetEnum(list[4], _rangeType);
        _dirBit = DBHelper::GetInt(list[5], _dirBit);
        _dist = DBHelper::GetFloat(list[6], _dist);
    }

    void BaseTableRangeData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_radius", _radius);
        visitor.Field("_angle", _angle);
        // Both enums are passed through VisitEnum; the integer _dirBit after them goes back to
        // visitor.Field.
        VisitEnum(visitor, "_posType", _posType);
        VisitEnum(visitor, "_rangeType", _rangeType);
        visitor.Field("_dirBit", _dirBit);
        visitor.Field("_dist", _dist);
    }

    std::span<const FieldDecl> BaseTableRangeData::DeclaredFields() const {
        // Built at compile time and static, so repeated calls return a view of the same array.
        // Entry 4, _dirBit, matches cell 5.
        static constexpr FieldDecl kFields[] = {
            {"_radius", "float"},
            {"_angle", "float"},
            {"_posType", "PosType"},
            {"_rangeType", "RangeType"},
            {"_dirBit", "int32_t"},
            {"_dist", "float"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
