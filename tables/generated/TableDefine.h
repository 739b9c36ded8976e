// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableDefineData.h"

namespace Tamborel::Table {
    // Makes TableDefineData rows available by string key through the ITableT interface.
    class TableDefine : public ITableT<TableDefineData> {
    private:
        // Private, so outside code reaches it just through the accessors, whose overloads separate
        // reading from writing.
        SerializeDictionaryString<TableDefineData> _tableDatas;

    public:
        SerializeDictionaryString<TableDefineData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableDefineData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
