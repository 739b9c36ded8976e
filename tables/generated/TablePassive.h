// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TablePassiveData.h"

namespace Tamborel::Table {
    // Stores TablePassiveData rows and offers them through two overloads, picked by whether the
    // table is const, so read-only users cannot change rows by accident.
    class TablePassive : public ITableT<TablePassiveData> {
    private:
        SerializeDictionaryString<TablePassiveData> _tableDatas;

    public:
        SerializeDictionaryString<TablePassiveData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TablePassiveData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
