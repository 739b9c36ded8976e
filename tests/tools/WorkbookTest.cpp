/*
 * Builds small xlsx packages in memory, zips them into the test's temporary folder and checks what
 * DBExcelDataHelper reads back. Cell rows pass through Worksheet, then Workbook, then WriteZip, so
 * a test states little more than its rows, sheet names and shared strings. Expected grids come
 * from CSV text or are written out, and one test reads a CSV file directly through the same class.
 * The refusal tests expect WorkbookError for broken limits, for a file that is no zip and for text
 * that is not UTF-8. The last test needs no workbook and covers asset paths and string helpers.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>
#include <sstream>

#include "tests/support/EngineTest.h"
#include "tests/tools/SampleSheet.h"
#include "tools/DBExcelDataHelper.h"
#include "tools/Reference.h"

namespace fs = std::filesystem;
using namespace Tamborel::Tools;

namespace {

using Parts = std::vector<std::pair<std::string, std::string>>;

// Writes a zip of the given parts (name, bytes) with libzip.
void WriteZip(const fs::path& file, const Parts& parts) {
  int error = 0;
  // ZIP_TRUNCATE drops whatever an earlier archive of that name held, so a test may write the same
  // file again in a loop, as the UTF-8 test does with Bytes.xlsx.
  zip_t* z = zip_open(file.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  // The ASSERT macros leave just this function, which must return void for them. The test is
  // marked as failed, but the caller still runs on.
  ASSERT_NE(z, nullptr);
  for (const auto& [name, bytes] : parts) {
    // libzip keeps a pointer to the bytes and reads them no earlier than zip_close; the final 0
    // tells it not to free them. The parts therefore have to outlive the close, and the loop must
    // bind by reference, since a copy would be gone by then.
    zip_source_t* src = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
    ASSERT_NE(src, nullptr);
    const zip_int64_t index = zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE);
    ASSERT_GE(index, 0);
    // The strongest deflate level shrinks long runs of one character to a few kilobytes. The file
    // size checks in the limits test depend on that.
    zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
  }
  // Compression and writing happen here, so an error in them shows up as a nonzero result of the
  // close.
  ASSERT_EQ(zip_close(z), 0);
}

constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Serves twice: as the namespace of the r:id attributes and as the prefix of the relationship
// types.
constexpr const char* kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The rows are pasted in without escaping, which lets a test place plain blanks or invalid bytes
// straight into the sheet.
std::string Worksheet(const std::string& rows) {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"") + kMain +
         "\"><sheetData>" + rows + "</sheetData></worksheet>";
}

// A workbook of named sheets (name, worksheet XML) sharing one shared-strings part.
Parts Workbook(const std::vector<std::pair<std::string, std::string>>& sheets,
               const std::string& sharedStrings) {
  std::string list, rels;
  Parts parts;
  for (size_t i = 0; i < sheets.size(); ++i) {
    // One number ties the three places together: i = 0 gives sheetId 1, the relationship rId1 and
    // the part xl/worksheets/sheet1.xml. If they drift apart, the sheet's name no longer leads to
    // its XML.
    const std::string n = std::to_string(i + 1);
    list += "<sheet name=\"" + sheets[i].first + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
    rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + kRel + "/worksheet\" Target=\"worksheets/sheet" +
            n + ".xml\"/>";
    parts.emplace_back("xl/worksheets/sheet" + n + ".xml", sheets[i].second);
  }
  // This target starts with a slash and counts from the package root, while the sheet targets are
  // relative to xl/. Reading the workbook thus needs both ways of resolving a path.
  rels += std::string("<Relationship Id=\"rIdS\" Type=\"") + kRel +
          "/sharedStrings\" Target=\"/xl/sharedStrings.xml\"/>";
  parts.emplace_back("[Content_Types].xml",
                     "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>");
  parts.emplace_back("_rels/.rels",
                     std::string("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                                 "relationships\"><Relationship Id=\"r1\" Type=\"") +
                         kRel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
  parts.emplace_back("xl/workbook.xml", std::string("<workbook xmlns=\"") + kMain + "\" xmlns:r=\"" + kRel +
                                            "\"><sheets>" + list + "</sheets></workbook>");
  parts.emplace_back(
      "xl/_rels/workbook.xml.rels",
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + rels +
          "</Relationships>");
  parts.emplace_back("xl/sharedStrings.xml",
                     std::string("<sst xmlns=\"") + kMain + "\">" + sharedStrings + "</sst>");
  return parts;
}

// The Define sheet written the ways a spreadsheet program writes cells: shared strings (one of them
// rich text with a phonetic run that is not shown), inline strings, numbers, a formula's text result,
// a missing cell and a styled empty cell.
const std::string kShared =
    "<si><t>DB_FIELD_NAMES</t></si><si><t>strVal</t></si><si><t>memo</t></si><si><t>DB_FIELD_TYPES</t></si>"
    "<si><t>list_float</t></si><si><t>ENERGY_DATA</t></si><si><t>30,60,1,300,5</t></si>"
    "<si><r><t xml:space=\"preserve\">start, "
    "</t></r><r><rPr><b/></rPr><t>cap</t></r><rPh><t>x</t></rPh></si>";
// A cell with t="s" holds an index into kShared counted from 0: A1 has 0 and reads DB_FIELD_NAMES,
// D3 has 7 and reads the rich text "start, cap". Row 5 and the cell C3 are left out on purpose of
// the comparison with the CSV below.
const std::string kDefineXml = Worksheet(
    "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"inlineStr\"><is><t>val</t></is></c>"
    "<c r=\"C1\" t=\"s\"><v>1</v></c><c r=\"D1\" t=\"s\"><v>2</v></c></row>"
    "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>3</v></c><c r=\"B2\" t=\"s\"><v>4</v></c>"
    "<c r=\"C2\" t=\"inlineStr\"><is><t>list_string</t></is></c><c r=\"D2\" s=\"1\"/></row>"
    "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>5</v></c><c r=\"B3\" t=\"s\"><v>6</v></c><c r=\"D3\" "
    "t=\"s\"><v>7</v></c></row>"
    "<row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><t>SELL_RATE</t></is></c><c r=\"B4\"><v>0.5</v></c></row>"
    "<row r=\"6\"><c r=\"A6\" t=\"str\"><f>\"COUNT\"</f><v>COUNT</v></c><c "
    "r=\"B6\"><v>3.0000000000000004</v></c>"
    "<c r=\"C6\" t=\"b\"><v>1</v></c><c r=\"D6\"><v>1E+20</v></c></row>");
// The same grid as text. The absent row 5 becomes a line of empty fields and the absent C3 an
// empty field, the boolean 1 reads TRUE, and 3.0000000000000004 reads 3. Texts with commas are
// quoted so that they stay one field.
const std::string kDefineCsv =
    "DB_FIELD_NAMES,val,strVal,memo\r\n"
    "DB_FIELD_TYPES,list_float,list_string,\r\n"
    "ENERGY_DATA,\"30,60,1,300,5\",,\"start, cap\"\r\n"
    "SELL_RATE,0.5,,\r\n"
    ",,,\r\n"
    "COUNT,3,TRUE,1E+20\r\n";
// Prefixed element names and cells without references, placed one after the other.
const std::string kUnitXml =
    std::string("<x:worksheet xmlns:x=\"") + kMain +
    "\"><x:sheetData><x:row><x:c t=\"inlineStr\"><x:is><x:t>DB_FIELD_NAMES</x:t></x:is></x:c>"
    "<x:c t=\"inlineStr\"><x:is><x:t>hp</x:t></x:is></x:c></x:row>"
    "<x:row><x:c t=\"inlineStr\"><x:is><x:t>DB_FIELD_TYPES</x:t></x:is></x:c>"
    "<x:c t=\"inlineStr\"><x:is><x:t>int</x:t></x:is></x:c></x:row>"
    "<x:row><x:c t=\"inlineStr\"><x:is><x:t>Unit0001</x:t></x:is></x:c><x:c><x:v>120</x:v></x:c>"
    "</x:row></x:sheetData></x:worksheet>";
// Lines end in a bare LF here and in CRLF in the Define text, so both comparisons hold only if the
// two line ends parse alike.
const std::string kUnitCsv = "DB_FIELD_NAMES,hp\nDB_FIELD_TYPES,int\nUnit0001,120\n";

class WorkbookTest : public wvtest::EngineTest {};

}  // namespace

TEST_F(WorkbookTest, WorkbookGivesTheSameGridsAsItsCsvTwins) {
  const fs::path book = tempDir() / "Tables.xlsx";
  WriteZip(
      book,
      Workbook(
          {{"Define", kDefineXml}, {"Unit&Old", kUnitXml}, {"IGNORE_Test", kUnitXml}, {"Unit", kUnitXml}},
          kShared));
  const DBExcelDataHelper workbook(book);
  // Four sheets were written and two are listed, in workbook order: the name with an ampersand and
  // the one starting with IGNORE_ are left out.
  EXPECT_EQ(workbook.GetSheetNames(), (std::vector<std::string>{"Define", "Unit"}));
  // Stops the test before the next lines dereference the pointer, which is null for a sheet that
  // is not there.
  ASSERT_NE(workbook.GetSheetData("Define"), nullptr);
  EXPECT_EQ(DBExcelDataHelper::GetFields("Define", *workbook.GetSheetData("Define")),
            DBExcelGridOf(kDefineCsv));
  EXPECT_EQ(DBExcelDataHelper::GetFields("Unit", *workbook.GetSheetData("Unit")), DBExcelGridOf(kUnitCsv));
  // An ignored sheet is not listed but can still be read by name; an unknown one cannot.
  EXPECT_NE(workbook.GetSheetData("Unit&Old"), nullptr);
  EXPECT_EQ(workbook.GetSheetData("Nope"), nullptr);
  // Rows in a CellAddress count from 1 and columns from 0, so {2, 0} is the cell A2.
  EXPECT_EQ(workbook.GetFieldTypeRowForSheet("Define"), (CellAddress{2, 0}));
  EXPECT_EQ(workbook.GetRowForSheet("Nope", "DB_FIELD_NAMES"), std::nullopt);
}

TEST_F(WorkbookTest, UsedBlockStartsAtA1AndPadsEmptyCells) {
  const fs::path book = tempDir() / "Block.xlsx";
  WriteZip(
      book,
      Workbook({{"Block", Worksheet("<row r=\"1\"><c r=\"D1\"><v>4</v></c></row>"
                                    "<row r=\"3\"><c r=\"B3\" t=\"inlineStr\"><is><t>b</t></is></c></row>")}},
               ""));
  const DBExcelDataHelper workbook(book);
  const auto grid = DBExcelDataHelper::GetFields("Block", *workbook.GetSheetData("Block"));
  // The block reaches from A1 to the furthest column and row in use: D1 gives four columns and B3
  // gives three rows. The absent second row is filled with empty texts, and the row keys count
  // from 0, unlike the rows of a CellAddress.
  const DBExcelDataHelper::Grid expected = {
      {0, {"", "", "", "4"}}, {1, {"", "", "", ""}}, {2, {"", "b", "", ""}}};
  EXPECT_EQ(grid, expected);
}

TEST_F(WorkbookTest, RowSearchIsTrimmedAndIgnoresCase) {
  const fs::path csv = tempDir() / "Unit.csv";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // helper opens it. The third line holds nothing but empty cells, which gives the search for an
  // empty text below something to pass over.
  std::ofstream(csv) << "x,1\n  db_field_names  ,hp\n,\nDB_FIELD_TYPES,int\n";
  const DBExcelDataHelper sheet(csv);
  // A CSV file acts as a workbook with one sheet named after the file without its extension.
  EXPECT_EQ(sheet.GetSheetNames(), (std::vector<std::string>{"Unit"}));
  EXPECT_EQ(sheet.GetFieldNameRowForSheet("Unit"), (CellAddress{2, 0}));
  EXPECT_EQ(sheet.GetFieldNameRowForSheet("Unit")->ToString(), "A2");
  // A known sheet that lacks the text throws, whereas asking for an unknown sheet returns nullopt.
  EXPECT_THROW(sheet.GetRowForSheet("Unit", "DB_IGNORE"), WorkbookError);
  EXPECT_THROW(sheet.GetRowForSheet("Unit", ""), WorkbookError);  // empty cells never match
}

// The first cases lower one limit at a time and leave the rest at their defaults. The same file
// loads with all defaults, so each refusal must come from the lowered limit.
TEST_F(WorkbookTest, LimitsStopOversizedWorkbooks) {
  const fs::path bomb = tempDir() / "Bomb.xlsx";
  // Two megabytes of blanks inside a worksheet deflate to a few kilobytes.
  WriteZip(bomb, Workbook({{"Big", Worksheet(std::string(2 << 20, ' '))}}, ""));
  ASSERT_LT(fs::file_size(bomb), 64u * 1024u);
  WorkbookLimits small;
  // The worksheet unpacks to more than 2,097,152 bytes against 1,048,576 allowed here, though the
  // zip itself is under 64 KiB. The unpacked size is what has to be limited.
  small.maxPartBytes = 1 << 20;
  EXPECT_THROW(DBExcelDataHelper(bomb, false, small), WorkbookError);
  EXPECT_NO_THROW(DBExcelDataHelper(bomb, false, WorkbookLimits{}));

  WorkbookLimits fewEntries;
  // A workbook with one sheet has six parts: the worksheet, the content types, two relationship
  // parts, the workbook and the shared strings.
  fewEntries.maxEntries = 3;
  EXPECT_THROW(DBExcelDataHelper(bomb, false, fewEntries), WorkbookError);
  WorkbookLimits tinyFile;
  // Six entries take at least 30 + 46 bytes of zip headers each, 456 in all, so the file is surely
  // larger than 100 bytes.
  tinyFile.maxFileBytes = 100;
  EXPECT_THROW(DBExcelDataHelper(bomb, false, tinyFile), WorkbookError);

  // A cell far away would make the grid huge.
  const fs::path far = tempDir() / "Far.xlsx";
  // XFD is column 16384. As the block starts at A1, this single cell would stretch it to 16384 x
  // 1000000, about 16.4 billion cells.
  WriteZip(far,
           Workbook({{"Far", Worksheet("<row r=\"1000000\"><c r=\"XFD1000000\"><v>1</v></c></row>")}}, ""));
  EXPECT_THROW(DBExcelDataHelper(far, false), WorkbookError);

  // One large shared string named by many cells: each cell is a copy, counted against the budget.
  const fs::path copies = tempDir() / "Copies.xlsx";
  std::string manyCells = "<row r=\"1\">";
  // Fills A1 to OJ1, and each cell points to shared string 0.
  for (int c = 0; c < 400; ++c)
    manyCells += "<c r=\"" + CellAddress{1, c}.ToString() + "\" t=\"s\"><v>0</v></c>";
  WriteZip(copies, Workbook({{"Copies", Worksheet(manyCells + "</row>")}},
                            "<si><t>" + std::string(1 << 20, 'x') + "</t></si>"));
  ASSERT_LT(fs::file_size(copies), 64u * 1024u);
  WorkbookLimits budget;
  budget.maxTotalBytes = 16 << 20;  // the shared string fits, 400 copies of it do not
  // The other limits throw the same type, so the message is checked as well, to prove that the
  // budget for cell texts was the one that stopped the load.
  try {
    DBExcelDataHelper{copies, false, budget};
    ADD_FAILURE() << "400 copies of 1 MiB passed a 16 MiB budget";
  } catch (const WorkbookError& e) {
    EXPECT_NE(std::string(e.what()).find("cell texts come to more than"), std::string::npos) << e.what();
  }

  const fs::path junk = tempDir() / "Junk.xlsx";
  std::ofstream(junk) << "not a zip";
  EXPECT_THROW(DBExcelDataHelper(junk, false), WorkbookError);
}

// Cells and sheet names whose bytes are not UTF-8 are refused with the place, never carried on to the
// import (where they would abort the writing of the asset).
TEST_F(WorkbookTest, TextThatIsNotUtf8IsRefusedWithItsPlace) {
  // The bytes break UTF-8 in different ways: \xff and \xfe occur in no valid text, \xc3 needs a
  // continuation byte but is followed by a bracket, and \xed\xa0\x80 encodes a surrogate. For a
  // shared string the message must name the cell that uses it, here B1.
  const struct {
    const char* name;
    std::string sheetName;
    std::string rows;
    std::string shared;
    const char* fragment;
  } cases[] = {
      {"inline", "S", "<row r=\"2\"><c r=\"C2\" t=\"inlineStr\"><is><t>a\xff</t></is></c></row>", "",
       "the cell C2 is not UTF-8"},
      {"shared", "S", "<row r=\"1\"><c r=\"B1\" t=\"s\"><v>0</v></c></row>", "<si><t>\xc3(</t></si>",
       "the cell B1 is not UTF-8"},
      {"formula text", "S", "<row r=\"1\"><c r=\"A1\" t=\"str\"><v>\xed\xa0\x80</v></c></row>", "",
       "the cell A1 is not UTF-8"},
      {"sheet name", "Bad\xfe", "", "", "a sheet name is not UTF-8"},
  };
  for (const auto& c : cases) {
    const fs::path book = tempDir() / "Bytes.xlsx";
    WriteZip(book, Workbook({{c.sheetName, Worksheet(c.rows)}}, c.shared));
    try {
      DBExcelDataHelper{book, false};
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const WorkbookError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

// With the flag set and the file present, the helper has to move to a free name beside it. Size
// and sheet list of the old file are checked afterwards to show it was left alone.
TEST_F(WorkbookTest, NewWorkbookFlagNeverDeletesTheExistingFile) {
  const fs::path book = tempDir() / "Tables.xlsx";
  WriteZip(book, Workbook({{"Unit", kUnitXml}}, ""));
  const auto before = fs::file_size(book);
  const DBExcelDataHelper fresh(book, true);
  EXPECT_TRUE(fresh.GetSheetNames().empty());
  EXPECT_EQ(fresh.Path(), tempDir() / "Tables (new).xlsx");
  EXPECT_EQ(fs::file_size(book), before);
  EXPECT_EQ(DBExcelDataHelper(book).GetSheetNames(), (std::vector<std::string>{"Unit"}));
  // Nothing there: a new, empty workbook at that very path.
  const DBExcelDataHelper missing(tempDir() / "None.xlsx", true);
  EXPECT_EQ(missing.Path(), tempDir() / "None.xlsx");
  // Opening that path again without the flag must give an empty list and no error.
  EXPECT_TRUE(DBExcelDataHelper(tempDir() / "None.xlsx").GetSheetNames().empty());
}

TEST(ReferenceAndStrings, PathsAndNames) {
  EXPECT_EQ(Reference::GetPath(eRootType::AssetTamborel, eLibraryType::DB, "TableUnit.asset"),
            "Assets/Tamborel/DB/TableUnit.asset");
  // A root value made by a cast adds nothing to the path, so the library folder stands alone; the
  // same holds for the library value -1 below.
  EXPECT_EQ(Reference::GetPath(static_cast<eRootType>(5), eLibraryType::Art), "Art/");
  EXPECT_EQ(Reference::GetPath(eRootType::Tamborel), "Tamborel/");
  EXPECT_EQ(Reference::GetPath(static_cast<eLibraryType>(-1)), "");

  // What follows the Resources folder is kept, without the extension. Without such a folder just
  // the file name remains, and a path that ends at the folder gives an empty text.
  EXPECT_EQ(StringExtensions::StripAssetPath("Assets/Tamborel/Resources/Data/TableUnit.asset"),
            "Data/TableUnit");
  EXPECT_EQ(StringExtensions::StripAssetPath("Assets/Resources/TableUnit.asset"), "TableUnit");
  EXPECT_EQ(StringExtensions::StripAssetPath("Assets/DB/TableUnit.asset"), "TableUnit");
  EXPECT_EQ(StringExtensions::StripAssetPath("Assets/Resources"), "");
  EXPECT_EQ(StringExtensions::UppercaseFirst("tableUnit"), "TableUnit");
  EXPECT_EQ(StringExtensions::UppercaseFirst(""), "");
}
