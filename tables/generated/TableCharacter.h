// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableCharacterData.h"

namespace Tamborel::Table {
    // Binds the TableCharacterData row type to the generic table interface and stores the rows by
    // string key; the constness of the table decides whether callers may modify them.
    class TableCharacter : public ITableT<TableCharacterData> {
    private:
        SerializeDictionaryString<TableCharacterData> _tableDatas;

    public:
        SerializeDictionaryString<TableCharacterData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableCharacterData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
