// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableDrawRuleData.h"

namespace Tamborel::Table {
    // Stores TableDrawRuleData rows by string key behind the common table interface.
    class TableDrawRule : public ITableT<TableDrawRuleData> {
    private:
        SerializeDictionaryString<TableDrawRuleData> _tableDatas;

    public:
        // Overload for writers, which can add or alter rows directly in the member without a
        // separate store step.
        SerializeDictionaryString<TableDrawRuleData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableDrawRuleData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
