// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TablePlanetGroupData.h"

namespace Tamborel::Table {
    // Stores the TablePlanetGroupData entries behind the ITableT interface; the registry creates
    // it for the sheet name "PlanetGroup".
    class TablePlanetGroup : public ITableT<TablePlanetGroupData> {
    private:
        SerializeDictionaryString<TablePlanetGroupData> _tableDatas;

    public:
        // Hands out the member itself, so edits through this reference change the table.
        SerializeDictionaryString<TablePlanetGroupData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TablePlanetGroupData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
