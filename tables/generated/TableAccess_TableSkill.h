// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    class TableSkill;
    class TableSkillData;

    namespace TableAccess {
        TableSkill* GetTableSkill();
        const SerializeDictionaryString<TableSkillData>* TableSkillDictionary();
        const SerializeDictionaryString<TableSkillData>* GetTableSkillDictionary();
        const TableSkillData* GetTableSkillData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
