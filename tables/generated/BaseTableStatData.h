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
    // Represents one stat change as a stat type, an add type and a float amount. SetData supplies
    // the values, and callers get copies of them from the getters.
    class BaseTableStatData : public ITableData {
    public:
        BaseTableStatData() = default;
        // A row built this way has its key but still holds zero for both enums and the amount
        // until it is loaded.
        explicit BaseTableStatData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        StatType _statType{};
        AddType _addType{};
        float _addValue{};

    public:
        StatType statType() const { return _statType; }
        AddType addType() const { return _addType; }
        float addValue() const { return _addValue; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
