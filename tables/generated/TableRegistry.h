// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once
#include <memory>
#include <span>
#include <string_view>

#include "tables/ITable.h"

namespace Tamborel::Table {
    // One generated table: the sheet it is imported from, its class (the asset's name) and a factory.
    struct TableRegistration {
        std::string_view sheetName;
        std::string_view className;
        std::unique_ptr<ITable> (*create)();
    };

    // Every generated table, in sheet-name order.
    std::span<const TableRegistration> TableRegistry();
}  // namespace Tamborel::Table
