// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableDrawRuleData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Cell 0 goes to the inherited key and cells 1 to 4 to the members, so at least five cells
    // must be present.
    void BaseTableDrawRuleData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _level = DBHelper::GetInt(list[1], _level);
        _dropItem = DBHelper::GetString(list[2], _dropItem);
        // Minimum and maximum are read separately and kept as they come, without a check of their
        // order.
        _minCnt = DBHelper::GetInt(list[3], _minCnt);
        _maxCnt = DBHelper::GetInt(list[4], _maxCnt);
    }

    void BaseTableDrawRuleData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_level", _level);
        visitor.Field("_dropItem", _dropItem);
        visitor.Field("_minCnt", _minCnt);
        visitor.Field("_maxCnt", _maxCnt);
    }

    std::span<const FieldDecl> BaseTableDrawRuleData::DeclaredFields() const {
        // Static storage keeps the entries alive after the return, which the span depends on.
        static constexpr FieldDecl kFields[] = {
            {"_level", "int32_t"},
            {"_dropItem", "std::string"},
            {"_minCnt", "int32_t"},
            {"_maxCnt", "int32_t"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
