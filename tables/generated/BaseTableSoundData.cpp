// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableSoundData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Loads a sound row from five cells and reports its fields to a visitor or as a static list of
    // names and types. Order matters in SetData, where each field is tied to a fixed cell number.
    void BaseTableSoundData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _sound = DBHelper::GetString(list[1], _sound);
        _soundType = DBHelper::GetEnum(list[2], _soundType);
        // The volume is stored as the helper returns it, with no clamping here.
        _volume = DBHelper::GetFloat(list[3], _volume);
        _limit = DBHelper::GetInt(list[4], _limit);
    }

    void BaseTableSoundData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_sound", _sound);
        VisitEnum(visitor, "_soundType", _soundType);
        visitor.Field("_volume", _volume);
        visitor.Field("_limit", _limit);
    }

    std::span<const FieldDecl> BaseTableSoundData::DeclaredFields() const {
        static constexpr FieldDecl kFields[] = {
            {"_sound", "std::string"},
            {"_soundType", "SoundType"},
            {"_volume", "float"},
            {"_limit", "int32_t"},
        };
        // The span does not own the entries; it views a static array that is shared by all rows of
        // this type.
        return kFields;
    }
}  // namespace Tamborel::Table
