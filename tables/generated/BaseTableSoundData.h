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
    // Describes one sound row: a sound name as text, its type, a float volume and an integer
    // limit. Values arrive through SetData and are then available through read-only getters.
    class BaseTableSoundData : public ITableData {
    public:
        BaseTableSoundData() = default;
        explicit BaseTableSoundData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        std::string _sound;
        SoundType _soundType{};
        // Starts at zero, so a row that has a key but has not been loaded reports a volume of 0.
        float _volume{};
        int32_t _limit{};

    public:
        const std::string& sound() const { return _sound; }
        SoundType soundType() const { return _soundType; }
        float volume() const { return _volume; }
        // Returned by value, so a caller's copy does not change when the row is loaded again.
        int32_t limit() const { return _limit; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
