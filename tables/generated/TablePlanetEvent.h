// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TablePlanetEventData.h"

namespace Tamborel::Table {
    // Owns the TablePlanetEventData rows by string key and lends them by reference.
    class TablePlanetEvent : public ITableT<TablePlanetEventData> {
    private:
        SerializeDictionaryString<TablePlanetEventData> _tableDatas;

    public:
        SerializeDictionaryString<TablePlanetEventData>& tableDatas() override { return _tableDatas; }
        // Const overload; the rows cannot be changed through its result, though a non-const holder
        // may still change them.
        const SerializeDictionaryString<TablePlanetEventData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
