/*
 * Turns sheet schemas into C++ source text: table classes, row classes with their bases, lookup
 * functions, key constants and a registry. Each generator checks the names it will paste into
 * code, starts the one shared buffer with CodeGenBase, appends the text and passes it to
 * WriteFile. Because the buffer is shared, a generator that makes two files must write the first
 * before starting the second, and two generators must not run at the same time. Problems go into a
 * GenReport rather than being thrown, and a false result means the caller's file was not
 * completed.
 */
#include "tools/CodeGen.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "tables/DBHelper.h"
#include "tools/CodeGenConstants.h"

namespace Tamborel::Tools {
namespace fs = std::filesystem;
using Table::BasicFieldType;
using Table::DBHelper;
using Table::FieldInfo;

namespace {

// Compared by exact, case-sensitive match in IsCppIdentifier. `override` and `final` are not
// listed because the language lets them be used as ordinary names.
constexpr std::string_view kKeywords[] = {
    "alignas",
    "alignof",
    "and",
    "and_eq",
    "asm",
    "auto",
    "bitand",
    "bitor",
    "bool",
    "break",
    "case",
    "catch",
    "char",
    "char8_t",
    "char16_t",
    "char32_t",
    "class",
    "compl",
    "concept",
    "const",
    "consteval",
    "constexpr",
    "constinit",
    "const_cast",
    "continue",
    "co_await",
    "co_return",
    "co_yield",
    "decltype",
    "default",
    "delete",
    "do",
    "double",
    "dynamic_cast",
    "else",
    "enum",
    "explicit",
    "export",
    "extern",
    "false",
    "float",
    "for",
    "friend",
    "goto",
    "if",
    "inline",
    "int",
    "long",
    "mutable",
    "namespace",
    "new",
    "noexcept",
    "not",
    "not_eq",
    "nullptr",
    "operator",
    "or",
    "or_eq",
    "private",
    "protected",
    "public",
    "register",
    "reinterpret_cast",
    "requires",
    "return",
    "short",
    "signed",
    "sizeof",
    "static",
    "static_assert",
    "static_cast",
    "struct",
    "switch",
    "template",
    "this",
    "thread_local",
    "throw",
    "true",
    "try",
    "typedef",
    "typeid",
    "typename",
    "union",
    "unsigned",
    "using",
    "virtual",
    "void",
    "volatile",
    "wchar_t",
    "while",
    "xor",
    "xor_eq",
    // Macros of the standard headers the generated files include: a member of that name would be
    // replaced by the preprocessor.
    "NULL",
    "EOF",
    "errno",
    "assert",
    "offsetof",
    "stdin",
};

// Names the row base and its bases already give a meaning to.
constexpr std::string_view kRowMembers[] = {
    "key", "Key", "SetKey", "SetData", "Initialize", "VisitFields", "DeclaredFields", "ITableData",
};

std::string Indent(int n) {
  return std::string(static_cast<size_t>(n), ' ');
}
const std::string k1 = Indent(CodeGenConstants::kIndent1);
const std::string k2 = Indent(CodeGenConstants::kIndent2);
const std::string k3 = Indent(CodeGenConstants::kIndent3);

// Joins the pieces in order. The views may point at temporaries, such as the result of
// HeaderName(), since those live until the end of the full expression that calls this.
std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out += p;
  return out;
}

// "Define" rows in messages: 1-based like the sheet, with the column as the sheet shows it ("C").
std::string ColumnLetters(int column) {
  std::string letters;
  // Bijective base 26: there is no zero digit, hence the `c - 1` in both places. Column 0 gives c
  // = 1 and "A"; column 25 gives "Z"; column 26 gives c = 27, first 'A' with c becoming 1, then
  // another 'A', so "AA".
  for (int c = column + 1; c > 0; c = (c - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  return letters;
}

// `row` counts from 1 and `column` from 0. A row of 0 or a negative column is left out of the
// message, so an origin without known rows still gives a readable place.
std::string Where(const SheetOrigin& origin, int row, int column) {
  std::string s = "sheet \"" + origin.sheetName + "\"";
  if (row > 0) s += ", row " + std::to_string(row);
  if (column >= 0) s += ", column " + ColumnLetters(column);
  return s;
}

// An empty folder means directly below the include root; otherwise the folder comes between the
// root and the file name.
std::string IncludeOf(std::string_view folder, std::string_view file) {
  std::string path(CodeGenConstants::kIncludeRoot);
  path += '/';
  if (!folder.empty()) {
    path += folder;
    path += '/';
  }
  path += file;
  return "#include \"" + path + "\"";
}

std::string Gen(std::string_view file) {
  return IncludeOf(CodeGenConstants::kGeneratedFolder, file);
}

std::string HeaderName(std::string_view className) {
  return std::string(className) + std::string(CodeGenConstants::kHeaderExtension);
}
std::string SourceName(std::string_view className) {
  return std::string(className) + std::string(CodeGenConstants::kSourceExtension);
}

void OpenNamespace(std::string& b) {
  b += Cat({"namespace ", CodeGenConstants::kNamespace, " {\n"});
}
void CloseNamespace(std::string& b) {
  b += Cat({"}  // namespace ", CodeGenConstants::kNamespace, "\n"});
}

// The key is excluded because ITableData already holds it as `_key`; a second member would split
// the value between base and derived class.
bool IsColumnField(const FieldInfo& f) {
  return !f.skip && f.name != "key";
}

// Decides two things in the generated row class: scalar members get a `{}` initialiser, as they
// would otherwise start with indeterminate values, and their getters return by value instead of by
// const reference. Lists of scalars count as non-scalar, and so do strings.
bool IsScalar(const FieldInfo& f) {
  if (f.isList || f.is2DList) return false;
  switch (f.type) {
    case BasicFieldType::Bool:
    case BasicFieldType::Int:
    case BasicFieldType::Float:
    case BasicFieldType::Double:
    case BasicFieldType::Long:
    case BasicFieldType::ULong:
    case BasicFieldType::Enum:
      return true;
    default:
      return false;
  }
}

// Builds the name of the DBHelper function that parses one cell. If GetterNameFor gives "Int", a
// plain column uses GetInt, a list GetIntList and a 2D list GetIntTwoDList, so DBHelper must offer
// those names for the generated source to compile.
std::string GetterOf(const FieldInfo& f) {
  std::string name = "DBHelper::Get" + DBHelper::GetterNameFor(f.type);
  if (f.isList) {
    name += "List";
  } else if (f.is2DList) {
    name += "TwoDList";
  }
  return name;
}

// `what` opens the message, e.g. "the row class". Callers stop at the first false result, before
// the shared buffer or the disk is touched in most generators; the message is already in the
// report by then.
bool CheckClassName(std::string_view what, std::string_view name, GenReport& report) {
  if (IsCppIdentifier(name)) return true;
  report.errors.push_back(std::string(what) + " \"" + std::string(name) +
                          "\" is not a C++ identifier; nothing was generated for it");
  return false;
}

// An empty prefix is valid and gives the plain "TableAccess" namespace.
bool CheckPrefix(std::string_view prefix, GenReport& report) {
  if (prefix.empty() || IsCppIdentifier(prefix)) return true;
  report.errors.push_back("the prefix \"" + std::string(prefix) + "\" is not a C++ identifier");
  return false;
}

// Binary mode keeps line endings as they are, so WriteFile can compare the content byte for byte
// with the text it is about to write.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

// For the sheet "Hero": TableHero is the table, TableHeroData the row and BaseTableHeroData the
// row's generated base. The names are not validated here; the generators do that. CodeGenDBData
// adds the "Base" prefix by itself, so the two rules must stay the same.
TableNames TableNames::ForSheet(std::string_view sheetName) {
  TableNames n;
  n.sheetName = std::string(sheetName);
  n.tableClass = "Table" + n.sheetName;
  n.rowClass = n.tableClass + "Data";
  n.baseClass = "Base" + n.rowClass;
  return n;
}

// Accepts ASCII names only, independent of the locale. "Hp2" and "_hp" pass; "2Hp", "Max Hp",
// "a__b", "_Hp", "class" and the empty name do not.
bool IsCppIdentifier(std::string_view name) {
  if (name.empty()) return false;
  // Works on unsigned char, so the bytes of a UTF-8 letter are values from 0x80 up and fall
  // outside these ranges.
  const auto isStart = [](unsigned char c) {
    return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  };
  const auto isPart = [&](unsigned char c) { return isStart(c) || (c >= '0' && c <= '9'); };
  if (!isStart(static_cast<unsigned char>(name.front()))) return false;
  if (!std::all_of(name.begin(), name.end(), [&](char c) { return isPart(static_cast<unsigned char>(c)); }))
    return false;
  // Reserved for the implementation: a double underscore anywhere, or an underscore and a capital.
  if (name.find("__") != std::string_view::npos) return false;
  if (name.size() > 1 && name[0] == '_' && name[1] >= 'A' && name[1] <= 'Z') return false;
  return std::find(std::begin(kKeywords), std::end(kKeywords), name) == std::end(kKeywords);
}

// Produces a quoted literal that is pure printable ASCII, whatever bytes `text` holds. Sheet text
// must go through here before it is put between quotes in generated code, or a quote or backslash
// in it would end or change the literal.
std::string CppStringLiteral(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '?':
        out += "\\?";
        break;  // no trigraph or digraph can form
      default:
        // The test uses the unsigned copy because plain char may be signed, where bytes from 0x80
        // up would be negative. Byte 0xC3 is split into three bits at a time, 3, 0 and 3, and
        // becomes \303; a digit that follows it in the text stays a separate character.
        if (c < 0x20 || c == 0x7f || c >= 0x80) {
          // Octal escapes always end after three digits, unlike hexadecimal ones.
          out += '\\';
          out += static_cast<char>('0' + ((c >> 6) & 7));
          out += static_cast<char>('0' + ((c >> 3) & 7));
          out += static_cast<char>('0' + (c & 7));
        } else {
          out += ch;
        }
    }
  }
  out += '"';
  return out;
}

// Accepts a bare file name only, so that WriteFile stays inside its folder. Any ".." is refused,
// even inside a name such as "a..b", as are both kinds of slash, the colon of Windows drive names
// and an embedded null character.
bool IsSafeFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find("..") != std::string_view::npos) return false;
  return name.find_first_of("/\\:") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// One buffer for all generators. A reference taken from it stays valid after CodeGenBase clears
