// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableSkillActionData.h"

namespace Tamborel::Table {
    // Stores the TableSkillActionData entries for access through ITableT, and is created by the
    // registry's "SkillAction" row.
    class TableSkillAction : public ITableT<TableSkillActionData> {
    private:
        SerializeDictionaryString<TableSkillActionData> _tableDatas;

    public:
        SerializeDictionaryString<TableSkillActionData>& tableDatas() override { return _tableDatas; }
        // Needed beside the writable overload, because a const table cannot call that one.
        const SerializeDictionaryString<TableSkillActionData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
