// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableSpawnGroupData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Turns five cells into a spawn group row and exposes the result by field name to visitors and
    // declaration readers. The group list comes from a single cell, so a row keeps the same width
    // however many groups it names.
    void BaseTableSpawnGroupData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _interval = DBHelper::GetFloat(list[1], _interval);
        // The count is taken as given; zero or negative results are not rejected at this point.
        _spawnCnt = DBHelper::GetInt(list[2], _spawnCnt);
        _spawnEffect = DBHelper::GetString(list[3], _spawnEffect);
        _groups = DBHelper::GetStringList(list[4], _groups);
    }

    void BaseTableSpawnGroupData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_interval", _interval);
        visitor.Field("_spawnCnt", _spawnCnt);
        visitor.Field("_spawnEffect", _spawnEffect);
        visitor.Field("_groups", _groups);
    }

    std::span<const FieldDecl> BaseTableSpawnGroupData::DeclaredFields() const {
        static constexpr FieldDecl kFields[] = {
            {"_interval", "float"},
            {"_spawnCnt", "int32_t"},
            {"_spawnEffect", "std::string"},
            {"_groups", "std::vector<std::string>"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
