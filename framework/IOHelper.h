#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Tamborel {

// The place of a file. Both members name the same folder.
enum class ePathType : int32_t { ResourceSprite = 0, ResourceFont = 1 };

// Saves one value to a file and reads it back; there is no general object format.
// - A text is stored as one string in the [MS-NRBF] binary serialization format: a serialization
//   header record, one BinaryObjectString record (the text as UTF-8 after its 7-bit encoded byte length)
//   and a MessageEnd record. Reading takes exactly that and refuses any other record (no object graphs).
//   The authoring tools keep their settings text this way.
// - Integers, floats and booleans: a first line "wv-value <type>" and the value as text.
class IOHelper {
 public:
  // "Level" (relative to the working folder) for both members; the engine's persistent data folder
  // (created when missing) for any other value.
  static std::string GetDirectoryPath(ePathType type);
  // folder + "/" + fileName + ".txt". The file name must be one plain name: empty names, "." and "..",
  // and names holding '/', '\\' or NUL are refused with std::invalid_argument.
  static std::string GetFileFullPath(std::string_view folder, std::string_view fileName);
  static std::string GetFileFullPath(ePathType type, std::string_view fileName);
  static bool IsValidFileName(std::string_view fileName);

  static bool IsExist(const std::string& fullPath);

  // Replaces the file's content with the value (written to a temporary file, then renamed over it).
  // Throws std::runtime_error when the file cannot be written; the folder must exist.
  template <class T>
  static void SaveFile(const std::string& fullPath, const T& value) {
    if constexpr (std::is_same_v<T, std::string>)
      WriteBytes(fullPath, EncodeNrbfString(value));
    else
      WriteStored(fullPath, TypeTag<T>(), Encode(value));
  }
  template <class T>
  static void SaveFile(std::string_view folder, std::string_view name, const T& value) {
    SaveFile(GetFileFullPath(folder, name), value);
  }
  template <class T>
  static void SaveFile(ePathType type, std::string_view name, const T& value) {
    SaveFile(GetFileFullPath(type, name), value);
  }

  // false, target unchanged, when there is no file; else reads the value and gives true. A file holding
  // a value of another type, or a damaged one, throws std::runtime_error and leaves the target as it was.
  template <class T>
  static bool LoadFile(const std::string& fullPath, T& target) {
    if constexpr (std::is_same_v<T, std::string>) {
      std::string bytes;
      if (!ReadBytes(fullPath, bytes)) return false;
      target = DecodeNrbfString(bytes, fullPath);
    } else {
      std::string payload;
      if (!ReadStored(fullPath, TypeTag<T>(), payload)) return false;
      target = Decode<T>(payload, fullPath);
    }
    return true;
  }
  template <class T>
  static bool LoadFile(std::string_view folder, std::string_view name, T& target) {
    return LoadFile(GetFileFullPath(folder, name), target);
  }
  template <class T>
  static bool LoadFile(ePathType type, std::string_view name, T& target) {
    return LoadFile(GetFileFullPath(type, name), target);
  }

  static void DeleteData(const std::string& fullPath);
  static void DeleteData(std::string_view folder, std::string_view name) {
    DeleteData(GetFileFullPath(folder, name));
  }
  static void DeleteData(ePathType type, std::string_view name) { DeleteData(GetFileFullPath(type, name)); }

 private:
  template <class T>
  static constexpr std::string_view TypeTag() {
    if constexpr (std::is_same_v<T, bool>)
      return "bool";
    else if constexpr (std::is_same_v<T, int32_t>)
      return "int32";
    else if constexpr (std::is_same_v<T, int64_t>)
      return "int64";
    else if constexpr (std::is_same_v<T, float>)
      return "float";
    else if constexpr (std::is_same_v<T, double>)
      return "double";
    else
      static_assert(sizeof(T) == 0, "IOHelper stores text, bool, int32, int64, float and double values only");
  }
  static std::string Encode(bool value) { return value ? "true" : "false"; }
  static std::string Encode(int32_t value) { return std::to_string(value); }
  static std::string Encode(int64_t value) { return std::to_string(value); }
  static std::string Encode(float value);
  static std::string Encode(double value);
  template <class T>
  static T Decode(const std::string& payload, const std::string& path);

  static std::string EncodeNrbfString(const std::string& text);
  // Throws std::runtime_error naming the file and the fault for anything but the single-string form.
  static std::string DecodeNrbfString(const std::string& bytes, const std::string& path);

  static void WriteStored(const std::string& fullPath, std::string_view tag, const std::string& payload);
  static bool ReadStored(const std::string& fullPath, std::string_view tag, std::string& payload);
  static void WriteBytes(const std::string& fullPath, const std::string& bytes);
  static bool ReadBytes(const std::string& fullPath, std::string& bytes);
};

template <>
bool IOHelper::Decode<bool>(const std::string& payload, const std::string& path);
template <>
int32_t IOHelper::Decode<int32_t>(const std::string& payload, const std::string& path);
template <>
int64_t IOHelper::Decode<int64_t>(const std::string& payload, const std::string& path);
template <>
float IOHelper::Decode<float>(const std::string& payload, const std::string& path);
template <>
double IOHelper::Decode<double>(const std::string& payload, const std::string& path);

}  // namespace Tamborel
