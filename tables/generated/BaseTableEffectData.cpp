// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableEffectData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Fills the row from nine cells at indexes 0 to 8: key, prefab, two floats, four enums and an
    // integer. The indexes are the only link between columns and members, so inserting a column in
    // the middle means renumbering the lines after it.
    void BaseTableEffectData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _prefab = DBHelper::GetString(list[1], _prefab);
        _duration = DBHelper::GetFloat(list[2], _duration);
        _speed = DBHelper::GetFloat(list[3], _speed);
        _loopType = DBHelper::GetEnum(list[4], _loopType);
        _parentType = DBHelper::GetEnum(list[5], _parentType);
        _posType = DBHelper::GetEnum(list[6], _posType);
        _bodyType = DBHelper::GetEnum(list[7], _bodyType);
        _paramBit = DBHelper::GetInt(list[8], _paramBit);
    }

    void BaseTableEffectData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_prefab", _prefab);
        visitor.Field("_duration", _duration);
        visitor.Field("_speed", _speed);
        // These four enums have distinct types and are visited one by one through VisitEnum, in
        // cell order.
        VisitEnum(visitor, "_loopType", _loopType);
        VisitEnum(visitor, "_parentType", _parentType);
        VisitEnum(visitor, "_posType", _posType);
        VisitEnum(visitor, "_bodyType", _bodyType);
        visitor.Field("_paramBit", _paramBit);
    }

    std::span<const FieldDecl> BaseTableEffectData::DeclaredFields() const {
        // The declared type can differ from the member's name, as with _loopType, listed as
        // EffectPlayType. It is entry 3 here but cell 4 in SetData, because the key is left out.
        static constexpr FieldDecl kFields[] = {
            {"_prefab", "std::string"},
            {"_duration", "float"},
            {"_speed", "float"},
            {"_loopType", "EffectPlayType"},
            {"_parentType", "ParentType"},
            {"_posType", "PosType"},
            {"_bodyType", "BodyType"},
            {"_paramBit", "int32_t"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
