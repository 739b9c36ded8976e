// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableSkillExtensionData.h"

namespace Tamborel::Table {
    // Ties the TableSkillExtensionData entry type to ITableT and holds the entries; the registry
    // builds it for "SkillExtension".
    class TableSkillExtension : public ITableT<TableSkillExtensionData> {
    private:
        // Both overloads return this one member, so readers and writers see the same entries.
        SerializeDictionaryString<TableSkillExtensionData> _tableDatas;

    public:
        SerializeDictionaryString<TableSkillExtensionData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableSkillExtensionData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
