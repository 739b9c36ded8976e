// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <string>

#include "framework/SerializeTypes.h"

namespace Tamborel::Table {
    class TableSkillExtension;
    class TableSkillExtensionData;

    namespace TableAccess {
        TableSkillExtension* GetTableSkillExtension();
        const SerializeDictionaryString<TableSkillExtensionData>* TableSkillExtensionDictionary();
        const SerializeDictionaryString<TableSkillExtensionData>* GetTableSkillExtensionDictionary();
        const TableSkillExtensionData* GetTableSkillExtensionData(const std::string& key);
    }  // namespace TableAccess
}  // namespace Tamborel::Table
