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
    // Holds one table row: the key lives in the base class, three columns live here. SetData fills
    // them from cells, and the getters give read-only access with no setter for a single field.
    class BaseTablePlanetEventData : public ITableData {
    public:
        BaseTablePlanetEventData() = default;
        // Sets only the key; _loopCnt stays 0 and the other two columns stay empty until SetData
        // runs.
        explicit BaseTablePlanetEventData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        int32_t _loopCnt{};
        std::string _condition;
        std::vector<std::string> _actions;

    public:
        int32_t loopCnt() const { return _loopCnt; }
        const std::string& condition() const { return _condition; }
        const std::vector<std::string>& actions() const { return _actions; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
