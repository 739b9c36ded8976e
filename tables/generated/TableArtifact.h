// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableArtifactData.h"

namespace Tamborel::Table {
    // Holds the artifact rows by string key and exposes them through the ITableT interface, so
    // code that knows only the base type can reach them.
    class TableArtifact : public ITableT<TableArtifactData> {
    private:
        SerializeDictionaryString<TableArtifactData> _tableDatas;

    public:
        // Changes made through this reference alter the table itself.
        SerializeDictionaryString<TableArtifactData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableArtifactData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
