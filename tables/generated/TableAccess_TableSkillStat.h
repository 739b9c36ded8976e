// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    class TableSkillStat;
    class TableSkillStatData;

    namespace TableAccess {
        TableSkillStat* GetTableSkillStat();
        const SerializeDictionaryString<TableSkillStatData>* TableSkillStatDictionary();
        const SerializeDictionaryString<TableSkillStatData>* GetTableSkillStatDictionary();
        const TableSkillStatData* GetTableSkillStatData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
