// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "framework/Enums.h"
#include "tables/ITableData.h"

namespace Tamborel::Table {
    // Holds one level row: three integers and a list of strings, plus the inherited key. SetData
    // replaces the values, and the getters give read-only access.
    class BaseTableLevelData : public ITableData {
    public:
        BaseTableLevelData() = default;
        // Creates a row that has a key but no data yet: level, exp and abilityCost are 0 and the
        // ability list is empty.
        explicit BaseTableLevelData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        int32_t _level{};
        int32_t _exp{};
        std::vector<std::string> _abilityList;
        int32_t _abilityCost{};

    public:
        int32_t level() const { return _level; }
        int32_t exp() const { return _exp; }
        const std::vector<std::string>& abilityList() const { return _abilityList; }
        int32_t abilityCost() const { return _abilityCost; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