// it, which is why the two-file generators go on using the same `b` for their second file.
std::string& CodeGen::Buffer() {
  static std::string buffer;
  return buffer;
}

// Discards what the buffer held and starts a new file with the marker block and the given lines;
// an empty string in `includeLines` gives a blank line. `overWrite` only sets the word shown in
// the marker. What really happens to an existing file is decided by WriteFile's `force`, so each
// generator passes the same value to both.
void CodeGen::CodeGenBase(const std::vector<std::string>& includeLines, bool overWrite) {
  std::string& b = Buffer();
  b.clear();
  std::string overWriteLine(CodeGenConstants::kMarkOverWrite);
  // The marker text must contain "{0}", which is 3 characters long: if find() returned npos,
  // replace() would throw std::out_of_range.
  overWriteLine.replace(overWriteLine.find("{0}"), 3, overWrite ? "True" : "False");
  b += Cat({CodeGenConstants::kMarkLine, "\n", CodeGenConstants::kMarkTitle, "\n", overWriteLine, "\n",
            CodeGenConstants::kMarkLine, "\n"});
  for (const std::string& line : includeLines) {
    b += line;
    b += '\n';
  }
}

// Records the outcome in two lists: `produced` names each file that belongs to the result,
// `written` only those whose content was put on disk in this run. With `force` false an existing
// file is kept whatever it contains, which protects hand-edited files.
bool CodeGen::WriteFile(std::string_view text, const fs::path& folder, std::string_view fileName, bool force,
                        GenReport& report) {
  if (!IsSafeFileName(fileName)) {
    report.errors.push_back("refused to write \"" + std::string(fileName) + "\": not a plain file name");
    return false;
  }
  const fs::path file = folder / std::string(fileName);
  std::error_code ec;
  if (fs::exists(file, ec)) {
    // An identical file is not rewritten, so its modification time stays and a build does not
    // recompile what includes it.
    if (!force || ReadAll(file) == text) {
      report.produced.push_back(file);
      return true;
    }
  }
  // An existing folder is not an error here; missing parents are created too.
  fs::create_directories(folder, ec);
  if (ec) {
    report.errors.push_back("cannot create " + folder.string() + ": " + ec.message());
    return false;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closed before the test because buffered bytes may reach the disk only now; a full disk would
  // otherwise go unnoticed.
  out.close();
  if (!out) {
    report.errors.push_back("cannot write " + file.string());
    return false;
  }
  report.written.push_back(file);
  report.produced.push_back(file);
  return true;
}

// Generates the header of the table class: a dictionary of rows by string key, with a mutable and
// a const accessor that override those of ITableT. The row header is included in full because the
// dictionary holds the row type as its template argument.
bool CodeGen::CodeGenDBAssetData(const fs::path& folder, std::string_view className,
                                 std::string_view rowClassName, GenReport& report) {
  if (!CheckClassName("the table class", className, report) ||
      !CheckClassName("the row class", rowClassName, report))
    return false;
  CodeGenBase({"#pragma once", std::string(CodeGenConstants::kIncludeSerialize), IncludeOf("", "ITable.h"),
               IncludeOf("", HeaderName(rowClassName))},
              true);
  std::string& b = Buffer();
  b += '\n';
  OpenNamespace(b);
  const std::string dict = Cat({"SerializeDictionaryString<", rowClassName, ">"});
  b += Cat({k1, "class ", className, " : public ITableT<", rowClassName, "> {\n"});
  b += k1 + "private:\n";
  b += Cat({k2, dict, " _tableDatas;\n\n"});
  b += k1 + "public:\n";
  b += Cat({k2, dict, "& tableDatas() override { return _tableDatas; }\n"});
  b += Cat({k2, "const ", dict, "& tableDatas() const override { return _tableDatas; }\n"});
  b += k1 + "};\n";
  CloseNamespace(b);
  return WriteFile(b, folder, HeaderName(className), true, report);
}

// Gathers the errors of all columns rather than stopping at the first, so a sheet can be corrected
// in one go. Each column yields at most one message: a bad name ends its checks, and the type is
// looked at only for names that passed. Name errors point at the names row, type errors at the
// types row.
void CodeGen::CheckColumns(std::string_view className, const std::vector<FieldInfo>& columns,
                           const SheetOrigin& origin, GenReport& report) {
  std::set<std::string> seen;
  for (size_t c = 0; c < columns.size(); ++c) {
    const FieldInfo& f = columns[c];
    if (f.skip) continue;
    const int column = static_cast<int>(c);
    // The first column is exempt from the name and type checks; its name is only remembered, so
    // that a later column cannot repeat it.
    if (c == 0) {
      seen.insert(f.name);
      continue;
    }
    const std::string at = Where(origin, origin.namesRow, column);
    if (!IsCppIdentifier(f.name)) {
      report.errors.push_back(at + ": the column name \"" + f.name + "\" is not a C++ identifier");
      continue;
    }
    // These names would clash with inherited members, and a member function named like its class
    // would be read as a constructor.
    if (std::find(std::begin(kRowMembers), std::end(kRowMembers), f.name) != std::end(kRowMembers) ||
        f.name == className) {
      report.errors.push_back(at + ": the column name \"" + f.name +
                              "\" is already a member of the row class");
      continue;
    }
    // insert() reports false when the name is already present, so the later of two equal columns
    // gets the message.
    if (!seen.insert(f.name).second) {
      report.errors.push_back(at + ": the column name \"" + f.name + "\" is used by an earlier column");
      continue;
    }
    const std::string typeAt = Where(origin, origin.typesRow, column);
    if (f.type == BasicFieldType::Undefined) {
      report.errors.push_back(typeAt + ": the column \"" + f.name +
                              "\" has no known type (custom or Undefined)");
    } else if (f.type == BasicFieldType::Enum && !IsCppIdentifier(f.enumName)) {
      report.errors.push_back(typeAt + ": the enumeration name \"" + f.enumName + "\" of the column \"" +
                              f.name + "\" is not a C++ identifier");
    }
  }
}

// Generates the header and the source of a row's base class: members and getters, SetData to fill
// them from cells, VisitFields to walk them, and DeclaredFields to list their names and types. All
// columns are checked first, so a faulty sheet leaves both existing files untouched.
bool CodeGen::CodeGenBaseDBData(const fs::path& folder, std::string_view className,
                                const std::vector<FieldInfo>& columns, const SheetOrigin& origin,
                                GenReport& report) {
  if (!CheckClassName("the row base class", className, report)) return false;
  // A separate report, because `report` may already hold errors of other tables, and those must
  // not stop this one.
  GenReport checks;
  CheckColumns(className, columns, origin, checks);
  if (!checks.ok()) {
    report.errors.insert(report.errors.end(), checks.errors.begin(), checks.errors.end());
    return false;
  }
  // Pointers into `columns`, in sheet order, without the skipped columns and the key. The vector
  // must not change while they are in use.
  std::vector<const FieldInfo*> fields;
  for (const FieldInfo& f : columns) {
    if (IsColumnField(f)) fields.push_back(&f);
  }

  // --- header ---
  CodeGenBase({"#pragma once", "#include <cstdint>", std::string(CodeGenConstants::kIncludeCollections), "",
               std::string(CodeGenConstants::kIncludeFramework), IncludeOf("", "ITableData.h")},
              true);
  std::string& b = Buffer();
  b += '\n';
  OpenNamespace(b);
  b += Cat({k1, "class ", className, " : public ITableData {\n"});
  b += k1 + "public:\n";
  b += Cat({k2, className, "() = default;\n"});
  b += Cat({k2, "explicit ", className, "(std::string key) : ITableData(std::move(key)) {}\n\n"});
  b += k2 + "void Initialize() override {}\n\n";
  if (!fields.empty()) {
    b += k1 + "private:\n";
    // Writes one line per column: an int column Hp, say, becomes a member `_Hp` with a `{}`
    // initialiser, and below it a getter Hp() that returns it.
    for (const FieldInfo* f : fields) {
      b += Cat({k2, DBHelper::GetVariableTypeFor(*f), " _", f->name, IsScalar(*f) ? "{}" : "", ";\n"});
    }
    b += "\n" + k1 + "public:\n";
    for (const FieldInfo* f : fields) {
      const std::string type = DBHelper::GetVariableTypeFor(*f);
      b += Cat({k2, IsScalar(*f) ? type : "const " + type + "&", " ", f->name, "() const { return _", f->name,
                "; }\n"});
    }
    b += '\n';
  }
  b += k2 + "void SetData(const TableRowCells& list) override;\n";
  b += k2 + "void VisitFields(FieldVisitor& visitor) override;\n";
  b += k2 + "std::span<const FieldDecl> DeclaredFields() const override;\n";
  b += k1 + "};\n";
  CloseNamespace(b);
  // The header has to be on disk before the next CodeGenBase call, which clears the buffer that
  // `b` refers to.
  if (!WriteFile(b, folder, HeaderName(className), true, report)) return false;

  // --- source ---
  CodeGenBase({Gen(HeaderName(className)), "", IncludeOf("", "DBHelper.h")}, true);
  b += '\n';
  OpenNamespace(b);
  b += Cat({k1, "void ", className, "::SetData(const TableRowCells& list) {\n"});
  // Counts only the columns that are kept, so SetData expects rows from which the skipped cells
  // are already removed. With the columns key, a skipped note and Hp, the key reads list[0] and Hp
  // reads list[1], not list[2].
  int cell = 0;
  for (const FieldInfo& f : columns) {
    if (f.skip) continue;
    if (f.name == "key") {
      b += Cat({k2, "_key = DBHelper::GetString(list[", std::to_string(cell), "], _key);\n"});
    } else {
      // The member's present value goes in as the second argument and the result is stored back
      // into the same member.
      b += Cat({k2, "_", f.name, " = ", GetterOf(f), "(list[", std::to_string(cell), "], _", f.name, ");\n"});
    }
    ++cell;
  }
  b += k1 + "}\n\n";
  b += Cat({k1, "void ", className, "::VisitFields(FieldVisitor& visitor) {\n"});
  // The key is visited first, then the fields in column order. The field names carry the leading
  // underscore of the members, as they do in DeclaredFields.
  b += k2 + "visitor.Field(\"_key\", _key);\n";
  for (const FieldInfo* f : fields) {
    const std::string name = CppStringLiteral("_" + f->name);
    // Enumerations go through the VisitEnum helpers, with a version of its own for lists. A 2D
    // list of enumerations falls through to visitor.Field like the other types.
    if (f->type == BasicFieldType::Enum && f->isList) {
      b += Cat({k2, "VisitEnumList(visitor, ", name, ", _", f->name, ");\n"});
    } else if (f->type == BasicFieldType::Enum && !f->is2DList) {
      b += Cat({k2, "VisitEnum(visitor, ", name, ", _", f->name, ");\n"});
    } else {
      b += Cat({k2, "visitor.Field(", name, ", _", f->name, ");\n"});
    }
  }
  b += k1 + "}\n\n";
  b += Cat({k1, "std::span<const FieldDecl> ", className, "::DeclaredFields() const {\n"});
  // C++ has no arrays of length zero, so a row that has only its key returns an empty span.
  if (fields.empty()) {
    b += k2 + "return {};\n";
  } else {
    // The array in the generated function must be static: the returned span only points at it and
    // has to stay valid after the call.
    b += k2 + "static constexpr FieldDecl kFields[] = {\n";
    for (const FieldInfo* f : fields) {
      b += Cat({k3, "{", CppStringLiteral("_" + f->name), ", ",
                CppStringLiteral(DBHelper::GetVariableTypeFor(*f)), "},\n"});
    }
    b += k2 + "};\n";
    b += k2 + "return kFields;\n";
  }
  b += k1 + "}\n";
  CloseNamespace(b);
  return WriteFile(b, folder, SourceName(className), true, report);
}

// Writes a row base with no columns, all in one header. It has the same class name pattern and
// overrides as the full version, so the row class can derive from it and compile before real
// columns exist.
bool CodeGen::CodeGenSampleBaseDBData(const fs::path& folder, std::string_view className, GenReport& report) {
  if (!CheckClassName("the row base class", className, report)) return false;
  CodeGenBase(
      {"#pragma once", std::string(CodeGenConstants::kIncludeCollections), "", IncludeOf("", "ITableData.h")},
      true);
  std::string& b = Buffer();
  b += '\n';
  OpenNamespace(b);
  b += Cat({k1, "class ", className, " : public ITableData {\n"});
  b += k1 + "public:\n";
  b += Cat({k2, className, "() = default;\n"});
  b += Cat({k2, "explicit ", className, "(std::string key) : ITableData(std::move(key)) {}\n\n"});
  b += k2 + "void Initialize() override {}\n\n";
  b += k2 + "void SetData(const TableRowCells& list) override {}\n";
  b += k2 + "void VisitFields(FieldVisitor& visitor) override { visitor.Field(\"_key\", _key); }\n";
  b += k2 + "std::span<const FieldDecl> DeclaredFields() const override { return {}; }\n";
  b += k1 + "};\n";
  CloseNamespace(b);
  return WriteFile(b, folder, HeaderName(className), true, report);
}

// Writes the row class that people extend by hand. `force` is false, so it is created once and
// later runs leave it alone, while its base is regenerated. Its Initialize passes the call on to
// the base, a place for hand-written set-up.
bool CodeGen::CodeGenDBData(const fs::path& folder, std::string_view className, GenReport& report) {
  if (!CheckClassName("the row class", className, report)) return false;
  const std::string base = "Base" + std::string(className);
  // Hand-editable: written in the project's own format, since clang-format owns it from now on.
  CodeGenBase({"#pragma once", Gen(HeaderName(base))}, false);
  std::string& b = Buffer();
  b += Cat({"\nnamespace ", CodeGenConstants::kNamespace, " {\n\n"});
  b += Cat({"class ", className, " : public ", base, " {\n"});
  b += " public:\n";
  b += Cat({"  void Initialize() override { ", base, "::Initialize(); }\n"});
  b += "};\n\n";
  CloseNamespace(b);
  return WriteFile(b, folder, HeaderName(className), false, report);
}

// Generates the lookup functions of one table in the namespace prefix + "TableAccess", as a header
// and a source. The file name joins that namespace and the table class: for TableHero and no
// prefix it is TableAccess_TableHero.
bool CodeGen::CodeGenTableAccess(const fs::path& folder, std::string_view tableClassName,
                                 std::string_view rowClassName, std::string_view prefix, GenReport& report) {
  if (!CheckClassName("the table class", tableClassName, report) ||
      !CheckClassName("the row class", rowClassName, report) || !CheckPrefix(prefix, report))
    return false;
  const std::string S(tableClassName), R(rowClassName), access = std::string(prefix) + "TableAccess";
  const std::string file = access + "_" + S;
  const std::string dict = "SerializeDictionaryString<" + R + ">";

  CodeGenBase({"#pragma once", "#include <string>", "", std::string(CodeGenConstants::kIncludeSerialize)},
              true);
  std::string& b = Buffer();
  b += '\n';
  OpenNamespace(b);
  // Forward declarations are enough for the pointers in this header, so including it does not pull
  // in the table and row classes; the source includes them.
  b += Cat({k1, "class ", S, ";\n"});
  b += Cat({k1, "class ", R, ";\n\n"});
  b += Cat({k1, "namespace ", access, " {\n"});
  b += Cat({k2, S, "* Get", S, "();\n"});
  b += Cat({k2, "const ", dict, "* ", S, "Dictionary();\n"});
  b += Cat({k2, "const ", dict, "* Get", S, "Dictionary();\n"});
  b += Cat({k2, "const ", R, "* Get", R, "(const std::string& key);\n"});
  b += Cat({k1, "}  // namespace ", access, "\n"});
  CloseNamespace(b);
  if (!WriteFile(b, folder, HeaderName(file), true, report)) return false;

  CodeGenBase({Gen(HeaderName(file)), "", IncludeOf("", "TableAsset.h"), Gen(HeaderName(S))}, true);
  b += '\n';
  OpenNamespace(b);
  // The generated source keeps the table pointer in an unnamed namespace, private to that file,
  // and hands LoadTableCached both the pointer and the function that sets it back to null.
  b += k1 + "namespace {\n";
  b += Cat({k2, S, "* table", S, " = nullptr;\n"});
  b += Cat({k2, "void Reset", S, "() { table", S, " = nullptr; }\n"});
  b += k1 + "}  // namespace\n\n";
  b += Cat({k1, S, "* ", access, "::Get", S, "() {\n"});
  b +=
      Cat({k2, "return LoadTableCached<", S, ">(", CppStringLiteral(S), ", table", S, ", &Reset", S, ");\n"});
  b += k1 + "}\n\n";
  b += Cat({k1, "const ", dict, "* ", access, "::", S, "Dictionary() {\n"});
  b += Cat({k2, S, "* table = Get", S, "();\n"});
  // A table that could not be obtained gives a null dictionary, and the lookups generated below
  // pass that on as null, so their callers have to test the result.
  b += k2 + "return table ? &table->tableDatas() : nullptr;\n";
  b += k1 + "}\n\n";
  b += Cat({k1, "const ", dict, "* ", access, "::Get", S, "Dictionary() {\n"});
  b += Cat({k2, "return ", S, "Dictionary();\n"});
  b += k1 + "}\n\n";
  b += Cat({k1, "const ", R, "* ", access, "::Get", R, "(const std::string& key) {\n"});
  b += Cat({k2, "const auto* dictionary = ", S, "Dictionary();\n"});
  b += k2 + "if (dictionary == nullptr || key.empty()) return nullptr;\n";
  b += Cat({k2, "// Not Find ", R, " // KeyName : key\n"});
  b += k2 + "return dictionary->TryGet(key);\n";
  b += k1 + "}\n";
  CloseNamespace(b);
  return WriteFile(b, folder, SourceName(file), true, report);
}

// Creates the header for hand-written lookups, once: `force` is false, so existing work is never
// replaced. It includes the generated access header and reopens the same namespace, which makes
// the added functions look like part of it to callers.
bool CodeGen::CodeGenTableAccessExtensions(const fs::path& folder, std::string_view tableClassName,
                                           std::string_view rowClassName, std::string_view prefix,
                                           GenReport& report) {
  if (!CheckClassName("the table class", tableClassName, report) ||
      !CheckClassName("the row class", rowClassName, report) || !CheckPrefix(prefix, report))
    return false;
  const std::string access = std::string(prefix) + "TableAccess";
  const std::string block = access + "_" + std::string(tableClassName);
  CodeGenBase({"#pragma once", Gen(HeaderName(block))}, false);
  std::string& b = Buffer();
  b += Cat({"\nnamespace ", CodeGenConstants::kNamespace, " {\n"});
  b += Cat({"namespace ", access, " {\n\n"});
  b += Cat({"// Hand-written lookups of ", tableClassName, " go here.\n\n"});
  b += Cat({"}  // namespace ", access, "\n"});
  CloseNamespace(b);
  return WriteFile(b, folder, HeaderName(block + "_Extensions"), false, report);
}

// Gathers the first cell of each row in the sheets whose name contains "Define", in the order of
// sheets and rows. Keys are unique across all these sheets, not per sheet. A repeated key is only
// a warning because one constant serves both rows; a key that cannot be an identifier is an error.
std::vector<std::string> CodeGen::CollectDefineKeys(const std::vector<Table::SerializeTableSchema>& schemas,
                                                    GenReport& report) {
  std::vector<std::string> keys;
  std::set<std::string> seen;
  for (const auto& schema : schemas) {
    if (schema.sheetName.find("Define") == std::string::npos) continue;
    const SheetOrigin origin{schema.sheetName};
    for (const auto& row : schema.rows) {
      if (row.datas.empty()) continue;
      // A view into the row's own cell; trimming moves its ends and leaves the schema unchanged. A
      // cell of only blanks becomes empty and is skipped below.
      std::string_view key = row.datas[0];
      while (!key.empty() && std::isspace(static_cast<unsigned char>(key.front()))) key.remove_prefix(1);
      while (!key.empty() && std::isspace(static_cast<unsigned char>(key.back()))) key.remove_suffix(1);
      if (key.empty() || key == "DB_IGNORE" || key == "DB_FIELD_NAMES" || key == "DB_FIELD_TYPES") continue;
      const std::string at = Where(origin, row.sheetRow, 0);
      if (!IsCppIdentifier(key)) {
        report.errors.push_back(at + ": the key \"" + std::string(key) + "\" is not a C++ identifier");
        continue;
      }
      if (!seen.insert(std::string(key)).second) {
        report.warnings.push_back(at + ": the key \"" + std::string(key) +
                                  "\" repeats an earlier key; its constant is generated once");
        continue;
      }
      keys.emplace_back(key);
    }
  }
  return keys;
}

// Generates a class with one string constant per key, so code can name a key and a misspelling
// fails to compile.
bool CodeGen::CodeGenDBKeys(const fs::path& folder, std::string_view className,
                            const std::vector<Table::SerializeTableSchema>& schemas, GenReport& report) {
  if (!CheckClassName("the key class", className, report)) return false;
  GenReport checks;
  const std::vector<std::string> keys = CollectDefineKeys(schemas, checks);
  // Warnings are passed on before the error check, so they are reported whether or not the file
  // gets written.
  report.warnings.insert(report.warnings.end(), checks.warnings.begin(), checks.warnings.end());
  if (!checks.ok()) {
    report.errors.insert(report.errors.end(), checks.errors.begin(), checks.errors.end());
    return false;
  }
  CodeGenBase({"#pragma once"}, true);
  std::string& b = Buffer();
  b += '\n';
  OpenNamespace(b);
  b += Cat({k1, "class ", className, " {\n"});
  b += k1 + "public:\n";
  for (const std::string& key : keys) {
    // The name and the value are the same text: the key MAX_LV gives a constant MAX_LV with the
    // value "MAX_LV".
    b += Cat({k2, "static constexpr const char* ", key, " = ", CppStringLiteral(key), ";\n"});
  }
  b += k1 + "};\n";
  CloseNamespace(b);
  return WriteFile(b, folder, HeaderName(className), true, report);
}

// Generates TableAccess.h, which only includes the extension, table and access headers of each
// table. The file names are built without a prefix, so they match what CodeGenTableAccess and
// CodeGenTableAccessExtensions make when their prefix is empty.
bool CodeGen::CodeGenTableAccessIndex(const fs::path& folder, const std::vector<TableNames>& tables,
                                      GenReport& report) {
  std::vector<std::string> includes = {"#pragma once"};
  for (const TableNames& t : tables) {
    if (!CheckClassName("the table class", t.tableClass, report)) return false;
    includes.push_back(IncludeOf("", HeaderName("TableAccess_" + t.tableClass + "_Extensions")));
    includes.push_back(Gen(HeaderName(t.tableClass)));
    includes.push_back(Gen(HeaderName("TableAccess_" + t.tableClass)));
  }
  CodeGenBase(includes, true);
  return WriteFile(Buffer(), folder, "TableAccess.h", true, report);
}

// Generates the list that links each sheet name to its table class and a function that creates the
// table, so code can go through all tables without naming them. The entries keep the order of
// `tables`; nothing here sorts, so the caller must pass them by sheet name for the comment in the
// generated header to hold.
bool CodeGen::CodeGenTableRegistry(const fs::path& folder, const std::vector<TableNames>& tables,
                                   GenReport& report) {
  CodeGenBase({"#pragma once", "#include <memory>", "#include <span>", "#include <string_view>", "",
               IncludeOf("", "ITable.h")},
              true);
  std::string& b = Buffer();
  b += '\n';
  OpenNamespace(b);
  b += k1 +
       "// One generated table: the sheet it is imported from, its class (the asset's name) and a factory.\n";
  b += k1 + "struct TableRegistration {\n";
  b += k2 + "std::string_view sheetName;\n";
  b += k2 + "std::string_view className;\n";
  b += k2 + "std::unique_ptr<ITable> (*create)();\n";
  b += k1 + "};\n\n";
  b += k1 + "// Every generated table, in sheet-name order.\n";
  b += k1 + "std::span<const TableRegistration> TableRegistry();\n";
  CloseNamespace(b);
  if (!WriteFile(b, folder, "TableRegistry.h", true, report)) return false;

  std::vector<std::string> includes = {Gen("TableRegistry.h"), ""};
  for (const TableNames& t : tables) {
    if (!CheckClassName("the table class", t.tableClass, report)) return false;
    includes.push_back(Gen(HeaderName(t.tableClass)));
  }
  CodeGenBase(includes, true);
  b += '\n';
  OpenNamespace(b);
  b += k1 + "std::span<const TableRegistration> TableRegistry() {\n";
  // As in DeclaredFields, an empty list needs its own branch, since the array could not have
  // length zero.
  if (tables.empty()) {
    b += k2 + "return {};\n";
  } else {
    b += k2 + "static const TableRegistration kTables[] = {\n";
    for (const TableNames& t : tables) {
      // The generated lambda captures nothing, so it converts to the plain function pointer
      // `create`. Its return type is spelled out because make_unique gives a pointer to the
      // concrete table, and the function pointer type needs one to ITable.
      b += Cat({k3, "{", CppStringLiteral(t.sheetName), ", ", CppStringLiteral(t.tableClass),
                ", []() -> std::unique_ptr<ITable> { return std::make_unique<", t.tableClass, ">(); }},\n"});
    }
    b += k2 + "};\n";
    b += k2 + "return kTables;\n";
  }
  b += k1 + "}\n";
  CloseNamespace(b);
  return WriteFile(b, folder, "TableRegistry.cpp", true, report);
}

}  // namespace Tamborel::Tools
