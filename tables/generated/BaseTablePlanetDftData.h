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
    // Keeps one row of planet settings: a list of integers, a star count and string data, with the
    // key in the base class. SetData loads it and the getters only read.
    class BaseTablePlanetDftData : public ITableData {
    public:
        BaseTablePlanetDftData() = default;
        explicit BaseTablePlanetDftData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        // Can be empty, as it is before loading, so test the size before indexing.
        std::vector<int32_t> _power;
        int32_t _star{};
        std::string _artifactGroup;
        std::vector<std::string> _waveGroups;
        std::vector<std::string> _buffStats;

    public:
        const std::vector<int32_t>& power() const { return _power; }
        int32_t star() const { return _star; }
        const std::string& artifactGroup() const { return _artifactGroup; }
        // Hands out the stored list without copying; a reload changes what a held reference shows.
        const std::vector<std::string>& waveGroups() const { return _waveGroups; }
        const std::vector<std::string>& buffStats() const { return _buffStats; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
