// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableSkillData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Maps a fourteen-cell skill row onto typed fields, then offers those fields by name to a
    // visitor and as a static declaration list. The cell index is the only link between a column
    // and its field, so inserting a column shifts every later index. VisitFields and
    // DeclaredFields keep the same order as the cells.
    void BaseTableSkillData::SetData(const TableRowCells& list) {
        // The current key is passed in and then replaced by the result, so a key given at
        // construction does not survive unless the helper returns it.
        _key = DBHelper::GetString(list[0], _key);
        _icon = DBHelper::GetString(list[1], _icon);
        _mp = DBHelper::GetFloat(list[2], _mp);
        _atkMul = DBHelper::GetFloat(list[3], _atkMul);
        _target = DBHelper::GetString(list[4], _target);
        _conditions = DBHelper::GetString(list[5], _conditions);
        _duration = DBHelper::GetFloat(list[6], _duration);
        _interval = DBHelper::GetFloat(list[7], _interval);
        _startEffect = DBHelper::GetString(list[8], _startEffect);
        _executeEffect = DBHelper::GetString(list[9], _executeEffect);
        _sound = DBHelper::GetString(list[10], _sound);
        // Enum cells use GetEnum, with the field passed as second argument also supplying a value
        // of the wanted enum type.
        _castType = DBHelper::GetEnum(list[11], _castType);
        _actionType = DBHelper::GetEnum(list[12], _actionType);
        _actions = DBHelper::GetStringList(list[13], _actions);
    }

    void BaseTableSkillData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_icon", _icon);
        visitor.Field("_mp", _mp);
        visitor.Field("_atkMul", _atkMul);
        visitor.Field("_target", _target);
        visitor.Field("_conditions", _conditions);
        visitor.Field("_duration", _duration);
        visitor.Field("_interval", _interval);
        visitor.Field("_startEffect", _startEffect);
        visitor.Field("_executeEffect", _executeEffect);
        visitor.Field("_sound", _sound);
        // Enums are routed through VisitEnum rather than the visitor's own Field call.
        VisitEnum(visitor, "_castType", _castType);
        VisitEnum(visitor, "_actionType", _actionType);
        visitor.Field("_actions", _actions);
    }

    std::span<const FieldDecl> BaseTableSkillData::DeclaredFields() const {
        // The key is left out because it belongs to the base class, so positions differ by one
        // from the cells: _castType is cell 11 but entry 10 here.
        static constexpr FieldDecl kFields[] = {
            {"_icon", "std::string"},
            {"_mp", "float"},
            {"_atkMul", "float"},
            {"_target", "std::string"},
            {"_conditions", "std::string"},
            {"_duration", "float"},
            {"_interval", "float"},
            {"_startEffect", "std::string"},
            {"_executeEffect", "std::string"},
            {"_sound", "std::string"},
            {"_castType", "CastType"},
            {"_actionType", "ActionType"},
            {"_actions", "std::vector<std::string>"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
