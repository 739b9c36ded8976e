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
    // Holds a group key and its list of artifact keys as plain strings; nothing in this class
    // resolves them to artifact rows.
    class BaseTableArtifactGroupData : public ITableData {
    public:
        BaseTableArtifactGroupData() = default;
        // Explicit, so a bare string is not silently converted to a row; the list starts empty.
        explicit BaseTableArtifactGroupData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        std::vector<std::string> _artifactList;

    public:
        const std::vector<std::string>& artifactList() const { return _artifactList; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
