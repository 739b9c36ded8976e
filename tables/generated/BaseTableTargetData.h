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
    // Holds the settings of one targeting rule: range text, a target count, sort, compare and
    // select enums, and an integer. The class stores these choices but does no selecting itself;
    // SetData fills them and callers read them back.
    class BaseTableTargetData : public ITableData {
    public:
        BaseTableTargetData() = default;
        explicit BaseTableTargetData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        std::string _range;
        int32_t _tgtCnt{};
        // Value initialization gives each of these enums its zero value, whichever enumerator that
        // is.
        TargetSortType _tgtSort{};
        CompareType _tgtCompare{};
        SelectType _tgtSelect{};
        int32_t _tgtBit{};

    public:
        // The range is text, unlike the numeric count beside it, so callers receive it without any
        // numeric conversion.
        const std::string& range() const { return _range; }
        int32_t tgtCnt() const { return _tgtCnt; }
        TargetSortType tgtSort() const { return _tgtSort; }
        CompareType tgtCompare() const { return _tgtCompare; }
        SelectType tgtSelect() const { return _tgtSelect; }
        int32_t tgtBit() const { return _tgtBit; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
