// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TablePlanetEventConditionData.h"

namespace Tamborel::Table {
    // Holds the TablePlanetEventConditionData rows as plain storage; it evaluates nothing itself,
    // and code using a row reads it from the string-keyed dictionary returned by reference.
    class TablePlanetEventCondition : public ITableT<TablePlanetEventConditionData> {
    private:
        SerializeDictionaryString<TablePlanetEventConditionData> _tableDatas;

    public:
        SerializeDictionaryString<TablePlanetEventConditionData>& tableDatas() override { return _tableDatas; }
        // No copy is made, even for a large dictionary.
        const SerializeDictionaryString<TablePlanetEventConditionData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
