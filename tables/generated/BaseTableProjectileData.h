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
    // Holds one row of sixteen columns plus the key kept by the base class. SetData fills the
    // members from cells, and callers read them through getters: numbers and enums come back by
    // value, strings and vectors as const references into the row.
    class BaseTableProjectileData : public ITableData {
    public:
        BaseTableProjectileData() = default;
        // Gives the row a key and nothing else; the sixteen columns keep their defaults until
        // SetData runs.
        explicit BaseTableProjectileData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        std::string _prefab;
        std::string _skill;
        int32_t _cnt{};
        float _angle{};
        float _speed{};
        float _height{};
        float _dist{};
        // Empty braces give an enum the value 0, whether or not the enum has a name for 0.
        ShootType _shootType{};
        ColType _colType{};
        int32_t _projBit{};
        int32_t _colBit{};
        std::string _shootEffect;
        std::string _endEffect;
        // The three float lists have no fixed length in this class, so check the size before
        // indexing into them.
        std::vector<float> _shootValues;
        std::vector<float> _colValues;
        std::vector<float> _projValues;

    public:
        const std::string& prefab() const { return _prefab; }
        const std::string& skill() const { return _skill; }
        int32_t cnt() const { return _cnt; }
        float angle() const { return _angle; }
        float speed() const { return _speed; }
        float height() const { return _height; }
        float dist() const { return _dist; }
        ShootType shootType() const { return _shootType; }
        ColType colType() const { return _colType; }
        int32_t projBit() const { return _projBit; }
        int32_t colBit() const { return _colBit; }
        const std::string& shootEffect() const { return _shootEffect; }
        const std::string& endEffect() const { return _endEffect; }
        // The reference stays tied to this row, and reloading the row may invalidate iterators and
        // element pointers taken from it.
        const std::vector<float>& shootValues() const { return _shootValues; }
        const std::vector<float>& colValues() const { return _colValues; }
        const std::vector<float>& projValues() const { return _projValues; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
