// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TablePlanetData.h"

namespace Tamborel::Table {
    // Keeps TablePlanetData rows in a dictionary that starts out default-constructed.
    class TablePlanet : public ITableT<TablePlanetData> {
    private:
        SerializeDictionaryString<TablePlanetData> _tableDatas;

    public:
        // Code that fills the table can use this overload, since it returns the member itself and
        // not a copy.
        SerializeDictionaryString<TablePlanetData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TablePlanetData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
