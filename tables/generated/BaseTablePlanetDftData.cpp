// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTablePlanetDftData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Loads a row of six cells into an integer list, an integer, a string and two string lists,
    // and exposes them by name. The three methods follow the same column order, key first.
    void BaseTablePlanetDftData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        // A list, unlike _star in the next cell, so it needs GetIntList and not GetInt.
        _power = DBHelper::GetIntList(list[1], _power);
        _star = DBHelper::GetInt(list[2], _star);
        _artifactGroup = DBHelper::GetString(list[3], _artifactGroup);
        _waveGroups = DBHelper::GetStringList(list[4], _waveGroups);
        _buffStats = DBHelper::GetStringList(list[5], _buffStats);
    }

    void BaseTablePlanetDftData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_power", _power);
        visitor.Field("_star", _star);
        visitor.Field("_artifactGroup", _artifactGroup);
        visitor.Field("_waveGroups", _waveGroups);
        visitor.Field("_buffStats", _buffStats);
    }

    // The returned span points at one static array shared by all instances, so it stays valid
    // after any row is destroyed. _waveGroups is entry 3, cell 4 in SetData.
    std::span<const FieldDecl> BaseTablePlanetDftData::DeclaredFields() const {
        static constexpr FieldDecl kFields[] = {
            {"_power", "std::vector<int32_t>"},
            {"_star", "int32_t"},
            {"_artifactGroup", "std::string"},
            {"_waveGroups", "std::vector<std::string>"},
            {"_buffStats", "std::vector<std::string>"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
