#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Tamborel {

// One member of an enumeration as the tables and the saves name it.
struct EnumEntry {
  std::string_view name;
  int32_t value;
};

// The name table of one enumeration: every member in declaration order, and whether its members are
// bits that combine.
struct EnumTable {
  std::string_view typeName;
  std::span<const EnumEntry> entries;
  bool isFlags = false;

  // The member's name; for a flag enumeration a value that no member names exactly is written as the
  // comma-separated union of the members it holds ("Forward, Random"); any other value as its number.
  std::string Name(int32_t value) const;
  // Case-insensitive parse of a member name or a number, or of a comma-separated union of them (the OR
  // of their values, for every enumeration). Surrounding spaces are ignored. No value for empty or
  // unknown text, or when any part of a union is.
  std::optional<int32_t> Parse(std::string_view text) const;
  // Whether a member has exactly this value.
  bool IsDefined(int32_t value) const;
};

// Specialised for every enumeration of the catalogue (see Enums.h).
template <class E>
struct EnumInfo;

template <class E>
concept CatalogueEnum = std::is_enum_v<E> && requires {
  EnumInfo<E>::Table();
};

template <CatalogueEnum E>
std::string EnumName(E value) {
  return EnumInfo<E>::Table().Name(static_cast<int32_t>(value));
}

template <CatalogueEnum E>
std::optional<E> TryParseEnum(std::string_view text) {
  const std::optional<int32_t> parsed = EnumInfo<E>::Table().Parse(text);
  if (!parsed) return std::nullopt;
  return static_cast<E>(*parsed);
}

template <CatalogueEnum E>
bool IsDefined(E value) {
  return EnumInfo<E>::Table().IsDefined(static_cast<int32_t>(value));
}

template <class E>
requires std::is_enum_v<E>
constexpr int32_t ToInt(E value) {
  return static_cast<int32_t>(value);
}

// Bit operators for the flag enumerations.
template <class E>
struct IsFlagEnum : std::false_type {};

template <class E>
concept FlagEnum = std::is_enum_v<E> && IsFlagEnum<E>::value;

}  // namespace Tamborel

template <Tamborel::FlagEnum E>
constexpr E operator|(E a, E b) {
  return static_cast<E>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
template <Tamborel::FlagEnum E>
constexpr E operator&(E a, E b) {
  return static_cast<E>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
template <Tamborel::FlagEnum E>
constexpr E operator^(E a, E b) {
  return static_cast<E>(static_cast<int32_t>(a) ^ static_cast<int32_t>(b));
}
template <Tamborel::FlagEnum E>
constexpr E operator~(E a) {
  return static_cast<E>(~static_cast<int32_t>(a));
}
template <Tamborel::FlagEnum E>
constexpr E& operator|=(E& a, E b) {
  return a = a | b;
}
template <Tamborel::FlagEnum E>
constexpr E& operator&=(E& a, E b) {
  return a = a & b;
}
