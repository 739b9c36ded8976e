/*
 * Reads table sheets: header rows become column descriptions, and cells become typed values.
 * CreateFieldInfos builds the columns' FieldInfo, from which the naming helpers derive C++ types
 * and IsScriptColummEquls checks a declared class against the sheet. The getters fetch a cell's
 * text through TextOf, cut it with SplitComma or SplitBrackets where it holds several values, and
 * convert the pieces with the Parse functions, which return nullopt on bad input. A getter reports
 * bad input on the cell and carries on with a substitute, so one wrong entry does not stop an
 * import. Nothing is kept between calls.
 */
#include "tables/DBHelper.h"

#include "framework/TextCompare.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace Tamborel::Table {
namespace {

// The first two mark a header row by its first cell. The third drops a whole row when it stands in
// the first cell, and a single column when it stands further right in a row above the headers.
constexpr std::string_view kNames = "DB_FIELD_NAMES";
constexpr std::string_view kTypes = "DB_FIELD_TYPES";
constexpr std::string_view kIgnore = "DB_IGNORE";

std::string RemoveAll(std::string text, std::string_view token) {
  // The search restarts from the beginning after each erase, so a token formed by joining the
  // remains goes too. The token must not be empty, since an empty one is found without end.
  for (size_t pos; (pos = text.find(token)) != std::string::npos;) text.erase(pos, token.size());
  return text;
}

std::string Quote(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

}  // namespace

// Gives nullopt for a missing row, an index outside the row and a cell without a value. The view
// points into the row's own string, so it must not outlive the row.
std::optional<std::string_view> CellRef::Text() const {
  if (!row_ || index_ < 0 || index_ >= row_->size()) return std::nullopt;
  const auto& cell = row_->cells_[static_cast<size_t>(index_)];
  if (!cell) return std::nullopt;
  return std::string_view(*cell);
}

TableRowCells TableRowCells::FromTexts(std::vector<std::string> texts) {
  std::vector<std::optional<std::string>> cells;
  cells.reserve(texts.size());
  // Every text becomes a present cell, even an empty one, so Text() gives an empty view for it and
  // not nullopt.
  for (auto& t : texts) cells.emplace_back(std::move(t));
  return TableRowCells(std::move(cells));
}

// --- header rows ---

std::map<int, FieldInfo> DBHelper::CreateFieldInfos(const Grid& grid) {
  std::map<int, FieldInfo> dic;
  bool namesSeen = false, typesSeen = false;
  for (const auto& [rowIndex, row] : grid) {
    // Both header rows may come in either order, and the scan ends once both are found, so data
    // rows below them are not examined.
    if (namesSeen && typesSeen) break;
    if (row.empty() || row[0] == kIgnore) continue;
    if (row[0] == kNames) {
      UpdateFieldInfo(row, dic, kNames);
      namesSeen = true;
    } else if (row[0] == kTypes) {
      UpdateFieldInfo(row, dic, kTypes);
      typesSeen = true;
    } else if (!namesSeen && !typesSeen) {
      // Only rows above the first header row can mark columns to be ignored; other rows between
      // the two headers are passed over.
      UpdateFieldInfo(row, dic, kIgnore);
    }
  }
  return dic;
}

void DBHelper::UpdateFieldInfo(const std::vector<std::string>& colList, std::map<int, FieldInfo>& dic,
                               std::string_view token) {
  for (int c = 0; c < static_cast<int>(colList.size()); ++c) {
    // Creates the entry on first sight, so the names row and the types row fill the same FieldInfo
    // for a column.
    FieldInfo& info = dic[c];
    const std::string& t = colList[static_cast<size_t>(c)];
    if (token == kNames) {
      // The first column holds the row marks, so its header text is not used: it is always the
      // string column "key" and is never skipped.
      if (c == 0) {
        info.name = "key";
        info.skip = false;
      } else if (t.empty()) {
        // Apart from the first column, skip is only ever set here, not cleared. A column left
        // blank in either header row, or marked above them, therefore stays out.
        info.skip = true;
      } else {
        info.name = t;
      }
    } else if (token == kTypes) {
      if (c == 0) {
        info.type = BasicFieldType::String;
        info.skip = false;
      } else if (t.empty()) {
        info.skip = true;
      } else {
        ParseFieldType(t, info);
      }
    } else if (token == kIgnore) {
      if (t == kIgnore) info.skip = true;
    }
  }
}

// Takes the list prefix off first, then reads the element type: "list_enum_Grade" sets isList,
// leaves "enum_Grade" and ends as type Enum with enumName "Grade".
bool DBHelper::ParseFieldType(std::string_view type, FieldInfo& info) {
  std::string text(type);
  if (text.starts_with("list_")) {
    info.isList = true;
    // "list2d_" does not begin with "list_", so the two prefixes cannot be mistaken for each
    // other.
    text = RemoveAll(text, "list_");
  } else if (text.starts_with("list2d_")) {
    info.is2DList = true;
    text = RemoveAll(text, "list2d_");
  }
  if (text.find("enum_") != std::string::npos) {
    info.enumName = RemoveAll(text, "enum_");
    info.type = BasicFieldType::Enum;
    return true;
  }
  if (const auto parsed = ParseBasicFieldType(text)) {
    info.type = *parsed;
    return true;
  }
  // An unknown name is not an error here: the column is kept as Undefined and marked custom. The
  // false result tells a caller so.
  info.type = BasicFieldType::Undefined;
  info.isCustom = true;
  return false;
}

std::string DBHelper::GetDefaultValueForType(BasicFieldType type) {
  using B = BasicFieldType;
  if (FlagExtensions::IsSet(type, B::Vector2)) return "(0,0)";
  if (FlagExtensions::IsSet(type, B::Vector3)) return "(0,0,0)";
  if (FlagExtensions::IsSet(type, B::Vector4)) return "(0,0,0,0)";
  // The test is on bits, not equality. ULong (9) and Enum (10) contain String's 8 and also get the
  // empty text, which GetULong and ReadEnum read as 0 without a report.
  if (FlagExtensions::IsSet(type, B::String)) return "";
  if (FlagExtensions::IsSet(type, B::Color)) return "(0,0,0,0)";
  if (IsEngineType(type)) return "";
  // Left for the plain numbers and Bool, where "0" reads as zero or false.
  return "0";
}

bool DBHelper::IsEngineType(std::string_view typeName) {
  return typeName == "EngineObject" || typeName == "Texture2D" || typeName == "Material" ||
         typeName == "AudioClip";
}

bool DBHelper::IsEngineType(BasicFieldType type) {
  // Goes through the member's name, so the name list above is the single place that decides what
  // an engine type is.
  return IsEngineType(BasicFieldTypeName(type));
}

// The element type is chosen first and wrapped afterwards: Int gives "int32_t", with isList
// "std::vector<int32_t>", and with is2DList a vector of such vectors.
std::string DBHelper::GetVariableTypeFor(const FieldInfo& info) {
  std::string element;
  switch (info.type) {
    case BasicFieldType::Bool:
      element = "bool";
      break;
    case BasicFieldType::Int:
      element = "int32_t";
      break;
    case BasicFieldType::Float:
      element = "float";
      break;
    case BasicFieldType::Double:
      element = "double";
      break;
    case BasicFieldType::Long:
      element = "int64_t";
      break;
    case BasicFieldType::ULong:
      element = "uint64_t";
      break;
    case BasicFieldType::String:
      element = "std::string";
      break;
    case BasicFieldType::Enum:
      element = info.enumName;
      break;
    case BasicFieldType::Vector2:
      element = "engine::Vector2";
      break;
    case BasicFieldType::Vector3:
      element = "engine::Vector3";
      break;
    case BasicFieldType::Vector4:
      element = "engine::Vector4";
      break;
    case BasicFieldType::Color:
      element = "engine::Color";
      break;
    // Assets are held as text, the path that GetAssetPath reads, and not as loaded objects.
    case BasicFieldType::EngineObject:
    case BasicFieldType::Texture2D:
    case BasicFieldType::Material:
    case BasicFieldType::AudioClip:
      element = "std::string";
      break;
    default:
      element = std::string(BasicFieldTypeName(info.type));
      break;
  }
  if (info.isList) return "std::vector<" + element + ">";
  if (info.is2DList) return "std::vector<std::vector<" + element + ">>";
  return element;
}

std::string DBHelper::GetterNameFor(BasicFieldType type) {
  const std::string_view name = BasicFieldTypeName(type);
  // A value that is no member has an empty name, which could not serve as part of a getter's name.
  return name.empty() ? std::string("Undefined") : std::string(name);
}

bool DBHelper::IsScriptColummEquls(std::span<const FieldDecl> fields,
                                   const std::map<int, FieldInfo>& fieldDic) {
  size_t live = 0;
  for (const auto& [c, info] : fieldDic) {
    if (!info.skip) ++live;
  }
  // The key column has no declared field, hence the one extra: a sheet with key, Id and Count
  // needs exactly two fields.
  if (live != fields.size() + 1) return false;
  size_t index = 0;
  for (const auto& [c, info] : fieldDic) {
    if (info.skip) continue;
    // Guards the index below: if no live column is called "key", the last column would read one
    // past the end of the fields.
    if (index >= fields.size() && info.name != "key") return false;
    if (info.name == "key") continue;
    const FieldDecl& field = fields[index];
    // Fields are matched by position, and the declared name only has to contain the column's, so a
    // decorated name such as "_Id" matches the column "Id".
    if (field.name.find(info.name) == std::string_view::npos) return false;
    // The declared C++ type carries the element type's name and, for lists, "vector".
    if ((info.isList || info.is2DList) && field.typeName.find("vector") == std::string_view::npos)
      return false;
    // A copy without the list flags, so that the search below is for the bare element type,
    // whether or not the field is a list.
    FieldInfo element = info;
    element.isList = false;
    element.is2DList = false;
    if (field.typeName.find(GetVariableTypeFor(element)) == std::string_view::npos) return false;
    ++index;
  }
  return true;
}

// --- text forms ---

std::vector<std::string_view> DBHelper::SplitComma(std::string_view text) {
  // Empty pieces are dropped: "1,,2," gives "1" and "2". Spaces are kept, and the pieces are views
  // into the given text, valid only as long as it is.
  std::vector<std::string_view> out;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const size_t end = comma == std::string_view::npos ? text.size() : comma;
    if (end > start) out.push_back(text.substr(start, end - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

// Cuts at either kind of bracket and splits what lies between at the commas. "(1,2)(3,4)" gives
// two groups of two, and "1,2" without brackets gives one group. Empty text and "()" give none.
std::vector<std::vector<std::string_view>> DBHelper::SplitBrackets(std::string_view text) {
  std::vector<std::vector<std::string_view>> groups;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t br = text.find_first_of("()", start);
    const size_t end = br == std::string_view::npos ? text.size() : br;
    if (end > start) groups.push_back(SplitComma(text.substr(start, end - start)));
    if (br == std::string_view::npos) break;
    start = br + 1;
  }
  return groups;
}

std::optional<int64_t> DBHelper::ParseInteger(std::string_view text) {
  text = TrimSpaces(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // from_chars takes no plus sign, so one is removed by hand. A second sign is refused here, or
    // "+-5" would be read as -5.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  int64_t v = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be used up, so "12abc" fails, as does a number too large for 64 bits.
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<uint64_t> DBHelper::ParseUnsigned(std::string_view text) {
  text = TrimSpaces(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // A minus sign is refused outright, so a negative number is never wrapped round to a large
  // positive one.
  if (text.empty() || text.front() == '-') return std::nullopt;
  uint64_t v = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<double> DBHelper::ParseReal(std::string_view text) {
  text = TrimSpaces(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  // Invariant number format: '.' decimal point, ',' group separator.
  std::string cleaned;
  cleaned.reserve(text.size());
  for (char ch : text) {
    // Group separators are simply removed, so "1,234.5" reads as 1234.5. In a list the commas have
    // already cut the text, and there the same characters give two entries.
    if (ch != ',') cleaned.push_back(ch);
  }
  // These three words are accepted as real numbers here; ToReal turns them away afterwards for the
  // getters.
  if (cleaned == "Infinity") return std::numeric_limits<double>::infinity();
  if (cleaned == "-Infinity") return -std::numeric_limits<double>::infinity();
  if (cleaned == "NaN") return std::numeric_limits<double>::quiet_NaN();
  // Only digits, sign, point and exponent: from_chars would also accept "inf" and hex forms.
  for (char ch : cleaned) {
    if (!std::isdigit(static_cast<unsigned char>(ch)) && ch != '.' && ch != '-' && ch != '+' && ch != 'e' &&
        ch != 'E')
      return std::nullopt;
  }
  double v = 0;
  const auto [ptr, ec] = std::from_chars(cleaned.data(), cleaned.data() + cleaned.size(), v);
  if (ec != std::errc() || ptr != cleaned.data() + cleaned.size()) return std::nullopt;
  return v;
}

std::optional<bool> DBHelper::ParseBoolWord(std::string_view text) {
  text = TrimSpaces(text);
  if (EqualsIgnoreCase(text, "true")) return true;
  if (EqualsIgnoreCase(text, "false")) return false;
  return std::nullopt;
}

// --- getters ---

namespace {

std::string_view TextOf(CellRef cell) {
  // A missing cell and an empty one look the same from here on, so neither leads to a report.
  return cell.Text().value_or(std::string_view{});
}

template <class T>
std::optional<T> ToInt(std::string_view piece) {
  const auto v = DBHelper::ParseInteger(piece);
  // Parsed as 64 bits first and then compared with T's limits, so 3000000000 fails for int32_t
  // instead of being cut down.
  if (!v || *v < std::numeric_limits<T>::min() || *v > std::numeric_limits<T>::max()) return std::nullopt;
  return static_cast<T>(*v);
}

// A number that a field of type T can hold: finite (a table asset has no form for NaN or the
// infinities, and the game refuses the asset they would make) and within T's range (converting a
// larger double to float is undefined).
template <class T>
std::optional<T> ToReal(std::string_view piece) {
  const auto v = DBHelper::ParseReal(piece);
  // The finite test comes first because a comparison with NaN is false and would let it through.
  // For float, 1e39 is refused.
  if (!v || !std::isfinite(*v) || std::fabs(*v) > static_cast<double>(std::numeric_limits<T>::max()))
    return std::nullopt;
  return static_cast<T>(*v);
}
constexpr auto ToFloat = ToReal<float>;
constexpr std::string_view kRealWanted = "a finite number in range";

template <class T, class Conv>
std::vector<T> CommaList(CellRef cell, Conv conv, std::string_view what) {
  // A bad entry is reported and left out, and the later ones move up: "1,x,3" gives 1 and 3. An
  // entry of spaces alone also counts as bad, since SplitComma drops only pieces of no length.
  std::vector<T> out;
  for (std::string_view piece : DBHelper::SplitComma(TextOf(cell))) {
    if (auto v = conv(piece)) {
      out.push_back(*v);
    } else {
      cell.Report(Quote(piece) + " is not " + std::string(what) + "; the entry is left out");
    }
  }
  return out;
}

// One bracket group read as `n` float components; a missing entry counts 0.
template <size_t N>
std::array<float, N> Components(CellRef cell, const std::vector<std::string_view>& group) {
  // Starts at all zeros, so a bad or absent entry keeps 0 and the others stay where they are:
  // "(1,x,3)" gives 1, 0, 3. Entries beyond N are ignored.
  std::array<float, N> c{};
  for (size_t i = 0; i < N && i < group.size(); ++i) {
    if (auto v = ToFloat(group[i])) {
      c[i] = *v;
    } else {
      cell.Report(Quote(group[i]) + " is not " + std::string(kRealWanted) + "; 0 is used");
    }
  }
  return c;
}

engine::Color ColorOf(CellRef cell, const std::vector<std::string_view>& group) {
  // A component that is not a byte counts 0 in its own place (it never shifts the later ones).
  float c[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < 4 && i < group.size(); ++i) {
    const auto v = DBHelper::ParseInteger(group[i]);
    if (v && *v >= 0 && *v <= 255) {
      // Sheets give colours as bytes and the engine's Color takes fractions: 255 becomes 1 and 51
      // becomes 0.2. With only three entries the fourth component stays 0.
      c[i] = static_cast<float>(*v) / 255.0f;
    } else {
      cell.Report(Quote(group[i]) + " is not a colour component from 0 to 255; 0 is used");
    }
  }
  return {c[0], c[1], c[2], c[3]};
}

}  // namespace

std::string DBHelper::GetString(CellRef cell, const std::string&) {
  // The text is taken as it stands, spaces included. The second parameter is not used here, so an
  // empty cell clears the field.
  return std::string(TextOf(cell));
}

int32_t DBHelper::GetInt(CellRef cell, int32_t) {
  const std::string_view t = TextOf(cell);
  if (auto v = ToInt<int32_t>(t)) return *v;
  // Shared by the number getters: a blank cell quietly means 0, and only text that fails to parse
  // is reported. The value passed in is not kept in either case.
  if (!TrimSpaces(t).empty()) cell.Report(Quote(t) + " is not a whole number; 0 is used");
  return 0;
}

int64_t DBHelper::GetLong(CellRef cell, int64_t) {
  const std::string_view t = TextOf(cell);
  if (auto v = ParseInteger(t)) return *v;
  if (!TrimSpaces(t).empty()) cell.Report(Quote(t) + " is not a whole number; 0 is used");
  return 0;
}

uint64_t DBHelper::GetULong(CellRef cell, uint64_t) {
  const std::string_view t = TextOf(cell);
  if (auto v = ParseUnsigned(t)) return *v;
  if (!TrimSpaces(t).empty()) cell.Report(Quote(t) + " is not an unsigned whole number; 0 is used");
  return 0;
}

float DBHelper::GetFloat(CellRef cell, float) {
  const std::string_view t = TextOf(cell);
  if (auto v = ToFloat(t)) return *v;
  if (!TrimSpaces(t).empty()) cell.Report(Quote(t) + " is not " + std::string(kRealWanted) + "; 0 is used");
  return 0.0f;
}

double DBHelper::GetDouble(CellRef cell, double) {
  const std::string_view t = TextOf(cell);
  if (auto v = ToReal<double>(t)) return *v;
  if (!TrimSpaces(t).empty()) cell.Report(Quote(t) + " is not " + std::string(kRealWanted) + "; 0 is used");
  return 0.0;
}

bool DBHelper::GetBool(CellRef cell, bool) {
  const std::string_view t = TextOf(cell);
  // Numbers are tried before words: 0 is false and any other whole number, -1 included, is true.
  // "1.5" is neither and is reported.
  if (auto v = ToInt<int32_t>(t)) return *v != 0;
  if (auto w = ParseBoolWord(t)) return *w;
  if (!TrimSpaces(t).empty()) cell.Report(Quote(t) + " is neither a number nor true/false; false is used");
  return false;
}

engine::Color DBHelper::GetColor(CellRef cell, engine::Color current) {
  const auto groups = SplitBrackets(TextOf(cell));
  // Unlike the number getters, the colour and vector getters keep the current value when the cell
  // holds no group. If it holds several, only the first is used.
  if (groups.empty()) return current;
  return ColorOf(cell, groups.front());
}

engine::Vector2 DBHelper::GetVector2(CellRef cell, engine::Vector2 current) {
  const auto groups = SplitBrackets(TextOf(cell));
  if (groups.empty()) return current;
  const auto c = Components<2>(cell, groups.front());
  return {c[0], c[1]};
}

engine::Vector3 DBHelper::GetVector3(CellRef cell, engine::Vector3 current) {
  const auto groups = SplitBrackets(TextOf(cell));
  if (groups.empty()) return current;
  const auto c = Components<3>(cell, groups.front());
  return {c[0], c[1], c[2]};
}

engine::Vector4 DBHelper::GetVector4(CellRef cell, engine::Vector4 current) {
  const auto groups = SplitBrackets(TextOf(cell));
  if (groups.empty()) return current;
  const auto c = Components<4>(cell, groups.front());
  return {c[0], c[1], c[2], c[3]};
}

std::string DBHelper::GetAssetPath(CellRef cell, const std::string& current) {
  const std::string_view t = TextOf(cell);
  // An empty cell keeps the path already set. The text is not trimmed, so a cell of spaces
  // replaces it.
  return t.empty() ? current : std::string(t);
}

int32_t DBHelper::ReadEnum(CellRef cell, const EnumTable& table) {
  const std::string_view t = TextOf(cell);
  // A blank cell means the zero value and is not reported; a name the table does not know gives
  // the same value with a report.
  if (TrimSpaces(t).empty()) return 0;
  if (auto v = table.Parse(t)) return *v;
  cell.Report("Enum Dont Parse // Name : " + std::string(t) + " (" + std::string(table.typeName) +
              "); the zero value is used");
  return 0;
}

std::vector<int32_t> DBHelper::ReadEnumList(CellRef cell, const EnumTable& table) {
  std::vector<int32_t> out;
  for (std::string_view piece : SplitComma(TextOf(cell))) {
    if (auto v = table.Parse(piece)) {
      out.push_back(*v);
    } else {
      cell.Report("Enum Dont Parse // Name : " + std::string(piece) + " (" + std::string(table.typeName) +
                  "); the zero value is used");
      // Keeps the place of an unknown name, unlike CommaList: with a bad second name of three, the
      // result still has three entries, the middle one 0.
      out.push_back(0);
    }
  }
  return out;
}

void DBHelper::ReportTwoD(CellRef cell) {
  // A blank cell is a proper empty list, so only a cell with content is worth reporting.
  if (!TrimSpaces(TextOf(cell)).empty())
    cell.Report("two-dimensional lists have no text form; the list is left empty");
}

std::vector<std::string> DBHelper::GetStringList(CellRef cell, const std::vector<std::string>&) {
  std::vector<std::string> out;
  // Each piece is copied, as the views point into the cell's text. Spaces stay: "a, b" gives "a"
  // and " b".
  for (std::string_view piece : SplitComma(TextOf(cell))) out.emplace_back(piece);
  return out;
}

std::vector<int32_t> DBHelper::GetIntList(CellRef cell, const std::vector<int32_t>&) {
  // The element parser is handed to CommaList, which does the splitting, and the text names the
  // wanted kind in its report. The other number lists work the same way.
  return CommaList<int32_t>(cell, ToInt<int32_t>, "a whole number");
}

std::vector<int64_t> DBHelper::GetLongList(CellRef cell, const std::vector<int64_t>&) {
  return CommaList<int64_t>(
      cell, [](std::string_view p) { return ParseInteger(p); }, "a whole number");
}

std::vector<uint64_t> DBHelper::GetULongList(CellRef cell, const std::vector<uint64_t>&) {
  return CommaList<uint64_t>(
      cell, [](std::string_view p) { return ParseUnsigned(p); }, "an unsigned whole number");
}

std::vector<float> DBHelper::GetFloatList(CellRef cell, const std::vector<float>&) {
  return CommaList<float>(cell, ToFloat, kRealWanted);
}

std::vector<double> DBHelper::GetDoubleList(CellRef cell, const std::vector<double>&) {
  return CommaList<double>(cell, ToReal<double>, kRealWanted);
}

std::vector<bool> DBHelper::GetBoolList(CellRef cell, const std::vector<bool>&) {
  // Integers when there are any (the words are then ignored), else the words true and false.
  std::vector<bool> out;
  const auto pieces = SplitComma(TextOf(cell));
  for (std::string_view p : pieces) {
    // Words are passed over silently in this first pass: "true,0,1" gives false and true, while
    // "true,false" holds no number and goes on to the second pass.
    if (auto v = ToInt<int32_t>(p)) out.push_back(*v != 0);
  }
  if (!out.empty()) return out;
  for (std::string_view p : pieces) {
    if (auto w = ParseBoolWord(p)) {
      out.push_back(*w);
    } else {
      cell.Report(Quote(p) + " is neither a number nor true/false; the entry is left out");
    }
  }
  return out;
}

std::vector<engine::Color> DBHelper::GetColorList(CellRef cell, const std::vector<engine::Color>&) {
  std::vector<engine::Color> out;
  // Every bracket group gives one colour, even when components in it are bad, so the list is as
  // long as the number of groups.
  for (const auto& g : SplitBrackets(TextOf(cell))) out.push_back(ColorOf(cell, g));
  return out;
}

std::vector<engine::Vector2> DBHelper::GetVector2List(CellRef cell, const std::vector<engine::Vector2>&) {
  std::vector<engine::Vector2> out;
  // One element per group, with missing components 0: "(1,2)(3)" gives (1,2) and (3,0). A cell
  // without groups gives an empty list, where GetVector2 would keep the current value.
  for (const auto& g : SplitBrackets(TextOf(cell))) {
    const auto c = Components<2>(cell, g);
    out.push_back({c[0], c[1]});
  }
  return out;
}

std::vector<engine::Vector3> DBHelper::GetVector3List(CellRef cell, const std::vector<engine::Vector3>&) {
  std::vector<engine::Vector3> out;
  for (const auto& g : SplitBrackets(TextOf(cell))) {
    const auto c = Components<3>(cell, g);
    out.push_back({c[0], c[1], c[2]});
  }
  return out;
}

std::vector<engine::Vector4> DBHelper::GetVector4List(CellRef cell, const std::vector<engine::Vector4>&) {
  std::vector<engine::Vector4> out;
  for (const auto& g : SplitBrackets(TextOf(cell))) {
    const auto c = Components<4>(cell, g);
    out.push_back({c[0], c[1], c[2], c[3]});
  }
  return out;
}

}  // namespace Tamborel::Table
