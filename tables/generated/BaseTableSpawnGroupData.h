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
    // Holds one spawn group row: an interval, a spawn count, an effect name and a list of group
    // names. SetData replaces these values from a row's cells, while the getters give read-only
    // access.
    class BaseTableSpawnGroupData : public ITableData {
    public:
        BaseTableSpawnGroupData() = default;
        explicit BaseTableSpawnGroupData(std::string key) : ITableData(std::move(key)) {}

        // The base interface's step has no work to do here, as the fields are stored in
        // ready-to-read form.
        void Initialize() override {}

    private:
        float _interval{};
        int32_t _spawnCnt{};
        std::string _spawnEffect;
        std::vector<std::string> _groups;

    public:
        float interval() const { return _interval; }
        int32_t spawnCnt() const { return _spawnCnt; }
        const std::string& spawnEffect() const { return _spawnEffect; }
        // An unloaded row yields an empty list here, so loops over it simply do not run.
        const std::vector<std::string>& groups() const { return _groups; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
