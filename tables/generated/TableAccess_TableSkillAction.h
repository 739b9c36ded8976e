// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    class TableSkillAction;
    class TableSkillActionData;

    namespace TableAccess {
        TableSkillAction* GetTableSkillAction();
        const SerializeDictionaryString<TableSkillActionData>* TableSkillActionDictionary();
        const SerializeDictionaryString<TableSkillActionData>* GetTableSkillActionDictionary();
        const TableSkillActionData* GetTableSkillActionData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
