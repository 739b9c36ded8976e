// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableWeaponData.h"

namespace Tamborel::Table {
    // Owns the TableWeaponData entries and lends them through ITableT; the registry builds it for
    // "Weapon".
    class TableWeapon : public ITableT<TableWeaponData> {
    private:
        SerializeDictionaryString<TableWeaponData> _tableDatas;

    public:
        // The reference ends with the table, so keep the owning unique_ptr alive while using it.
        SerializeDictionaryString<TableWeaponData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableWeaponData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
