// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableWeaponData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Loads and describes one weapon row. SetData takes cells 0 to 16 in a fixed order,
    // VisitFields passes the same seventeen members to a visitor under their member names, and
    // DeclaredFields publishes sixteen name and type pairs, leaving out the inherited _key.
    // Inserting a column in the middle shifts every later cell index, so the three lists need to
    // move together.
    void BaseTableWeaponData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _category = DBHelper::GetInt(list[1], _category);
        _index = DBHelper::GetInt(list[2], _index);
        _power = DBHelper::GetInt(list[3], _power);
        _atkMul = DBHelper::GetFloat(list[4], _atkMul);
        _atkDist = DBHelper::GetFloat(list[5], _atkDist);
        // Both ammo values are stored as read from their own cells; neither is derived from or
        // limited by the other.
        _ammo = DBHelper::GetInt(list[6], _ammo);
        _maxAmmo = DBHelper::GetInt(list[7], _maxAmmo);
        _rTime = DBHelper::GetFloat(list[8], _rTime);
        // The three enum cells, 9, 10 and 15, share one helper and differ only in the member
        // passed in, which supplies the enum type.
        _wType = DBHelper::GetEnum(list[9], _wType);
        _wCategory = DBHelper::GetEnum(list[10], _wCategory);
        _skill = DBHelper::GetString(list[11], _skill);
        _recoil = DBHelper::GetFloat(list[12], _recoil);
        _rps = DBHelper::GetFloat(list[13], _rps);
        _skin = DBHelper::GetString(list[14], _skin);
        _haptic = DBHelper::GetEnum(list[15], _haptic);
        _icon = DBHelper::GetString(list[16], _icon);
    }

    void BaseTableWeaponData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_category", _category);
        visitor.Field("_index", _index);
        visitor.Field("_power", _power);
        visitor.Field("_atkMul", _atkMul);
        visitor.Field("_atkDist", _atkDist);
        visitor.Field("_ammo", _ammo);
        visitor.Field("_maxAmmo", _maxAmmo);
        visitor.Field("_rTime", _rTime);
        // Enums take the VisitEnum route; a new enum column belongs in this form, and its name
        // string should match the one in DeclaredFields.
        VisitEnum(visitor, "_wType", _wType);
        VisitEnum(visitor, "_wCategory", _wCategory);
        visitor.Field("_skill", _skill);
        visitor.Field("_recoil", _recoil);
        visitor.Field("_rps", _rps);
        visitor.Field("_skin", _skin);
        VisitEnum(visitor, "_haptic", _haptic);
        visitor.Field("_icon", _icon);
    }

    std::span<const FieldDecl> BaseTableWeaponData::DeclaredFields() const {
        // The table has static storage, so callers may hold the span after the call returns. Entry
        // i corresponds to cell i + 1: _wType is entry 8 here and cell 9 in SetData, and _icon is
        // entry 15 here and cell 16 there. The type names are plain text, so the compiler does not
        // check them against the members.
        static constexpr FieldDecl kFields[] = {
            {"_category", "int32_t"},
            {"_index", "int32_t"},
            {"_power", "int32_t"},
            {"_atkMul", "float"},
            {"_atkDist", "float"},
            {"_ammo", "int32_t"},
            {"_maxAmmo", "int32_t"},
            {"_rTime", "float"},
            {"_wType", "WeaponType"},
            {"_wCategory", "WeaponCategory"},
            {"_skill", "std::string"},
            {"_recoil", "float"},
            {"_rps", "float"},
            {"_skin", "std::string"},
            {"_haptic", "WeaponHapticType"},
            {"_icon", "std::string"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
