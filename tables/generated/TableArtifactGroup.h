// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableArtifactGroupData.h"

namespace Tamborel::Table {
    // Stores TableArtifactGroupData rows in a string-keyed dictionary owned by value, so the rows
    // are destroyed together with the table.
    class TableArtifactGroup : public ITableT<TableArtifactGroupData> {
    private:
        SerializeDictionaryString<TableArtifactGroupData> _tableDatas;

    public:
        SerializeDictionaryString<TableArtifactGroupData>& tableDatas() override { return _tableDatas; }
        // Chosen for a const table, where the rows can be read but not replaced.
        const SerializeDictionaryString<TableArtifactGroupData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
