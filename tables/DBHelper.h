#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector4.h"
#include "framework/EnumTable.h"
#include "tables/FieldInfo.h"
#include "tables/ITableData.h"
#include "tables/TableRowCells.h"

namespace Tamborel::Table {

// Sheet header parsing and the typed cell getters that generated rows call from SetData.
//
// Numbers are read culture-invariantly. A getter never fails: an unreadable cell gives the value the
// column's rules say (0, false, the zero member, the current value) and is reported with its sheet,
// row and column; an empty cell gives the same without a report.
class DBHelper {
 public:
  using Grid = std::map<int, std::vector<std::string>>;

  // --- header rows ---
  static std::map<int, FieldInfo> CreateFieldInfos(const Grid& grid);
  static void UpdateFieldInfo(const std::vector<std::string>& colList, std::map<int, FieldInfo>& dic,
                              std::string_view token);
  // Reads one type cell into `info`; false for a custom (unknown) type.
  static bool ParseFieldType(std::string_view type, FieldInfo& info);
  static std::string GetDefaultValueForType(BasicFieldType type);
  static bool IsEngineType(BasicFieldType type);
  static bool IsEngineType(std::string_view typeName);
  // The C++ type a column is declared with ("int", "std::vector<float>", "GradeType").
  static std::string GetVariableTypeFor(const FieldInfo& info);
  // The getter family name of a type ("Int", "String", "Enum").
  static std::string GetterNameFor(BasicFieldType type);
  // Whether the generated row class still matches the sheet's column descriptors (by column index):
  // the same number of columns besides the key, and, in order, each field named after its column, a
  // list where the column is one, and of the column's element type.
  static bool IsScriptColummEquls(std::span<const FieldDecl> fields,
                                  const std::map<int, FieldInfo>& fieldDic);
  template <class T>
  static bool IsScriptColummEquls(const std::map<int, FieldInfo>& fieldDic) {
    const T row;
    return IsScriptColummEquls(row.DeclaredFields(), fieldDic);
  }

  // --- text forms ---
  // Split at ',' with empty pieces dropped (pieces are not trimmed).
  static std::vector<std::string_view> SplitComma(std::string_view text);
  // Split at '(' and ')' with empty pieces dropped; each piece in the comma form.
  static std::vector<std::vector<std::string_view>> SplitBrackets(std::string_view text);
  static std::optional<int64_t> ParseInteger(std::string_view text);
  static std::optional<uint64_t> ParseUnsigned(std::string_view text);
  static std::optional<double> ParseReal(std::string_view text);
  static std::optional<bool> ParseBoolWord(std::string_view text);

  // --- cell getters ---
  static std::string GetString(CellRef cell, const std::string& current);
  static int32_t GetInt(CellRef cell, int32_t current);
  static int64_t GetLong(CellRef cell, int64_t current);
  static uint64_t GetULong(CellRef cell, uint64_t current);
  static float GetFloat(CellRef cell, float current);
  static double GetDouble(CellRef cell, double current);
  static bool GetBool(CellRef cell, bool current);
  static engine::Color GetColor(CellRef cell, engine::Color current);
  static engine::Vector2 GetVector2(CellRef cell, engine::Vector2 current);
  static engine::Vector3 GetVector3(CellRef cell, engine::Vector3 current);
  static engine::Vector4 GetVector4(CellRef cell, engine::Vector4 current);
  // Asset columns keep the asset's resource path; the game resolves it when it needs the asset.
  static std::string GetEngineObject(CellRef cell, const std::string& current) {
    return GetAssetPath(cell, current);
  }
  static std::string GetTexture2D(CellRef cell, const std::string& current) {
    return GetAssetPath(cell, current);
  }
  static std::string GetMaterial(CellRef cell, const std::string& current) {
    return GetAssetPath(cell, current);
  }
  static std::string GetAudioClip(CellRef cell, const std::string& current) {
    return GetAssetPath(cell, current);
  }

  template <CatalogueEnum E>
  static E GetEnum(CellRef cell, E current) {
    return static_cast<E>(ReadEnum(cell, EnumInfo<E>::Table()));
  }

