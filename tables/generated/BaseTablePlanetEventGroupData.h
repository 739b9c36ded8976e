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
    // Holds one keyed row whose only column of its own is a list of strings, empty until SetData
    // fills it.
    class BaseTablePlanetEventGroupData : public ITableData {
    public:
        BaseTablePlanetEventGroupData() = default;
        explicit BaseTablePlanetEventGroupData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        std::vector<std::string> _events;

    public:
        // Returns a reference to the member and not a copy, so it must not outlive the row, and a
        // later SetData can change what it shows.
        const std::vector<std::string>& events() const { return _events; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
