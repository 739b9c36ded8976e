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
    // Carries one skill condition row: a single select type plus separate lists of condition
    // types, compare types and float values. SetData fills the lists from a row's cells and the
    // getters expose them read-only.
    class BaseTableSkillConditionData : public ITableData {
    public:
        BaseTableSkillConditionData() = default;
        // Sets only the key; the lists stay empty and the select type zero until a row is loaded.
        explicit BaseTableSkillConditionData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        SelectType _selectType{};
        std::vector<ConditionType> _types;
        std::vector<CompareType> _compares;
        std::vector<float> _values;

    public:
        SelectType selectType() const { return _selectType; }
        // The reference follows the member, so a later SetData changes what a holder sees and can
        // invalidate iterators into the list.
        const std::vector<ConditionType>& types() const { return _types; }
        const std::vector<CompareType>& compares() const { return _compares; }
        const std::vector<float>& values() const { return _values; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
