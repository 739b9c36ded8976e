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
    // Row of content lock settings: two enums, a condition string with an integer beside it, and a
    // description. This class only stores them; it does not evaluate the condition.
    class BaseTableContentData : public ITableData {
    public:
        BaseTableContentData() = default;
        explicit BaseTableContentData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        LockContentType _lockContentType{};
        LockType _lockType{};
        std::string _unlockCondition;
        // The same spelling is used in the getter, the visitor name and the declared field list,
        // so a rename has to cover them together.
        int32_t _unlcokValue{};
        std::string _desc;

    public:
        LockContentType lockContentType() const { return _lockContentType; }
        LockType lockType() const { return _lockType; }
        const std::string& unlockCondition() const { return _unlockCondition; }
        int32_t unlcokValue() const { return _unlcokValue; }
        const std::string& desc() const { return _desc; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
