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
    // Keeps one skill stat row, made of three enums that classify the change, the amount as text,
    // and a signed 32-bit integer. The row is filled by SetData and read through getters that
    // leave it unchanged.
    class BaseTableSkillStatData : public ITableData {
    public:
        BaseTableSkillStatData() = default;
        explicit BaseTableSkillStatData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        ItemType _targetType{};
        SkillStatType _skillStatType{};
        AddType _addType{};
        std::string _addValue;
        // The braces give zero before loading; without them a default-constructed row would hold
        // an indeterminate integer.
        int32_t _tgtBit{};

    public:
        ItemType targetType() const { return _targetType; }
        SkillStatType skillStatType() const { return _skillStatType; }
        AddType addType() const { return _addType; }
        // Refers to the stored text, so it is valid only while this row exists.
        const std::string& addValue() const { return _addValue; }
        int32_t tgtBit() const { return _tgtBit; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
