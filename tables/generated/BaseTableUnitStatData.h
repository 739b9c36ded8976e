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
    // Keeps the stats of one unit row as plain numbers, a flag and strings, with the row key
    // stored in the base class. Data enters through SetData in column order and leaves through
    // const getters; nothing is computed or clamped on the way out. References to weapon, skill,
    // passive and drop item are held as strings, so any lookup is left to the caller.
    class BaseTableUnitStatData : public ITableData {
    public:
        BaseTableUnitStatData() = default;
        explicit BaseTableUnitStatData(std::string key) : ITableData(std::move(key)) {}

        // The override does nothing, since this class derives no extra state from its columns.
        void Initialize() override {}

    private:
        // Members follow the cell order used by SetData, after the inherited key in cell 0.
        // Numbers start at 0 and the flag at false until a row is loaded.
        int32_t _index{};
        int32_t _hp{};
        float _atk{};
        float _speed{};
        float _detectRange{};
        std::string _weapon;
        bool _unlimitAmmo{};
        std::string _skill;
        std::string _passive;
        int32_t _power{};
        int32_t _initMp{};
        int32_t _mp{};
        float _mpRegen{};
        int32_t _killMp{};
        std::string _dropItem;
        int32_t _minDrop{};
        int32_t _maxDrop{};

    public:
        int32_t index() const { return _index; }
        int32_t hp() const { return _hp; }
        float atk() const { return _atk; }
        float speed() const { return _speed; }
        float detectRange() const { return _detectRange; }
        // The string getters hand out references into this row; copy the value if it has to
        // survive the row or another SetData.
        const std::string& weapon() const { return _weapon; }
        bool unlimitAmmo() const { return _unlimitAmmo; }
        const std::string& skill() const { return _skill; }
        const std::string& passive() const { return _passive; }
        int32_t power() const { return _power; }
        int32_t initMp() const { return _initMp; }
        int32_t mp() const { return _mp; }
        float mpRegen() const { return _mpRegen; }
        int32_t killMp() const { return _killMp; }
        const std::string& dropItem() const { return _dropItem; }
        int32_t minDrop() const { return _minDrop; }
        int32_t maxDrop() const { return _maxDrop; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
