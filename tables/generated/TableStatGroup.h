// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableStatGroupData.h"

namespace Tamborel::Table {
    // Holds the TableStatGroupData entries behind ITableT's accessors; the registry builds it for
    // "StatGroup".
    class TableStatGroup : public ITableT<TableStatGroupData> {
    private:
        // Default-constructed with the table, since the factory passes no arguments; entries come
        // later through tableDatas().
        SerializeDictionaryString<TableStatGroupData> _tableDatas;

    public:
        SerializeDictionaryString<TableStatGroupData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableStatGroupData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
