// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableDefineData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Splits a row into the key and two lists, one of floats from cell 1 and one of strings from
    // cell 2.
    void BaseTableDefineData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _val = DBHelper::GetFloatList(list[1], _val);
        _strVal = DBHelper::GetStringList(list[2], _strVal);
    }

    void BaseTableDefineData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_val", _val);
        visitor.Field("_strVal", _strVal);
    }

    std::span<const FieldDecl> BaseTableDefineData::DeclaredFields() const {
        // The full vector type is spelled out as text, so it must be kept in step with the
        // member's declaration by hand.
        static constexpr FieldDecl kFields[] = {
            {"_val", "std::vector<float>"},
            {"_strVal", "std::vector<std::string>"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
