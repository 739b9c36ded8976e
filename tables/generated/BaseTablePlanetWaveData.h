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
    // Holds one row that mixes floats, an integer, a flag and two string lists under the key kept
    // by the base class. Before SetData runs, the numbers are 0, the flag is false and the lists
    // are empty.
    class BaseTablePlanetWaveData : public ITableData {
    public:
        BaseTablePlanetWaveData() = default;
        explicit BaseTablePlanetWaveData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        // The braces matter: without them a default-constructed row would hold indeterminate
        // numbers.
        float _time{};
        float _radius{};
        int32_t _maxExp{};
        std::vector<std::string> _buffStats;
        bool _isBoss{};
        std::vector<std::string> _monsters;

    public:
        float time() const { return _time; }
        float radius() const { return _radius; }
        int32_t maxExp() const { return _maxExp; }
        // Gives a view of the row's own vector; copy it if it has to survive the row or a reload.
        const std::vector<std::string>& buffStats() const { return _buffStats; }
        bool isBoss() const { return _isBoss; }
        const std::vector<std::string>& monsters() const { return _monsters; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
