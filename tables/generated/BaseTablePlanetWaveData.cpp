// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTablePlanetWaveData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Converts seven cells by position, with a different helper for floats, integers, booleans,
    // strings and string lists. The helper has to suit the member type in the header, so a column
    // that changes type needs a new call here and a new type name in DeclaredFields.
    void BaseTablePlanetWaveData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _time = DBHelper::GetFloat(list[1], _time);
        _radius = DBHelper::GetFloat(list[2], _radius);
        _maxExp = DBHelper::GetInt(list[3], _maxExp);
        _buffStats = DBHelper::GetStringList(list[4], _buffStats);
        _isBoss = DBHelper::GetBool(list[5], _isBoss);
        _monsters = DBHelper::GetStringList(list[6], _monsters);
    }

    // Offers seven fields by name, the inherited key first, in the same order as the cells.
    void BaseTablePlanetWaveData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_time", _time);
        visitor.Field("_radius", _radius);
        visitor.Field("_maxExp", _maxExp);
        visitor.Field("_buffStats", _buffStats);
        visitor.Field("_isBoss", _isBoss);
        visitor.Field("_monsters", _monsters);
    }

    std::span<const FieldDecl> BaseTablePlanetWaveData::DeclaredFields() const {
        // The type names are plain text that the compiler does not compare with the members. Entry
        // 4, _isBoss, is read from cell 5.
        static constexpr FieldDecl kFields[] = {
            {"_time", "float"},
            {"_radius", "float"},
            {"_maxExp", "int32_t"},
            {"_buffStats", "std::vector<std::string>"},
            {"_isBoss", "bool"},
            {"_monsters", "std::vector<std::string>"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
