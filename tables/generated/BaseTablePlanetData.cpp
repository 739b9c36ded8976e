// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTablePlanetData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Loads one planet row from nine cells, key first, and publishes the same fields by name for
    // generic code. SetData reads cells by fixed index, so inserting a column in the middle shifts
    // each later index.
    void BaseTablePlanetData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _category = DBHelper::GetInt(list[1], _category);
        _level = DBHelper::GetInt(list[2], _level);
        _prefab = DBHelper::GetString(list[3], _prefab);
        _desc = DBHelper::GetString(list[4], _desc);
        _planetDifficulty = DBHelper::GetString(list[5], _planetDifficulty);
        // Read as integers, while the next column is read as strings. The two lists are filled
        // separately and their lengths are not compared, so check both sizes before pairing them
        // by index.
        _rewardWaves = DBHelper::GetIntList(list[6], _rewardWaves);
        _rewardItems = DBHelper::GetStringList(list[7], _rewardItems);
        _eventGroup = DBHelper::GetString(list[8], _eventGroup);
    }

    void BaseTablePlanetData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_category", _category);
        visitor.Field("_level", _level);
        visitor.Field("_prefab", _prefab);
        visitor.Field("_desc", _desc);
        visitor.Field("_planetDifficulty", _planetDifficulty);
        visitor.Field("_rewardWaves", _rewardWaves);
        visitor.Field("_rewardItems", _rewardItems);
        visitor.Field("_eventGroup", _eventGroup);
    }

    // Entry i describes cell i + 1, as the base class's _key is not listed. For example,
    // _rewardWaves is entry 5 and is read from list[6], and the last entry, 7, belongs to list[8].
    std::span<const FieldDecl> BaseTablePlanetData::DeclaredFields() const {
        static constexpr FieldDecl kFields[] = {
            {"_category", "int32_t"},
            {"_level", "int32_t"},
            {"_prefab", "std::string"},
            {"_desc", "std::string"},
            {"_planetDifficulty", "std::string"},
            {"_rewardWaves", "std::vector<int32_t>"},
            {"_rewardItems", "std::vector<std::string>"},
            {"_eventGroup", "std::string"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
