/*
 * Runs the table code generator on small CSV sheets and checks the files, errors and warnings that
 * come out. The fixture tests write sheets under sheets(), generate into out() and read the
 * results back as bytes, while some skip the sheet files and call BuildSchema or a single
 * generator function directly. The plain TEST cases cover the text helpers without the fixture and
 * remove their own folders below the system temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tables/generated/TableSample.h"
#include "tests/support/EngineTest.h"
#include "tests/tools/SampleSheet.h"
#include "tools/CodeGen.h"
#include "tools/TablePipeline.h"

namespace fs = std::filesystem;
using namespace Tamborel;
using namespace Tamborel::Tools;

namespace {

// Binary mode keeps line endings as they are, so comparisons are byte for byte. A file that cannot
// be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Creates the parent folders first because ofstream does not. The stream is a temporary, so it is
// flushed and closed before the function returns.
void WriteText(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

fs::path GoldenDir() {
  return fs::path(WV_SOURCE_DIR_FOR_TESTS) / "tests/tools/golden/tables";
}

class CodeGenTest : public wvtest::EngineTest {
 protected:
  fs::path sheets() const { return tempDir() / "sheets"; }
  fs::path out() const { return tempDir() / "tables"; }
  // The file stem is the sheet name that messages and class names use: Sheet("Sample", ...) leads
  // to TableSampleData.h.
  void Sheet(const std::string& name, const std::string& csv) { WriteText(sheets() / (name + ".csv"), csv); }
};

}  // namespace

TEST_F(CodeGenTest, SampleSheetGeneratesTheGoldenFiles) {
  Sheet("Sample", kSampleCsv);
  const GenReport report = Generate(sheets(), out(), true);
  // front() is evaluated only when the assertion fails, so a report that is not ok() must hold at
  // least one error.
  ASSERT_TRUE(report.ok()) << report.errors.front();
  for (const char* file : {"generated/BaseTableSampleData.h", "generated/BaseTableSampleData.cpp",
                           "generated/TableSample.h", "TableSampleData.h"}) {
    EXPECT_EQ(ReadFile(out() / file), ReadFile(GoldenDir() / file)) << file;
  }
  // Generating again writes nothing: the files are already what the sheets say.
  EXPECT_TRUE(Generate(sheets(), out(), true).written.empty());
}

// Loads the sample row into the compiled TableSample, so that class and kSampleCsv have to change
// together.
TEST_F(CodeGenTest, GeneratedRowBaseReadsEachColumnThroughItsGetter) {
  std::vector<std::string> errors;
  const auto built = BuildSchema("Sample", DBExcelGridOf(kSampleCsv), errors);
  ASSERT_TRUE(built) << errors.front();
  Table::TableSample table;
  const Table::ImportReport report = table.ImportWithReport(built->schema);
  const Table::TableSampleData* row = table.GetData("Row1");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->grade(), GradeType::Rare);
  // The cell is "1,2,x,3": the unreadable entry is dropped and the numbers after it are still
  // taken.
  EXPECT_EQ(row->weights(), (std::vector<int32_t>{1, 2, 3}));
  ASSERT_EQ(row->kinds().size(), 2u);
  EXPECT_EQ(row->kinds()[0], UnitType::Shooter);
  // The cell is "Shooter,Nope": an unknown enumeration name keeps its place in the list as value
  // 0, unlike the dropped number above.
  EXPECT_EQ(static_cast<int>(row->kinds()[1]), 0);
  EXPECT_TRUE(row->grid().empty());
  // The largest unsigned 64-bit value, which a detour through a signed integer or a double would
  // not preserve.
  EXPECT_EQ(row->big(), 18446744073709551615ull);
  EXPECT_FLOAT_EQ(row->tint().r, 1.0f);
  EXPECT_FLOAT_EQ(row->tint().g, 0.0f);
  // Eight columns follow the key; memo has no type and hidden is marked DB_IGNORE above its name,
  // which leaves six.
  EXPECT_EQ(row->DeclaredFields().size(), 6u);
  // The unreadable list entry is reported with its sheet, row and column.
  ASSERT_FALSE(report.problems.empty());
  // Rows count from one in the sheet itself, headers included: two rows above the names, the
  // names, the types, then Row1 as row 5.
  EXPECT_NE(report.problems.front().find("sheet \"Sample\", row 5, column \"weights\""), std::string::npos)
      << report.problems.front();
}

TEST_F(CodeGenTest, DefineKeysAreTrimmedTakenOnceAndOnlyFromDefineSheets) {
  // Row 4 has spaces around its key, row 5 is a marker, row 6 repeats the key of row 3 and row 7
  // has no key. Only the repeat earns a warning.
  Sheet("Define",
        "DB_FIELD_NAMES,val\nDB_FIELD_TYPES,list_float\nENERGY_DATA,1\n  SELL_RATE  ,2\nDB_IGNORE,3\n"
        "ENERGY_DATA,4\n,5\n");
  Sheet("Unit", "DB_FIELD_NAMES,hp\nDB_FIELD_TYPES,int\nUnit0001,3\n");
  const GenReport report = Generate(sheets(), out(), true);
  ASSERT_TRUE(report.ok()) << report.errors.front();
  const std::string keys = ReadFile(out() / "generated/TableItemKeys.h");
  // The closing brace is part of the searched text, so a third key after SELL_RATE would make the
  // search fail.
  EXPECT_NE(keys.find("        static constexpr const char* ENERGY_DATA = \"ENERGY_DATA\";\n"
                      "        static constexpr const char* SELL_RATE = \"SELL_RATE\";\n    };"),
            std::string::npos)
      << keys;
  EXPECT_EQ(keys.find("Unit0001"), std::string::npos);
  ASSERT_EQ(report.warnings.size(), 1u);
  EXPECT_NE(report.warnings[0].find("sheet \"Define\", row 6, column A"), std::string::npos)
      << report.warnings[0];
}

// The fourth argument is a prefix for both the file name and the namespace: "" gives TableAccess
// and "Core" gives CoreTableAccess, so both sets fit in one folder.
TEST_F(CodeGenTest, LookupBlockOfTableUnitLivesInTableAccess) {
  GenReport report;
  ASSERT_TRUE(CodeGen::CodeGenTableAccess(out(), "TableUnit", "TableUnitData", "", report));
  const std::string header = ReadFile(out() / "TableAccess_TableUnit.h");
  EXPECT_NE(header.find("namespace TableAccess {"), std::string::npos);
  for (const char* decl : {"TableUnit* GetTableUnit();", "GetTableUnitDictionary();",
                           "const TableUnitData* GetTableUnitData(const std::string& key);"}) {
    EXPECT_NE(header.find(decl), std::string::npos) << decl;
  }
  EXPECT_NE(ReadFile(out() / "TableAccess_TableUnit.cpp").find("// Not Find TableUnitData // KeyName : key"),
            std::string::npos);
  EXPECT_TRUE(CodeGen::CodeGenTableAccess(out(), "TableUnit", "TableUnitData", "Core", report));
  EXPECT_NE(ReadFile(out() / "CoreTableAccess_TableUnit.h").find("namespace CoreTableAccess {"),
            std::string::npos);
}

// Each case puts a valid sheet beside a faulty one. One fault has to stop the whole run, so not
// even the files for Good may appear.
TEST_F(CodeGenTest, UnsafeSheetTextIsRefusedAndNothingIsWritten) {
  struct Case {
    std::string sheet, csv, message;
  };
  // Messages count the key column as A, so the second "a" in a,b,a is in column D. Type names are
  // case-sensitive, which is why List_int is unknown. The unclosed quote fails while the CSV is
  // being read, so it is reported by text line instead of row and column.
  const std::vector<Case> cases = {
      {"Bad", "DB_FIELD_NAMES,my col\nDB_FIELD_TYPES,int\n",
       "sheet \"Bad\", row 1, column B: the column name \"my col\" is not a C++ identifier"},
      {"Bad", "DB_FIELD_TYPES,int\nDB_FIELD_NAMES,class\n",
       "sheet \"Bad\", row 2, column B: the column name \"class\""},
      {"Bad", "DB_FIELD_NAMES,ok,Key\nDB_FIELD_TYPES,int,int\n",
       "column C: the column name \"Key\" is already a member"},
      {"Bad", "DB_FIELD_NAMES,key\nDB_FIELD_TYPES,int\n",
       "column B: the column name \"key\" is already a member"},
      {"Bad", "DB_FIELD_NAMES,a,b,a\nDB_FIELD_TYPES,int,int,int\n",
       "column D: the column name \"a\" is used by an earlier"},
      {"Bad", "DB_FIELD_NAMES,a\nDB_FIELD_TYPES,enum_Grade-Type\n",
       "sheet \"Bad\", row 2, column B: the enumeration name \"Grade-Type\""},
      {"Bad", "DB_FIELD_NAMES,a\nDB_FIELD_TYPES,vector9\n",
       "row 2, column B: the column \"a\" has no known type"},
      {"Bad", "DB_FIELD_NAMES,a\nDB_FIELD_TYPES,List_int\n", "the column \"a\" has no known type"},
      {"Bad", "DB_FIELD_NAMES,a\n", "sheet \"Bad\": no DB_FIELD_TYPES row"},
      {"BadDefine", "DB_FIELD_NAMES,val\nDB_FIELD_TYPES,float\nOK_KEY,1\n\"NOT\"\"OK\",2\n",
       "sheet \"BadDefine\", row 4, column A: the key \"NOT\"OK\" is not a C++ identifier"},
      {"BadDefine", "DB_FIELD_NAMES,val\nDB_FIELD_TYPES,float\nNULL,1\n",
       "the key \"NULL\" is not a C++ identifier"},
      {"My Sheet", "DB_FIELD_NAMES,a\nDB_FIELD_TYPES,int\n",
       "the sheet name \"My Sheet\" cannot name a class"},
      {"Bad", "DB_FIELD_NAMES,a\nDB_FIELD_TYPES,int\nx,\"open\n", "line 3: a quoted field is not closed"},
  };
  for (const Case& c : cases) {
    // Without this a faulty sheet from the previous case, such as Bad before BadDefine, would
    // still be read, and an old output folder would spoil the exists() check below.
    fs::remove_all(sheets());
    fs::remove_all(out());
    Sheet("Good", "DB_FIELD_NAMES,a\nDB_FIELD_TYPES,int\n");
    Sheet(c.sheet, c.csv);
    const GenReport report = Generate(sheets(), out(), true);
    ASSERT_FALSE(report.ok()) << c.csv;
    bool found = false;
    // The expected text may be in any of the errors, since a sheet can cause more than one.
    for (const auto& e : report.errors) found = found || e.find(c.message) != std::string::npos;
    EXPECT_TRUE(found) << c.csv << "\nfirst error: " << report.errors.front();
    EXPECT_FALSE(fs::exists(out())) << "files were written for " << c.csv;
  }
}

TEST_F(CodeGenTest, HandEditableFilesAreKeptAndStaleGeneratedFilesGo) {
  Sheet("Sample", kSampleCsv);
  // Three files that exist beforehand meet different ends: the row class outside generated/ keeps
  // its text, a header in generated/ that no sheet accounts for is deleted, and a .txt file there
  // is left alone.
  WriteText(out() / "TableSampleData.h", "// mine\n");
  WriteText(out() / "generated/TableGone.h", "// from a sheet that was removed\n");
  WriteText(out() / "generated/notes.txt", "kept: not a generated kind of file\n");
  ASSERT_TRUE(Generate(sheets(), out(), true).ok());
  EXPECT_EQ(ReadFile(out() / "TableSampleData.h"), "// mine\n");
  EXPECT_TRUE(fs::exists(out() / "TableAccess_TableSample_Extensions.h"));
  EXPECT_FALSE(fs::exists(out() / "generated/TableGone.h"));
  EXPECT_TRUE(fs::exists(out() / "generated/notes.txt"));

  // check-gen sees an edited, a missing and an extra generated file.
  EXPECT_TRUE(CheckGenerated(sheets(), out()).empty());
  // From a state with no differences, makes one change of each kind.
  WriteText(out() / "generated/TableSample.h", "// edited\n");
  fs::remove(out() / "generated/TableItemKeys.h");
  WriteText(out() / "generated/TableExtra.cpp", "\n");
  const auto differences = CheckGenerated(sheets(), out());
  // Exactly three, so neither the hand-edited TableSampleData.h nor notes.txt counts as a
  // difference.
  ASSERT_EQ(differences.size(), 3u);
  std::string all;
  for (const auto& d : differences) all += d + "\n";
  EXPECT_NE(all.find("TableSample.h differs"), std::string::npos) << all;
  EXPECT_NE(all.find("TableItemKeys.h is missing"), std::string::npos) << all;
  EXPECT_NE(all.find("TableExtra.cpp is not generated"), std::string::npos) << all;
}

TEST(CodeGenText, LiteralsNamesAndFileNames) {
  EXPECT_EQ(CppStringLiteral("ENERGY_DATA"), "\"ENERGY_DATA\"");
  // The input is split between the question marks so that this source holds no trigraph; the
  // expected text escapes each one for the same reason.
  EXPECT_EQ(CppStringLiteral("a\"b\\c\n?"
                             "?="),
            "\"a\\\"b\\\\c\\n\\?\\?=\"");
  // A hex escape has no length limit and would swallow the 7. An octal escape ends after three
  // digits, so \001 followed by 7 stays two characters.
  EXPECT_EQ(CppStringLiteral("\x01"
                             "7"),
            "\"\\0017\"");
  // "final" passes because it is special only in certain contexts and is otherwise an ordinary
  // identifier.
  for (const char* ok : {"val", "_x", "ENERGY_DATA", "a1", "final"}) EXPECT_TRUE(IsCppIdentifier(ok)) << ok;
  // Besides keywords this covers names reserved in C++: a double underscore anywhere, or a leading
  // underscore before a capital. "_x" above is allowed.
  for (const char* bad : {"", "1a", "a b", "a-b", "int", "co_await", "__x", "_X", "a__b", "NULL", "é"})
    EXPECT_FALSE(IsCppIdentifier(bad)) << bad;
  // Two dots in a row are refused even inside a name, as in "x..h", along with both slashes and
  // the colon.
  for (const char* bad : {"", "..", "a/b.h", "a\\b.h", "x..h", "C:x.h"})
    EXPECT_FALSE(IsSafeFileName(bad)) << bad;
  EXPECT_TRUE(IsSafeFileName("TableUnit.h"));

  GenReport report;
  const fs::path folder = fs::temp_directory_path() / "wv-codegen-text";
  // If it were followed, this name would land beside the folder, which is where the next check
  // looks.
  EXPECT_FALSE(CodeGen::WriteFile("x", folder, "../escape.h", true, report));
  EXPECT_FALSE(fs::exists(folder.parent_path() / "escape.h"));
  EXPECT_FALSE(report.ok());
  fs::remove_all(folder);
}

TEST(CodeGenText, HeaderMarkAndRowBaseWithoutColumns) {
  // The text is left in CodeGen::Buffer() instead of being returned. The comparison is exact, so
  // leftovers from an earlier call would fail it.
  CodeGen::CodeGenBase({"#pragma once"}, false);
  EXPECT_EQ(CodeGen::Buffer(),
            "// ===================================\n// Tamborel Code Gen\n// OverWrite : False\n"
            "// ===================================\n#pragma once\n");
  GenReport report;
  const fs::path folder = fs::temp_directory_path() / "wv-codegen-sample";
  // Without columns the SetData override is still written, with an empty body.
  ASSERT_TRUE(CodeGen::CodeGenSampleBaseDBData(folder, "BaseTableEmptyData", report));
  const std::string text = ReadFile(folder / "BaseTableEmptyData.h");
  EXPECT_NE(text.find("void SetData(const TableRowCells& list) override {}"), std::string::npos) << text;
  EXPECT_NE(text.find("class BaseTableEmptyData : public ITableData {"), std::string::npos);
  fs::remove_all(folder);
}
