// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableSkillActionData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Reads ten cells by position: the inherited key, three floats, one enum and then five
    // strings. VisitFields offers the same ten members by name, and DeclaredFields lists the nine
    // without the key, both in cell order.
    void BaseTableSkillActionData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        // Cells 1 to 3 are floats side by side, so check these indexes by hand after a column
        // change.
        _duration = DBHelper::GetFloat(list[1], _duration);
        _atkBase = DBHelper::GetFloat(list[2], _atkBase);
        _atkMul = DBHelper::GetFloat(list[3], _atkMul);
        _skillType = DBHelper::GetEnum(list[4], _skillType);
        // From here to cell 9 the values are stored as plain strings, and no lookup is made while
        // loading.
        _target = DBHelper::GetString(list[5], _target);
        _startEffect = DBHelper::GetString(list[6], _startEffect);
        _hitEffect = DBHelper::GetString(list[7], _hitEffect);
        _sound = DBHelper::GetString(list[8], _sound);
        _subKey = DBHelper::GetString(list[9], _subKey);
    }

    void BaseTableSkillActionData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_duration", _duration);
        visitor.Field("_atkBase", _atkBase);
        visitor.Field("_atkMul", _atkMul);
        // The only enum in the row, and so the only member that goes through VisitEnum.
        VisitEnum(visitor, "_skillType", _skillType);
        visitor.Field("_target", _target);
        visitor.Field("_startEffect", _startEffect);
        visitor.Field("_hitEffect", _hitEffect);
        visitor.Field("_sound", _sound);
        visitor.Field("_subKey", _subKey);
    }

    std::span<const FieldDecl> BaseTableSkillActionData::DeclaredFields() const {
        // Must stay static because the returned span does not own the entries.
        static constexpr FieldDecl kFields[] = {
            {"_duration", "float"},
            {"_atkBase", "float"},
            {"_atkMul", "float"},
            {"_skillType", "SkillType"},
            {"_target", "std::string"},
            {"_startEffect", "std::string"},
            {"_hitEffect", "std::string"},
            {"_sound", "std::string"},
            {"_subKey", "std::string"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
