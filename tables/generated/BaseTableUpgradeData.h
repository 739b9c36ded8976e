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
    // Describes one upgrade as a grade, an integer cost and a unit string, filled by SetData and
    // read through const getters.
    class BaseTableUpgradeData : public ITableData {
    public:
        BaseTableUpgradeData() = default;
        explicit BaseTableUpgradeData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        // Before SetData runs, the grade is the enum's zero value, the cost is 0 and the unit is
        // an empty string.
        GradeType _grade{};
        int32_t _cost{};
        std::string _unit;

    public:
        GradeType grade() const { return _grade; }
        int32_t cost() const { return _cost; }
        // The reference points into this row and is valid only as long as the row is.
        const std::string& unit() const { return _unit; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
