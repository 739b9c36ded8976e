// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableQuestData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Converts seven cells by position into a key, two strings, an enum and three integers. Cells
    // 3 and 4 are both integers, so exchanging them would compile and only the loaded values would
    // reveal it. Rows must supply at least indexes 0 to 6.
    void BaseTableQuestData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _desc = DBHelper::GetString(list[1], _desc);
        _qstType = DBHelper::GetEnum(list[2], _qstType);
        _qstCondition = DBHelper::GetInt(list[3], _qstCondition);
        _qstValue = DBHelper::GetInt(list[4], _qstValue);
        _qstReward = DBHelper::GetString(list[5], _qstReward);
        _rewardCnt = DBHelper::GetInt(list[6], _rewardCnt);
    }

    // The name strings match the member names exactly, and DeclaredFields repeats them, so rename
    // a member in both places.
    void BaseTableQuestData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_desc", _desc);
        VisitEnum(visitor, "_qstType", _qstType);
        visitor.Field("_qstCondition", _qstCondition);
        visitor.Field("_qstValue", _qstValue);
        visitor.Field("_qstReward", _qstReward);
        visitor.Field("_rewardCnt", _rewardCnt);
    }

    // Leaves out the inherited key, so entry 4, _qstReward, belongs to cell 5 and not to cell 4.
    std::span<const FieldDecl> BaseTableQuestData::DeclaredFields() const {
        static constexpr FieldDecl kFields[] = {
            {"_desc", "std::string"},
            {"_qstType", "QuestType"},
            {"_qstCondition", "int32_t"},
            {"_qstValue", "int32_t"},
            {"_qstReward", "std::string"},
            {"_rewardCnt", "int32_t"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
