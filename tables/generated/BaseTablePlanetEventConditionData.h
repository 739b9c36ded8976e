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
    // Stores one event condition row as an enum, two floats and a list of strings, with its key in
    // ITableData. SetData loads the values and the getters expose them; testing the condition
    // happens in the calling code.
    class BaseTablePlanetEventConditionData : public ITableData {
    public:
        BaseTablePlanetEventConditionData() = default;
        explicit BaseTablePlanetEventConditionData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        PlanetEventConditionType _conditionType{};
        // Both floats are 0 until loaded, so an unloaded row looks the same as one whose limits
        // are really 0.
        float _min{};
        float _max{};
        std::vector<std::string> _targetKeys;

    public:
        PlanetEventConditionType conditionType() const { return _conditionType; }
        float min() const { return _min; }
        float max() const { return _max; }
        const std::vector<std::string>& targetKeys() const { return _targetKeys; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
