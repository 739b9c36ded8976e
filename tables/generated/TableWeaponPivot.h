// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableWeaponPivotData.h"

namespace Tamborel::Table {
    // Keeps the TableWeaponPivotData entries, separate from TableWeapon's, behind ITableT;
    // registered as "WeaponPivot".
    class TableWeaponPivot : public ITableT<TableWeaponPivotData> {
    private:
        SerializeDictionaryString<TableWeaponPivotData> _tableDatas;

    public:
        // Exposes the member for direct changes; neither accessor checks or converts the entries
        // on the way.
        SerializeDictionaryString<TableWeaponPivotData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableWeaponPivotData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
