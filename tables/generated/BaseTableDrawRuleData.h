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
    // Rule row that ties a level and a drop item string to a pair of counts; it is plain data with
    // no drawing logic.
    class BaseTableDrawRuleData : public ITableData {
    public:
        BaseTableDrawRuleData() = default;
        explicit BaseTableDrawRuleData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        int32_t _level{};
        std::string _dropItem;
        int32_t _minCnt{};
        int32_t _maxCnt{};

    public:
        int32_t level() const { return _level; }
        // Gives the stored string itself and not a resolved row; the reference is valid only while
        // this object exists.
        const std::string& dropItem() const { return _dropItem; }
        int32_t minCnt() const { return _minCnt; }
        int32_t maxCnt() const { return _maxCnt; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
