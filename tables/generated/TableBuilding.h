// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableBuildingData.h"

namespace Tamborel::Table {
    // Wraps a dictionary of TableBuildingData rows behind two virtual accessors, one for changing
    // the rows and one for reading them, both returning the same stored member.
    class TableBuilding : public ITableT<TableBuildingData> {
    private:
        SerializeDictionaryString<TableBuildingData> _tableDatas;

    public:
        SerializeDictionaryString<TableBuildingData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableBuildingData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
