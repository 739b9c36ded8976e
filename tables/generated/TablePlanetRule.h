// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TablePlanetRuleData.h"

namespace Tamborel::Table {
    // Keeps the TablePlanetRuleData entries by value and lends them out through ITableT's two
    // accessors; registered as "PlanetRule".
    class TablePlanetRule : public ITableT<TablePlanetRuleData> {
    private:
        // Lives and dies with the table, so references from tableDatas() must not outlive it.
        SerializeDictionaryString<TablePlanetRuleData> _tableDatas;

    public:
        SerializeDictionaryString<TablePlanetRuleData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TablePlanetRuleData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
