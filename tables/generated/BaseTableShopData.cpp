// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#include "tables/generated/BaseTableShopData.h"

#include "tables/DBHelper.h"

namespace Tamborel::Table {
    // Maps sixteen cells, 0 to 15, to the inherited key and fifteen typed columns. Four of the
    // cells are enums, spread over positions 1, 9, 12 and 14 between integers and strings. Adding
    // or moving a column means renumbering the later indexes here and keeping VisitFields and
    // DeclaredFields in step.
    void BaseTableShopData::SetData(const TableRowCells& list) {
        _key = DBHelper::GetString(list[0], _key);
        _shopType = DBHelper::GetEnum(list[1], _shopType);
        _category = DBHelper::GetInt(list[2], _category);
        _index = DBHelper::GetInt(list[3], _index);
        // Cells 4 to 8 are five strings in a row, so the compiler cannot notice two of them being
        // exchanged.
        _inapp = DBHelper::GetString(list[4], _inapp);
        _titleStr = DBHelper::GetString(list[5], _titleStr);
        _descStr = DBHelper::GetString(list[6], _descStr);
        _titleImg = DBHelper::GetString(list[7], _titleImg);
        _item = DBHelper::GetString(list[8], _item);
        _purchaseType = DBHelper::GetEnum(list[9], _purchaseType);
        _price = DBHelper::GetInt(list[10], _price);
        // Read as a whole number, matching the int32_t member.
        _time = DBHelper::GetInt(list[11], _time);
        _resetType = DBHelper::GetEnum(list[12], _resetType);
        _purchaseCount = DBHelper::GetInt(list[13], _purchaseCount);
        _displayCondition = DBHelper::GetEnum(list[14], _displayCondition);
        // Kept as text whatever _displayCondition holds; nothing here converts it according to
        // that enum.
        _displayValue = DBHelper::GetString(list[15], _displayValue);
    }

    // Visits in cell order with the key first, switching to VisitEnum for the four enum members.
    void BaseTableShopData::VisitFields(FieldVisitor& visitor) {
        visitor.Field("_key", _key);
        VisitEnum(visitor, "_shopType", _shopType);
        visitor.Field("_category", _category);
        visitor.Field("_index", _index);
        visitor.Field("_inapp", _inapp);
        visitor.Field("_titleStr", _titleStr);
        visitor.Field("_descStr", _descStr);
        visitor.Field("_titleImg", _titleImg);
        visitor.Field("_item", _item);
        VisitEnum(visitor, "_purchaseType", _purchaseType);
        visitor.Field("_price", _price);
        visitor.Field("_time", _time);
        VisitEnum(visitor, "_resetType", _resetType);
        visitor.Field("_purchaseCount", _purchaseCount);
        VisitEnum(visitor, "_displayCondition", _displayCondition);
        visitor.Field("_displayValue", _displayValue);
    }

    std::span<const FieldDecl> BaseTableShopData::DeclaredFields() const {
        // Fifteen entries for sixteen cells, as the key is inherited. Entry 13 is
        // _displayCondition from cell 14; its type is ProductConditionType, which cannot be
        // guessed from the member name.
        static constexpr FieldDecl kFields[] = {
            {"_shopType", "ShopType"},
            {"_category", "int32_t"},
            {"_index", "int32_t"},
            {"_inapp", "std::string"},
            {"_titleStr", "std::string"},
            {"_descStr", "std::string"},
            {"_titleImg", "std::string"},
            {"_item", "std::string"},
            {"_purchaseType", "PurchaseType"},
            {"_price", "int32_t"},
            {"_time", "int32_t"},
            {"_resetType", "ResetType"},
            {"_purchaseCount", "int32_t"},
            {"_displayCondition", "ProductConditionType"},
            {"_displayValue", "std::string"},
        };
        return kFields;
    }
}  // namespace Tamborel::Table
