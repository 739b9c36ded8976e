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
    // Pairs an artifact stat type with a `sub` text under one key; both are set by SetData and
    // read through accessors.
    class BaseTableArtifactStatData : public ITableData {
    public:
        BaseTableArtifactStatData() = default;
        explicit BaseTableArtifactStatData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        // Starts at the enum's zero value, so read it after SetData to get the sheet's value.
        ArtifactStatType _artifactStatType{};
        std::string _sub;

    public:
        ArtifactStatType artifactStatType() const { return _artifactStatType; }
        const std::string& sub() const { return _sub; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        // Describes the class rather than its contents: the result is the same for a filled and an
        // empty row.
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
