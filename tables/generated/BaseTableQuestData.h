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
    // Holds one row of six columns next to the key in the base class. Before SetData runs, its
    // strings are empty, its integers are 0 and its enum has the value 0.
    class BaseTableQuestData : public ITableData {
    public:
        BaseTableQuestData() = default;
        explicit BaseTableQuestData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        std::string _desc;
        QuestType _qstType{};
        int32_t _qstCondition{};
        int32_t _qstValue{};
        // Stored as a plain string; this class neither resolves it nor checks it against
        // _rewardCnt.
        std::string _qstReward;
        int32_t _rewardCnt{};

    public:
        const std::string& desc() const { return _desc; }
        QuestType qstType() const { return _qstType; }
        int32_t qstCondition() const { return _qstCondition; }
        int32_t qstValue() const { return _qstValue; }
        const std::string& qstReward() const { return _qstReward; }
        int32_t rewardCnt() const { return _rewardCnt; }

        // Overwrites the columns in place, so a reference obtained earlier from desc() or
        // qstReward() refers to the new content afterwards.
        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
