#pragma once
#include <cstdint>

// The kinds of user data, one save file each. The manager walks them in this order, from Default up.
enum class UserDataType : int32_t { Default = 0, Shop = 1, Option = 2, Quest = 3, Planet = 4, Item = 5 };

inline constexpr int32_t kUserDataTypeCount = 6;

inline constexpr UserDataType kUserDataTypes[kUserDataTypeCount] = {
    UserDataType::Default, UserDataType::Shop,   UserDataType::Option,
    UserDataType::Quest,   UserDataType::Planet, UserDataType::Item,
};
