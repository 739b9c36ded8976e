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
    // Holds two float columns for one weapon pivot row, keyed through ITableData, with SetData as
    // the way in and const getters as the way out.
    class BaseTableWeaponPivotData : public ITableData {
    public:
        BaseTableWeaponPivotData() = default;
        explicit BaseTableWeaponPivotData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        // Both start at 0, so an unloaded row cannot be told from one whose cells are 0.
        float _x{};
        float _y{};

    public:
        float x() const { return _x; }
        float y() const { return _y; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
