// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableSkillStatData.h"

namespace Tamborel::Table {
    // Holds the TableSkillStatData entries served through ITableT; the registry's "SkillStat" row
    // creates it.
    class TableSkillStat : public ITableT<TableSkillStatData> {
    private:
        SerializeDictionaryString<TableSkillStatData> _tableDatas;

    public:
        // Gives write access to the stored entries; take the const overload where reading is
        // enough.
        SerializeDictionaryString<TableSkillStatData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableSkillStatData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
