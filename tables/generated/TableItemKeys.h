// ===================================
// Tamborel Code Gen
// OverWrite : True
// ===================================
#pragma once

namespace Tamborel::Table {
    // Names known string keys as compile-time constants, so a misspelled name fails to compile,
    // whereas a misspelled literal would not. Each value repeats its constant's name exactly.
    class TableItemKeys {
    public:
        static constexpr const char* ENERGY_DATA = "ENERGY_DATA";
        static constexpr const char* PATROL_DATA = "PATROL_DATA";
        static constexpr const char* DRAW_REWARD_DATA = "DRAW_REWARD_DATA";
        static constexpr const char* CONVERT_RATE = "CONVERT_RATE";
        static constexpr const char* DEFAULT_UNIT = "DEFAULT_UNIT";
        // Name and text share this spelling; changing the text changes the key that users of the
        // constant look up.
        static constexpr const char* CAPACIT_DATA = "CAPACIT_DATA";
        static constexpr const char* SELL_RATE = "SELL_RATE";
        static constexpr const char* INTRS_DATA = "INTRS_DATA";
        static constexpr const char* CONQUEST_BONUS = "CONQUEST_BONUS";
        static constexpr const char* REVIVE_DATA = "REVIVE_DATA";
        static constexpr const char* SHUTTLE_DATA = "SHUTTLE_DATA";
        static constexpr const char* GROWTH_ADD = "GROWTH_ADD";
        static constexpr const char* WAGON_SCALE = "WAGON_SCALE";
        static constexpr const char* REVIVE_TIME = "REVIVE_TIME";
        // These are character pointers, so compare them as std::string, because == between two
        // pointers compares addresses.
        static constexpr const char* TEST_RANDOM_COST = "TEST_RANDOM_COST";
    };
}  // namespace Tamborel::Table
