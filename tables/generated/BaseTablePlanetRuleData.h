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
    // Holds one keyed row with a single list of strings, which is filled by SetData and read
    // through drawRule().
    class BaseTablePlanetRuleData : public ITableData {
    public:
        BaseTablePlanetRuleData() = default;
        // Marked explicit so that a bare string is not silently converted into a row. The list
        // stays empty, as only the key is set.
        explicit BaseTablePlanetRuleData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        std::vector<std::string> _drawRule;

    public:
        const std::vector<std::string>& drawRule() const { return _drawRule; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
