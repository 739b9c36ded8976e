// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableMasterLevelData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Loads one master level row from six cells and makes its fields available by name. Each
    // assignment pairs a fixed cell index with a reader suited to the member's type, with the key
    // in cell 0.
    void BaseTableMasterLevelData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _level = DBHelper::GetInt(list[1], _level);
        _name = DBHelper::GetString(list[2], _name);
        _star = DBHelper::GetInt(list[3], _star);
        // The one list column in this row; the other text columns are read as single strings.
        _quest = DBHelper::GetStringList(list[4], _quest);
        _levelReward = DBHelper::GetString(list[5], _levelReward);
    }

    void BaseTableMasterLevelData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_level", _level);
        visitor.Field("_name", _name);
        visitor.Field("_star", _star);
        visitor.Field("_quest", _quest);
        visitor.Field("_levelReward", _levelReward);
    }

    // Describes five fields, not six, because _key belongs to the base class. _quest is therefore
    // entry 3 but cell 4.
    std::span<const FieldDecl> BaseTableMasterLevelData::DeclaredFields() const {
        static constexpr FieldDecl kFields[] = {
            {"_level", "int32_t"},
            {"_name", "std::string"},
            {"_star", "int32_t"},
            {"_quest", "std::vector<std::string>"},
            {"_levelReward", "std::string"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
