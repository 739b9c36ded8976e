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
    // Groups two lists of names, stats and skills, under one row key. SetData fills both from a
    // row's cells, and the getters return them read-only.
    class BaseTableStatGroupData : public ITableData {
    public:
        BaseTableStatGroupData() = default;
        explicit BaseTableStatGroupData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        std::vector<std::string> _stats;
        std::vector<std::string> _skills;

    public:
        const std::vector<std::string>& stats() const { return _stats; }
        // The entries are plain strings, so a caller that needs the skill rows themselves has to
        // look them up.
        const std::vector<std::string>& skills() const { return _skills; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
