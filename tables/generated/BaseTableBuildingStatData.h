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
    // Value holder for one building stat row. SetData copies the cells in, the getters expose them
    // read-only, and VisitFields and DeclaredFields describe the same members by name to generic
    // code.
    class BaseTableBuildingStatData : public ITableData {
    public:
        BaseTableBuildingStatData() = default;
        // Sets the key alone; numbers stay zero and strings stay empty until SetData runs. Being
        // explicit, it stops a bare string from silently converting into a row.
        explicit BaseTableBuildingStatData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        // Without the braces, a default-constructed row would hold indeterminate numbers, since
        // built-in types are not zeroed by themselves.
        int32_t _hp{};
        int32_t _atk{};
        float _detectRange{};
        std::string _weapon;
        std::string _skill;
        std::string _destroyEffect;
        std::string _dropItem;
        int32_t _minDrop{};
        int32_t _maxDrop{};

    public:
        int32_t hp() const { return _hp; }
        int32_t atk() const { return _atk; }
        float detectRange() const { return _detectRange; }
        const std::string& weapon() const { return _weapon; }
        const std::string& skill() const { return _skill; }
        const std::string& destroyEffect() const { return _destroyEffect; }
        const std::string& dropItem() const { return _dropItem; }
        int32_t minDrop() const { return _minDrop; }
        int32_t maxDrop() const { return _maxDrop; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
