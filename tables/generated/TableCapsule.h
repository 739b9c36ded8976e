// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableCapsuleData.h"

namespace Tamborel::Table {
    // Contains the TableCapsuleData rows by string key.
    class TableCapsule : public ITableT<TableCapsuleData> {
    private:
        // Held by value, so a default-constructed table already has a dictionary and the accessors
        // below have no null case to handle.
        SerializeDictionaryString<TableCapsuleData> _tableDatas;

    public:
        SerializeDictionaryString<TableCapsuleData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableCapsuleData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
