/*
 * Packs, unpacks, saves and loads real files in the test's temp folder and compares the bytes on
 * disk. The zip tests build some archives directly with libzip, to get entry names and clashes
 * that packing a folder would not produce. The save tests write through IOHelper, then plant
 * altered bytes in the same file to see what loading refuses. A load that throws must leave the
 * caller's variable as it was, and an unpacking that fails must surface as ZipError.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/IOHelper.h"
#include "framework/ZipHelper.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using Tamborel::IOHelper;
using Tamborel::ZipHelper;

// Binary mode keeps line ends as given. The stream closes on return, so the file can be read right
// after the call.
void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// A missing file gives an empty text, just like an empty one, so tests that care about the
// difference check that the file exists.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class FileHelpersTest : public wvtest::EngineTest {};

TEST_F(FileHelpersTest, ZipPacksTheFolderOwnFilesAndUnzipRestoresThem) {
  const fs::path source = tempDir() / "source";
  fs::create_directories(source / "nested");
  WriteText(source / "a.txt", "alpha");
  // 100000 equal bytes deflate to very little; the size check at the end would fail if they were
  // merely stored.
  WriteText(source / "b.bin", std::string(100000, 'x'));
  WriteText(source / "nested" / "skip.txt", "not packed");
  const fs::path archive = tempDir() / "out.zip";

  ZipHelper::Zip(archive, source);
  const fs::path target = tempDir() / "target";
  const Tamborel::UnzipResult result = ZipHelper::UnZip(archive, target);

  EXPECT_EQ(result.extracted, (std::vector<std::string>{"a.txt", "b.bin"}));
  EXPECT_TRUE(result.refused.empty());
  EXPECT_EQ(ReadText(target / "a.txt"), "alpha");
  EXPECT_EQ(ReadText(target / "b.bin"), std::string(100000, 'x'));
  // Files in subfolders are left out, and so is the subfolder itself.
  EXPECT_FALSE(fs::exists(target / "nested"));
  EXPECT_LT(fs::file_size(archive), 2000u);
}

TEST_F(FileHelpersTest, UnzipRefusesEntriesThatLeaveTheTargetFolder) {
  const fs::path archive = tempDir() / "evil.zip";
  {
    int code = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(zip, nullptr);
    static const char kEvil[] = "evil";
    static const char kGood[] = "good";
    const fs::path absolute = tempDir() / "absolute.txt";
    // The good entry comes last, so it is unpacked only if the refused ones before it do not stop
    // the run.
    for (const std::string& name : {std::string("../evil"), absolute.string(), std::string("dir/../../evil2"),
                                    std::string("..\\evil3"), std::string("sub/ok.txt")}) {
      const bool good = name == "sub/ok.txt";
      // The last argument 0 means that libzip neither copies nor frees the buffer, and it reads it
      // no earlier than zip_close, so the arrays are static. 4 is the length of both texts,
      // without the terminating null.
      zip_source_t* src = zip_source_buffer(zip, good ? kGood : kEvil, 4, 0);
      ASSERT_GE(zip_file_add(zip, name.c_str(), src, ZIP_FL_OVERWRITE), 0) << name;
    }
    // The archive reaches the disk here, so it must be closed before UnZip opens it.
    ASSERT_EQ(zip_close(zip), 0);
  }

  // Two levels below the temp folder, so a "../" entry that got through would still land where the
  // test can look. Neither folder exists yet; UnZip has to create them.
  const fs::path target = tempDir() / "inside" / "target";
  const Tamborel::UnzipResult result = ZipHelper::UnZip(archive, target);

  EXPECT_EQ(result.extracted, (std::vector<std::string>{"sub/ok.txt"}));
  ASSERT_EQ(result.refused.size(), 4u);
  EXPECT_EQ(result.refused[0], "../evil");
  EXPECT_EQ(ReadText(target / "sub" / "ok.txt"), "good");
  EXPECT_FALSE(fs::exists(tempDir() / "inside" / "evil"));
  EXPECT_FALSE(fs::exists(tempDir() / "evil2"));
  EXPECT_FALSE(fs::exists(tempDir() / "absolute.txt"));
  // One error is logged for each refused entry.
  EXPECT_EQ(Errors().size(), 4u);
  EXPECT_TRUE(Logged(engine::LogType::Error, "refused entry \"../evil\""));
}

// Writes an archive of (name, bytes) entries, in order (a name may repeat in another form).
void WriteArchive(const fs::path& archive, const std::vector<std::pair<std::string, std::string>>& entries) {
  int code = 0;
  zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  // A failed assertion returns from this helper only; the calling test carries on.
  ASSERT_NE(zip, nullptr);
  for (const auto& [name, bytes] : entries) {
    // The source points into the caller's entries without copying, so they must stay alive until
    // zip_close below.
    zip_source_t* src = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    // Without the overwrite flag libzip rejects a repeated name. "m" and "m/" count as different
    // names, which is what makes the clashes possible.
    const zip_int64_t index = zip_file_add(zip, name.c_str(), src, 0);
    ASSERT_GE(index, 0) << name;
    zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
  }
  ASSERT_EQ(zip_close(zip), 0);
}

// Archives whose entries clash with each other, or inflate past the budget, fail with the zip error
// the header promises (never a file-system exception), and no cut-off file is left.
TEST_F(FileHelpersTest, UnzipClashesAndOversizeAreZipErrors) {
  const std::string big(4 << 20, 'z');  // a few kilobytes deflated
  // The first three rows use the default budget, so the clash alone can make them fail. The last
  // allows 1 << 20 = 1048576 bytes, while its second entry inflates to 4194304.
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> entries;
    uint64_t budget;
    const char* fragment;
  } cases[] = {
      {"file then folder",
       {{"m", "x"}, {"m/", ""}},
       ZipHelper::kDefaultMaxUnzipBytes,
       "cannot create the folder"},
      {"file then file below it",
       {{"a", "x"}, {"a/b", "y"}},
       ZipHelper::kDefaultMaxUnzipBytes,
       "cannot create the folder"},
      {"folder then file",
       {{"d/", ""}, {"d", "x"}},
       ZipHelper::kDefaultMaxUnzipBytes,
       "a folder of that name"},
      {"over the budget",
       {{"small", "x"}, {"big", big}},
       1 << 20,
       "inflates past 1048576 bytes (at entry big)"},
  };
  for (const auto& c : cases) {
    // The same archive path is overwritten for each row, so after the loop it holds the last one.
    // The targets are separate folders, so one row's leftovers cannot clash with the next.
    const fs::path archive = tempDir() / "clash.zip";
    WriteArchive(archive, c.entries);
    const fs::path target = tempDir() / c.name;
    // An exception of another type is not caught here and fails the test.
    try {
      ZipHelper::UnZip(archive, target, c.budget);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const Tamborel::ZipError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << c.name << ": " << e.what();
    }
  }
  // Entries finished before the failure stay on disk; the one that broke the budget is removed.
  EXPECT_EQ(ReadText(tempDir() / "over the budget" / "small"), "x");
  EXPECT_FALSE(fs::exists(tempDir() / "over the budget" / "big"));
  // This reuses the archive of the last row, so that row must stay last. Its 4194305 bytes fit
  // into 8 << 20 = 8388608, which shows that the budget alone had stopped it.
  EXPECT_EQ(ZipHelper::UnZip(tempDir() / "clash.zip", tempDir() / "roomy", 8 << 20).extracted.size(), 2u);
}

TEST_F(FileHelpersTest, UnzipOfADamagedArchiveThrows) {
  WriteText(tempDir() / "bad.zip", "this is no archive");
  EXPECT_THROW(ZipHelper::UnZip(tempDir() / "bad.zip", tempDir() / "t"), Tamborel::ZipError);
  EXPECT_THROW(ZipHelper::Zip(tempDir() / "x.zip", tempDir() / "missing"), Tamborel::ZipError);
}

TEST_F(FileHelpersTest, SaveAndLoadKeepValuesAndRefuseOtherTypes) {
  EXPECT_EQ(IOHelper::GetFileFullPath(Tamborel::ePathType::ResourceSprite, "n"), "Level/n.txt");
  EXPECT_EQ(IOHelper::GetFileFullPath(Tamborel::ePathType::ResourceFont, "n"), "Level/n.txt");
  // A name must be a single plain path part: empty names, dot names and names with either kind of
  // slash are refused.
  for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b"}) {
    EXPECT_THROW(IOHelper::GetFileFullPath(tempDir().string(), bad), std::invalid_argument) << bad;
  }
  // The explicit length 3 keeps the zero byte in the name; built from the bare literal, the view
  // would end after "a".
  EXPECT_THROW(IOHelper::GetFileFullPath(tempDir().string(), std::string_view("a\0b", 3)),
               std::invalid_argument);

  const std::string folder = tempDir().string();
  std::string text = "kept";
  // A missing file is an ordinary result: the call returns false and the default in text survives.
  // Content of the wrong type throws instead, as below.
  EXPECT_FALSE(IOHelper::LoadFile(folder, "settings", text));
  EXPECT_EQ(text, "kept");

  const std::string stored = "line one\nline two\n\xC3\xA4";
  IOHelper::SaveFile(folder, "settings", stored);
  EXPECT_TRUE(IOHelper::IsExist(IOHelper::GetFileFullPath(folder, "settings")));
  EXPECT_TRUE(IOHelper::LoadFile(folder, "settings", text));
  EXPECT_EQ(text, stored);

  IOHelper::SaveFile(folder, "number", 2.5f);
  float number = 0.0f;
  EXPECT_TRUE(IOHelper::LoadFile(folder, "number", number));
  EXPECT_EQ(number, 2.5f);
  int32_t wrongType = 7;
  EXPECT_THROW(IOHelper::LoadFile(folder, "number", wrongType), std::runtime_error);
  // The failed load must not have written a half-converted number.
  EXPECT_EQ(wrongType, 7);

  IOHelper::DeleteData(folder, "settings");
  IOHelper::DeleteData(folder, "settings");  // a missing file is no error
  EXPECT_FALSE(IOHelper::IsExist(IOHelper::GetFileFullPath(folder, "settings")));
}

// The bytes of one stored string: header (root 1, header id -1, version 1.0), the string record with
// object id 1 and its length prefix, then the end record.
std::string NrbfString(const std::string& lengthPrefix, const std::string& text) {
  // The length 17 (one type byte and four 4-byte numbers) must be given, because the bytes begin
  // with a zero and a plain literal would end there. The five record bytes below need the same.
  const std::string header("\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00", 17);
  // The caller supplies the length prefix separately, so a test can pass one that does not fit the
  // text.
  return header + std::string("\x06\x01\x00\x00\x00", 5) + lengthPrefix + text + "\x0b";
}

TEST_F(FileHelpersTest, TextIsStoredAsOneBinaryStringRecordAndNothingElseIsRead) {
  const fs::path file = tempDir() / "settings.asset";
  IOHelper::SaveFile(file.string(), std::string(R"({"isInitialize":false})"));
  // The text is 22 bytes long, hence the prefix 0x16.
  EXPECT_EQ(ReadText(file), NrbfString("\x16", R"({"isInitialize":false})"));

  // Round trips, including a length that needs two prefix bytes and text beyond ASCII.
  for (const std::string& text :
       {std::string(), std::string(200, 'x'), std::string("\xED\x95\x9C \xC3\xA4")}) {
    IOHelper::SaveFile(file.string(), text);
    std::string back = "old";
    ASSERT_TRUE(IOHelper::LoadFile(file.string(), back));
    EXPECT_EQ(back, text);
  }
  IOHelper::SaveFile(file.string(), std::string(200, 'x'));
  // The prefix starts at 17 + 5 = 22. 200 is 72 + 1 * 128: the low seven bits, 0x48, get the
  // continuation bit and become 0xC8, then 0x01 follows.
  EXPECT_EQ(ReadText(file).substr(22, 2), "\xC8\x01") << "7-bit length prefix, low bits first";

  const std::string header = NrbfString("", "").substr(0, 17);
  // The edits below count on fixed offsets. Byte 9 starts the major version, after one type byte
  // and two 4-byte ids; byte 17 is the record type and byte 18 the low byte of the object id. With
  // a one-byte prefix and a one-byte text the string record ends at 17 + 5 + 1 + 1 = 24, so
  // substr(0, 24) drops just the end record.
  const struct {
    const char* what;
    // Further limits tried here: a 32-bit length fits into five groups of seven bits, so a sixth
    // prefix byte is refused, and 0xC3 opens a two-byte UTF-8 character that 0x28 cannot complete.
    std::string bytes;
  } refused[] = {
      // A library record followed by a class: an object graph, not a string.
      {"second record type", header + std::string("\x0c\x02\x00\x00\x00\x03Lib", 9) + "\x0b"},
      {"two strings", NrbfString("\x01", "a").substr(0, 24) +
                          std::string("\x06\x02\x00\x00\x00\x01"
                                      "b",
                                      7) +
                          "\x0b"},
      {"no end record", NrbfString("\x01", "a").substr(0, 24)},
      {"bytes after the end", NrbfString("\x01", "a") + "x"},
      {"length beyond the file", NrbfString("\x05", "a")},
      {"length prefix of six bytes", NrbfString(std::string("\x81\x80\x80\x80\x80\x00", 6), "a")},
      {"not the root object", NrbfString("\x01", "a").replace(18, 1, "\x02")},
      {"other version", NrbfString("\x01", "a").replace(9, 1, "\x02")},
      {"invalid UTF-8", NrbfString("\x02", "\xC3\x28")},
      {"the value format of other types", "wv-value string\ntext"},
      {"empty file", ""},
  };
  for (const auto& c : refused) {
    WriteText(file, c.bytes);
    // Reset for each row, so that a change made by one refused load is pinned to that row.
    std::string target = "kept";
    EXPECT_THROW(IOHelper::LoadFile(file.string(), target), std::runtime_error) << c.what;
    EXPECT_EQ(target, "kept") << c.what;
  }

  // Other value types keep their own format and do not read a stored text.
  IOHelper::SaveFile(file.string(), int32_t{42});
  // The first line names the type, which is how a load for another type can tell that the file is
  // not its own.
  EXPECT_EQ(ReadText(file), "wv-value int32\n42");
  std::string text;
  EXPECT_THROW(IOHelper::LoadFile(file.string(), text), std::runtime_error);
  IOHelper::SaveFile(file.string(), std::string("x"));
  int32_t number = 0;
  EXPECT_THROW(IOHelper::LoadFile(file.string(), number), std::runtime_error);
}

}  // namespace
