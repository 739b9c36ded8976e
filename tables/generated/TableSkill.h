// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include "framework/SerializeTypes.h"
#include "tables/ITable.h"
#include "tables/TableSkillData.h"

namespace Tamborel::Table {
    // Keeps the TableSkillData entries behind ITableT's accessors; the registry row "Skill" builds
    // it.
    class TableSkill : public ITableT<TableSkillData> {
    private:
        // One dictionary per table object: two tables made by the factory do not share their
        // entries.
        SerializeDictionaryString<TableSkillData> _tableDatas;

    public:
        SerializeDictionaryString<TableSkillData>& tableDatas() override { return _tableDatas; }
        const SerializeDictionaryString<TableSkillData>& tableDatas() const override { return _tableDatas; }
    };
}  // namespace Tamborel::Table
