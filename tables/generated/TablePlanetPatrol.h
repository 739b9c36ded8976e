// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TablePlanetPatrolData.h"

namespace Tamborel::Table {
    // Owns the TablePlanetPatrolData entries and exposes them through ITableT; the registry's
    // "PlanetPatrol" row builds it.
    class TablePlanetPatrol : public ITableT<TablePlanetPatrolData> {
    private:
        SerializeDictionaryString<TablePlanetPatrolData> _tableDatas;

    public:
        SerializeDictionaryString<TablePlanetPatrolData>& tableDatas() override { return _tableDatas; }
        // Chosen when the table is const: same dictionary as the other overload, but read-only.
        const SerializeDictionaryString<TablePlanetPatrolData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
