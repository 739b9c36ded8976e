// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableUnitStatData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Loads and describes one row of unit stats. SetData assigns cells 0 to 17 by position,
    // starting with the inherited _key, while VisitFields walks the same eighteen members in the
    // same order by name. DeclaredFields gives the name and type text of the seventeen members
    // other than _key. The three lists are tied together only by their order and spelling, so they
    // have to be edited as one.
    void BaseTableUnitStatData::SetData(const TableRowCells& list) {
        // Every read also passes the member's present value as the second argument, so the helper
        // sees what the row held before this call.
        _key = DBHelper::GetString(list[0], _key);
        _index = DBHelper::GetInt(list[1], _index);
        _hp = DBHelper::GetInt(list[2], _hp);
        // Attack is read as a float although hp above is an integer; the helper has to agree with
        // the member type, or the value is converted on assignment.
        _atk = DBHelper::GetFloat(list[3], _atk);
        _speed = DBHelper::GetFloat(list[4], _speed);
        _detectRange = DBHelper::GetFloat(list[5], _detectRange);
        _weapon = DBHelper::GetString(list[6], _weapon);
        _unlimitAmmo = DBHelper::GetBool(list[7], _unlimitAmmo);
        _skill = DBHelper::GetString(list[8], _skill);
        _passive = DBHelper::GetString(list[9], _passive);
        _power = DBHelper::GetInt(list[10], _power);
        _initMp = DBHelper::GetInt(list[11], _initMp);
        _mp = DBHelper::GetInt(list[12], _mp);
        _mpRegen = DBHelper::GetFloat(list[13], _mpRegen);
        _killMp = DBHelper::GetInt(list[14], _killMp);
        _dropItem = DBHelper::GetString(list[15], _dropItem);
        // The two drop bounds are read independently from cells 16 and 17, so their relative order
        // comes entirely from the table data.
        _minDrop = DBHelper::GetInt(list[16], _minDrop);
        _maxDrop = DBHelper::GetInt(list[17], _maxDrop);
    }

    void BaseTableUnitStatData::VisitFields(FieldVisitor& visitor) {
        // The key is visited here although DeclaredFields leaves it out, so a visitor meets
        // eighteen names against seventeen declarations.
        visitor.Field("_key", _key);
        visitor.Field("_index", _index);
        visitor.Field("_hp", _hp);
        visitor.Field("_atk", _atk);
        visitor.Field("_speed", _speed);
        visitor.Field("_detectRange", _detectRange);
        visitor.Field("_weapon", _weapon);
        visitor.Field("_unlimitAmmo", _unlimitAmmo);
        visitor.Field("_skill", _skill);
        visitor.Field("_passive", _passive);
        visitor.Field("_power", _power);
        visitor.Field("_initMp", _initMp);
        visitor.Field("_mp", _mp);
        visitor.Field("_mpRegen", _mpRegen);
        visitor.Field("_killMp", _killMp);
        visitor.Field("_dropItem", _dropItem);
        visitor.Field("_minDrop", _minDrop);
        visitor.Field("_maxDrop", _maxDrop);
    }

    std::span<const FieldDecl> BaseTableUnitStatData::DeclaredFields() const {
        // Being static, the array outlives the call and the span can be kept. Positions are one
        // lower than in SetData because _key has no entry: _weapon is entry 5 but cell 6, and
        // _maxDrop is entry 16 but cell 17.
        static constexpr FieldDecl kFields[] = {
            {"_index", "int32_t"},
            {"_hp", "int32_t"},
            {"_atk", "float"},
            {"_speed", "float"},
            {"_detectRange", "float"},
            {"_weapon", "std::string"},
            {"_unlimitAmmo", "bool"},
            {"_skill", "std::string"},
            {"_passive", "std::string"},
            {"_power", "int32_t"},
            {"_initMp", "int32_t"},
            {"_mp", "int32_t"},
            {"_mpRegen", "float"},
            {"_killMp", "int32_t"},
            {"_dropItem", "std::string"},
            {"_minDrop", "int32_t"},
            {"_maxDrop", "int32_t"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
