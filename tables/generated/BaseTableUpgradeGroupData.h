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
    // Groups a list of upgrade strings under one key with a single cost for the row; the entries
    // stay strings and are not resolved to upgrade rows here.
    class BaseTableUpgradeGroupData : public ITableData {
    public:
        BaseTableUpgradeGroupData() = default;
        explicit BaseTableUpgradeGroupData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        int32_t _cost{};
        std::vector<std::string> _upgradeList;

    public:
        int32_t cost() const { return _cost; }
        // Returns the stored vector without copying; a later SetData can reallocate it, which
        // invalidates iterators and element references taken from it.
        const std::vector<std::string>& upgradeList() const { return _upgradeList; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
