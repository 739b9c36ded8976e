#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tamborel::Table {

// The column types of a sheet. A flags enumeration whose values are not all single bits: several
// contain the bits of others (ULong and Enum contain String's).
enum class BasicFieldType : int32_t {
  Undefined = 0,
  Bool = 1,
  Int = 2,
  Float = 4,
  Double = 5,
  Long = 6,
  String = 8,
  ULong = 9,
  Enum = 10,
  Vector2 = 16,
  Vector3 = 32,
  Vector4 = 64,
  Color = 128,
  EngineObject = 256,
  Texture2D = 512,
  Material = 1024,
  AudioClip = 2048,
};

// The member's name ("Int"), or "" for a value that is no member.
std::string_view BasicFieldTypeName(BasicFieldType type);
// A member name matched without regard to letter case.
std::optional<BasicFieldType> ParseBasicFieldType(std::string_view name);

struct FlagExtensions {
  // Every bit of `flag` is set in `variable` (a flag of 0 always is).
  static bool IsSet(uint64_t variable, uint64_t flag) { return (variable & flag) == flag; }
  static bool IsSet(BasicFieldType variable, BasicFieldType flag) {
    return IsSet(static_cast<uint64_t>(static_cast<uint32_t>(variable)),
                 static_cast<uint64_t>(static_cast<uint32_t>(flag)));
  }
};

}  // namespace Tamborel::Table
