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
    // Keeps one growth row as two string lists beside the inherited key. SetData fills the lists,
    // which the getters expose without copying.
    class BaseTableGrowthData : public ITableData {
    public:
        BaseTableGrowthData() = default;
        explicit BaseTableGrowthData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        std::vector<std::string> _starUps;
        std::vector<std::string> _stats;

    public:
        // The reference lives only as long as this row object, and a later SetData call can
        // invalidate iterators or element references taken from the list.
        const std::vector<std::string>& starUps() const { return _starUps; }
        const std::vector<std::string>& stats() const { return _stats; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
