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
    // Holds one planet row as integers, strings and two lists, on top of the key in ITableData.
    // SetData fills it, after which the const getters serve the values; strings and lists come
    // back by reference, integers by value.
    class BaseTablePlanetData : public ITableData {
    public:
        BaseTablePlanetData() = default;
        // Gives the row its key only; until SetData runs, category and level are 0 and the strings
        // and lists are empty.
        explicit BaseTablePlanetData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        int32_t _category{};
        int32_t _level{};
        std::string _prefab;
        std::string _desc;
        // A string rather than a pointer or a number, so this class does not resolve it to another
        // object.
        std::string _planetDifficulty;
        std::vector<int32_t> _rewardWaves;
        std::vector<std::string> _rewardItems;
        std::string _eventGroup;

    public:
        int32_t category() const { return _category; }
        int32_t level() const { return _level; }
        const std::string& prefab() const { return _prefab; }
        const std::string& desc() const { return _desc; }
        const std::string& planetDifficulty() const { return _planetDifficulty; }
        const std::vector<int32_t>& rewardWaves() const { return _rewardWaves; }
        const std::vector<std::string>& rewardItems() const { return _rewardItems; }
        const std::string& eventGroup() const { return _eventGroup; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
