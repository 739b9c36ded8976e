// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    class TableSkillCondition;
    class TableSkillConditionData;

    namespace TableAccess {
        TableSkillCondition* GetTableSkillCondition();
        const SerializeDictionaryString<TableSkillConditionData>* TableSkillConditionDictionary();
        const SerializeDictionaryString<TableSkillConditionData>* GetTableSkillConditionDictionary();
        const TableSkillConditionData* GetTableSkillConditionData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
