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
    // Holds one row of fifteen columns, four of them enums, with the key kept by the base class.
    // SetData loads the columns together, and the getters expose them one by one without a way to
    // change them.
    class BaseTableShopData : public ITableData {
    public:
        BaseTableShopData() = default;
        // A row built this way has its key but only default columns: integers and enums are 0 and
        // strings are empty until SetData runs.
        explicit BaseTableShopData(std::string key) : ITableData(std::move(key)) {}

        void Initialize() override {}

    private:
        ShopType _shopType{};
        int32_t _category{};
        int32_t _index{};
        std::string _inapp;
        std::string _titleStr;
        std::string _descStr;
        std::string _titleImg;
        std::string _item;
        PurchaseType _purchaseType{};
        int32_t _price{};
        int32_t _time{};
        ResetType _resetType{};
        int32_t _purchaseCount{};
        // The member name and the type name differ here, so use ProductConditionType when
        // comparing or storing the value.
        ProductConditionType _displayCondition{};
        std::string _displayValue;

    public:
        ShopType shopType() const { return _shopType; }
        int32_t category() const { return _category; }
        int32_t index() const { return _index; }
        // String getters return references into the row, which avoids a copy but ties the result
        // to the row's lifetime.
        const std::string& inapp() const { return _inapp; }
        const std::string& titleStr() const { return _titleStr; }
        const std::string& descStr() const { return _descStr; }
        const std::string& titleImg() const { return _titleImg; }
        const std::string& item() const { return _item; }
        PurchaseType purchaseType() const { return _purchaseType; }
        int32_t price() const { return _price; }
        int32_t time() const { return _time; }
        ResetType resetType() const { return _resetType; }
        int32_t purchaseCount() const { return _purchaseCount; }
        ProductConditionType displayCondition() const { return _displayCondition; }
        const std::string& displayValue() const { return _displayValue; }

        void SetData(const TableRowCells& list) override;
        void VisitFields(FieldVisitor& visitor) override;
        std::span<const FieldDecl> DeclaredFields() const override;
    };
}  // namespace Tamborel::Table
