// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TablePlanetEventActionData.h"

namespace Tamborel::Table {
    // Stores TablePlanetEventActionData rows under string keys for the generic table interface.
    class TablePlanetEventAction : public ITableT<TablePlanetEventActionData> {
    private:
        SerializeDictionaryString<TablePlanetEventActionData> _tableDatas;

    public:
        // Both overloads must return the same member, otherwise rows written here would not be
        // seen by const readers.
        SerializeDictionaryString<TablePlanetEventActionData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TablePlanetEventActionData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
