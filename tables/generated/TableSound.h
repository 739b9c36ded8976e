// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableSoundData.h"

namespace Tamborel::Table {
    // Owns the TableSoundData entries and exposes them by reference through ITableT; registered as
    // "Sound".
    class TableSound : public ITableT<TableSoundData> {
    private:
        SerializeDictionaryString<TableSoundData> _tableDatas;

    public:
        SerializeDictionaryString<TableSoundData>& tableDatas() override { return _tableDatas; }
        // Returns without copying, so reading a large table this way costs no more than a small
        // one.
        const SerializeDictionaryString<TableSoundData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
