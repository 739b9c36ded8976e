// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    class TableQuest;
    class TableQuestData;

    namespace TableAccess {
        TableQuest* GetTableQuest();
        const SerializeDictionaryString<TableQuestData>* TableQuestDictionary();
        const SerializeDictionaryString<TableQuestData>* GetTableQuestDictionary();
        const TableQuestData* GetTableQuestData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
