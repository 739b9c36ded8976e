// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableArtifactStatData.h"

namespace Tamborel::Table {
    // Keeps TableArtifactStatData rows under string keys and hands out the dictionary by
    // reference, so access costs no copy and the reference must not outlive the table.
    class TableArtifactStat : public ITableT<TableArtifactStatData> {
    private:
        SerializeDictionaryString<TableArtifactStatData> _tableDatas;

    public:
        SerializeDictionaryString<TableArtifactStatData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableArtifactStatData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