  static std::vector<std::string> GetStringList(CellRef cell, const std::vector<std::string>& current);
  static std::vector<int32_t> GetIntList(CellRef cell, const std::vector<int32_t>& current);
  static std::vector<int64_t> GetLongList(CellRef cell, const std::vector<int64_t>& current);
  static std::vector<uint64_t> GetULongList(CellRef cell, const std::vector<uint64_t>& current);
  static std::vector<float> GetFloatList(CellRef cell, const std::vector<float>& current);
  static std::vector<double> GetDoubleList(CellRef cell, const std::vector<double>& current);
  static std::vector<bool> GetBoolList(CellRef cell, const std::vector<bool>& current);
  static std::vector<engine::Color> GetColorList(CellRef cell, const std::vector<engine::Color>& current);
  static std::vector<engine::Vector2> GetVector2List(CellRef cell,
                                                     const std::vector<engine::Vector2>& current);
  static std::vector<engine::Vector3> GetVector3List(CellRef cell,
                                                     const std::vector<engine::Vector3>& current);
  static std::vector<engine::Vector4> GetVector4List(CellRef cell,
                                                     const std::vector<engine::Vector4>& current);
  static std::vector<std::string> GetEngineObjectList(CellRef cell, const std::vector<std::string>& current) {
    return GetStringList(cell, current);
  }
  static std::vector<std::string> GetAudioClipList(CellRef cell, const std::vector<std::string>& current) {
    return GetStringList(cell, current);
  }
  static std::vector<std::string> GetMaterialList(CellRef cell, const std::vector<std::string>& current) {
    return GetStringList(cell, current);
  }
  static std::vector<std::string> GetTexture2DList(CellRef cell, const std::vector<std::string>& current) {
    return GetStringList(cell, current);
  }
  template <CatalogueEnum E>
  static std::vector<E> GetEnumList(CellRef cell, const std::vector<E>& current) {
    std::vector<E> out;
    for (const int32_t v : ReadEnumList(cell, EnumInfo<E>::Table())) out.push_back(static_cast<E>(v));
    return out;
  }

  // Sheets have no text form for two-dimensional lists: these give an empty list, and a non-empty cell
  // is reported.
  template <class T>
  static std::vector<std::vector<T>> GetTwoDList(CellRef cell, const std::vector<std::vector<T>>&) {
    ReportTwoD(cell);
    return {};
  }

  static std::vector<std::vector<std::string>> GetStringTwoDList(
      CellRef c, const std::vector<std::vector<std::string>>& cur) {
    return GetTwoDList<std::string>(c, cur);
  }
  static std::vector<std::vector<int32_t>> GetIntTwoDList(CellRef c,
                                                          const std::vector<std::vector<int32_t>>& cur) {
    return GetTwoDList<int32_t>(c, cur);
  }
  static std::vector<std::vector<int64_t>> GetLongTwoDList(CellRef c,
                                                           const std::vector<std::vector<int64_t>>& cur) {
    return GetTwoDList<int64_t>(c, cur);
  }
  static std::vector<std::vector<uint64_t>> GetULongTwoDList(CellRef c,
                                                             const std::vector<std::vector<uint64_t>>& cur) {
    return GetTwoDList<uint64_t>(c, cur);
  }
  static std::vector<std::vector<float>> GetFloatTwoDList(CellRef c,
                                                          const std::vector<std::vector<float>>& cur) {
    return GetTwoDList<float>(c, cur);
  }
  static std::vector<std::vector<double>> GetDoubleTwoDList(CellRef c,
                                                            const std::vector<std::vector<double>>& cur) {
    return GetTwoDList<double>(c, cur);
  }
  static std::vector<std::vector<bool>> GetBoolTwoDList(CellRef c,
                                                        const std::vector<std::vector<bool>>& cur) {
    return GetTwoDList<bool>(c, cur);
  }
  static std::vector<std::vector<engine::Color>> GetColorTwoDList(
      CellRef c, const std::vector<std::vector<engine::Color>>& cur) {
    return GetTwoDList<engine::Color>(c, cur);
  }
  static std::vector<std::vector<engine::Vector2>> GetVector2TwoDList(
      CellRef c, const std::vector<std::vector<engine::Vector2>>& cur) {
    return GetTwoDList<engine::Vector2>(c, cur);
  }
  static std::vector<std::vector<engine::Vector3>> GetVector3TwoDList(
      CellRef c, const std::vector<std::vector<engine::Vector3>>& cur) {
    return GetTwoDList<engine::Vector3>(c, cur);
  }
  static std::vector<std::vector<engine::Vector4>> GetVector4TwoDList(
      CellRef c, const std::vector<std::vector<engine::Vector4>>& cur) {
    return GetTwoDList<engine::Vector4>(c, cur);
  }
  static std::vector<std::vector<std::string>> GetEngineObjectTwoDList(
      CellRef c, const std::vector<std::vector<std::string>>& cur) {
    return GetTwoDList<std::string>(c, cur);
  }
  static std::vector<std::vector<std::string>> GetTexture2DTwoDList(
      CellRef c, const std::vector<std::vector<std::string>>& cur) {
    return GetTwoDList<std::string>(c, cur);
  }
  static std::vector<std::vector<std::string>> GetMaterialTwoDList(
      CellRef c, const std::vector<std::vector<std::string>>& cur) {
    return GetTwoDList<std::string>(c, cur);
  }
  static std::vector<std::vector<std::string>> GetAudioClipTwoDList(
      CellRef c, const std::vector<std::vector<std::string>>& cur) {
    return GetTwoDList<std::string>(c, cur);
  }
  template <CatalogueEnum E>
  static std::vector<std::vector<E>> GetEnumTwoDList(CellRef c, const std::vector<std::vector<E>>& cur) {
    return GetTwoDList<E>(c, cur);
  }

 private:
  static std::string GetAssetPath(CellRef cell, const std::string& current);
  static int32_t ReadEnum(CellRef cell, const EnumTable& table);
  static std::vector<int32_t> ReadEnumList(CellRef cell, const EnumTable& table);
  static void ReportTwoD(CellRef cell);
};

}  // namespace Tamborel::Table
