// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableEffectData.h"

namespace Tamborel::Table {
    // Owns a string-keyed dictionary of TableEffectData rows, reachable through the base
    // interface.
    class TableEffect : public ITableT<TableEffectData> {
    private:
        SerializeDictionaryString<TableEffectData> _tableDatas;

    public:
        SerializeDictionaryString<TableEffectData>& tableDatas() override { return _tableDatas; }
        // Lets const code, such as a function taking a const table reference, read the rows.
        const SerializeDictionaryString<TableEffectData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
