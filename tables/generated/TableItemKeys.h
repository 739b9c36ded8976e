// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once

namespace Tamborel::Table {
    class TableItemKeys {
    public:
        static constexpr const char* ENERGY_DATA = "ENERGY_DATA";
    };
}  // namespace Tamborel::Table
