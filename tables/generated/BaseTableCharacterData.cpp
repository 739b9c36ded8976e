// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableCharacterData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Maps five cells by position, starting with the inherited key. Here _cost is text and is read
    // with GetString, so it cannot be used as a number without further parsing.
    void BaseTableCharacterData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _img = DBHelper::GetString(list[1], _img);
        _cost = DBHelper::GetString(list[2], _cost);
        // One cell supplies the whole float list; the number of elements is not fixed or checked
        // at this point.
        _illustPivot = DBHelper::GetFloatList(list[3], _illustPivot);
        _skin = DBHelper::GetString(list[4], _skin);
    }

    void BaseTableCharacterData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_img", _img);
        visitor.Field("_cost", _cost);
        visitor.Field("_illustPivot", _illustPivot);
        visitor.Field("_skin", _skin);
    }

    std::span<const FieldDecl> BaseTableCharacterData::DeclaredFields() const {
        // Must outlive the call, since the span returned below does not own the entries.
        static constexpr FieldDecl kFields[] = {
            {"_img", "std::string"},
            {"_cost", "std::string"},
            {"_illustPivot", "std::vector<float>"},
            {"_skin", "std::string"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
