// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableSkillConditionData.h"

namespace Tamborel::Table {
    // Owns the TableSkillConditionData entries and lends them to ITableT callers; the registry
    // lists it as "SkillCondition".
    class TableSkillCondition : public ITableT<TableSkillConditionData> {
    private:
        SerializeDictionaryString<TableSkillConditionData> _tableDatas;

    public:
        // What is returned stays owned by the table and is valid only while the table exists.
        SerializeDictionaryString<TableSkillConditionData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableSkillConditionData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
