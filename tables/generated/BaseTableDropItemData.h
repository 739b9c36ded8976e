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
    // Drop row made of one flag and three lists: string keys, integer weights and integer counts.
    class BaseTableDropItemData : public ITableData {
    public:
        BaseTableDropItemData() = default;
        explicit BaseTableDropItemData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        bool _isDuplication{};
        // Nothing in this class ties the three list lengths together, so compare the sizes before
        // using one index across them, for example when pairing a key with its weight.
        std::vector<std::string> _itemKeys;
        std::vector<int32_t> _itemWeights;
        std::vector<int32_t> _itemCount;

    public:
        bool isDuplication() const { return _isDuplication; }
        const std::vector<std::string>& itemKeys() const { return _itemKeys; }
        const std::vector<int32_t>& itemWeights() const { return _itemWeights; }
        const std::vector<int32_t>& itemCount() const { return _itemCount; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
