// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableAbilityData.h"

namespace Tamborel::Table {
    // Owns the ability rows in a string-keyed dictionary held by value; both overrides return that
    // same member, so references taken from it last only as long as the table.
    class TableAbility : public ITableT<TableAbilityData> {
    private:
        SerializeDictionaryString<TableAbilityData> _tableDatas;

    public:
        SerializeDictionaryString<TableAbilityData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableAbilityData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
