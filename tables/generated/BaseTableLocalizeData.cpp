// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableLocalizeData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Loads a text row from three cells, the key and then two strings, and exposes them by name.
    // Cell 1 goes to _ko and cell 2 to _en, so swapping columns would silently swap the texts.
    void BaseTableLocalizeData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _ko = DBHelper::GetString(list[1], _ko);
        _en = DBHelper::GetString(list[2], _en);
    }

    void BaseTableLocalizeData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        visitor.Field("_ko", _ko);
        visitor.Field("_en", _en);
    }

    std::span<const FieldDecl> BaseTableLocalizeData::DeclaredFields() const {
        static constexpr FieldDecl kFields[] = {
            {"_ko", "std::string"},
            {"_en", "std::string"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
