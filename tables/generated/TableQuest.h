// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableQuestData.h"

namespace Tamborel::Table {
    // Holds the TableQuestData entries for ITableT callers; the registry builds it for the sheet
    // name "Quest".
    class TableQuest : public ITableT<TableQuestData> {
    private:
        SerializeDictionaryString<TableQuestData> _tableDatas;

    public:
        SerializeDictionaryString<TableQuestData>& tableDatas() override { return _tableDatas; }
        // Lets code holding a const table read the entries without being able to replace them.
        const SerializeDictionaryString<TableQuestData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
