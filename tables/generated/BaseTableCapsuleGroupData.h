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
    // One capsule group row: a prefab string and a list of strings, both empty until SetData runs.
    class BaseTableCapsuleGroupData : public ITableData {
    public:
        BaseTableCapsuleGroupData() = default;
        explicit BaseTableCapsuleGroupData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        std::string _prefab;
        std::vector<std::string> _capList;

    public:
        const std::string& prefab() const { return _prefab; }
        // Hands out the list by const reference to avoid copying it. A later SetData on this row
        // assigns the list again, so iterators and element references taken earlier should not be
        // kept.
        const std::vector<std::string>& capList() const { return _capList; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
