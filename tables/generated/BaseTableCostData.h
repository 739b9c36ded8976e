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
    // Holds a category, a level and a cost as separate integers. Looking a row up by category and
    // level is left to the caller, as this class has no such search.
    class BaseTableCostData : public ITableData {
    public:
        BaseTableCostData() = default;
        explicit BaseTableCostData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        // Zero until loaded, so a zero does not by itself show that SetData has run.
        int32_t _category{};
        int32_t _level{};
        int32_t _cost{};

    public:
        int32_t category() const { return _category; }
        int32_t level() const { return _level; }
        int32_t cost() const { return _cost; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
