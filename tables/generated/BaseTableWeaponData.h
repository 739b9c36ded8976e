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
    // Stores one weapon row: numeric tuning values, three enums and three strings, keyed through
    // ITableData. SetData fills the members in column order and const getters return them
    // unchanged, so any combination of values, such as power with a multiplier, is up to the
    // caller.
    class BaseTableWeaponData : public ITableData {
    public:
        BaseTableWeaponData() = default;
        explicit BaseTableWeaponData(std::string key) : ITableData(std::move(key)) {}

        // Empty because no member depends on another once the columns are read.
        void Initialize() override {}

    private:
        // Numbers and enums are value-initialised, so an unloaded row reads as 0 and as each
        // enum's zero value, which may look like real data to a caller.
        int32_t _category{};
        int32_t _index{};
        int32_t _power{};
        float _atkMul{};
        float _atkDist{};
        int32_t _ammo{};
        int32_t _maxAmmo{};
        float _rTime{};
        WeaponType _wType{};
        WeaponCategory _wCategory{};
        std::string _skill;
        float _recoil{};
        float _rps{};
        std::string _skin;
        WeaponHapticType _haptic{};
        std::string _icon;

    public:
        int32_t category() const { return _category; }
        int32_t index() const { return _index; }
        int32_t power() const { return _power; }
        float atkMul() const { return _atkMul; }
        float atkDist() const { return _atkDist; }
        int32_t ammo() const { return _ammo; }
        int32_t maxAmmo() const { return _maxAmmo; }
        float rTime() const { return _rTime; }
        WeaponType wType() const { return _wType; }
        WeaponCategory wCategory() const { return _wCategory; }
        // The skill, skin and icon getters return references to members and do not extend the life
        // of the row.
        const std::string& skill() const { return _skill; }
        float recoil() const { return _recoil; }
        float rps() const { return _rps; }
        const std::string& skin() const { return _skin; }
        WeaponHapticType haptic() const { return _haptic; }
        const std::string& icon() const { return _icon; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
