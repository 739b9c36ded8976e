// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableUpgradeGroupData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Reads a group row of key, cost and a list of upgrade strings from cells 0 to 2, then exposes
    // it by field name and as a column list.
    void BaseTableUpgradeGroupData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _cost = DBHelper::GetInt(list[1], _cost);
        // The whole list comes from one cell, so its length does not shift column positions.
        _upgradeList = DBHelper::GetStringList(list[2], _upgradeList);
    }

    void BaseTableUpgradeGroupData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_cost", _cost);
        visitor.Field("_upgradeList", _upgradeList);
    }

    std::span<const FieldDecl> BaseTableUpgradeGroupData::DeclaredFields() const {
        // The key has no entry, so _upgradeList is entry 1 here and cell 2 above.
        static constexpr FieldDecl kFields[] = {
            {"_cost", "int32_t"},
            {"_upgradeList", "std::vector<std::string>"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
