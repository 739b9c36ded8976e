// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TablePlanetEventGroupData.h"

namespace Tamborel::Table {
    // Keeps TablePlanetEventGroupData rows by string key inside the table and serves them through
    // ITableT.
    class TablePlanetEventGroup : public ITableT<TablePlanetEventGroupData> {
    private:
        SerializeDictionaryString<TablePlanetEventGroupData> _tableDatas;

    public:
        // Pointers or references taken from this dictionary depend on the table staying alive.
        SerializeDictionaryString<TablePlanetEventGroupData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TablePlanetEventGroupData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
