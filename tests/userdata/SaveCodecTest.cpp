// The save-file codec: the JSON form of saved members, populating, and the device-bound cipher.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/store/SystemInfo.h"
#include "tests/support/EngineTest.h"
#include "userdata/JsonConverterHelper.h"
#include "userdata/UserDataBase.h"
#include "userdata/UtilEncryption.h"

namespace {

using JsonConverterHelper::Json;
using JsonConverterHelper::Read;
using JsonConverterHelper::Write;

struct Record {
  int32_t level = 0;
  std::string name;
  void WriteJson(JsonConverterHelper::JsonWriter& out) const {
    Write(out, "LV", level);
    Write(out, "N", name);
  }
  void PopulateJson(const Json& in) {
    Read(in, "LV", level);
    Read(in, "N", name);
  }
};

// One member of each form the save files use.
class Sample : public UserDataBase {
 public:
  Sample() { _fileName = "sample"; }
  int32_t plain = 0;
  int64_t time = 0;
  bool flag = false;
  std::string text;
  GradeType grade = GradeType::None;
  engine::ReactiveProperty<int32_t> level{0};
  engine::ReactiveProperty<bool> on{false};
  std::vector<LockContentType> locks;
  Tamborel::OrderedDictionary<ResourceType, engine::ReactiveProperty<int32_t>> resources;
  Tamborel::OrderedDictionary<std::string, Record> records;
  Tamborel::OrderedDictionary<int32_t, int32_t> byCode;

 protected:
  void WriteJson(JsonConverterHelper::JsonWriter& out) const override {
    Write(out, "P", plain);
    Write(out, "T", time);
    Write(out, "F", flag);
    Write(out, "X", text);
    Write(out, "G", grade);
    Write(out, "UL", level);
    Write(out, "ON", on);
    Write(out, "LCL", locks);
    Write(out, "RD", resources);
    Write(out, "REC", records);
    Write(out, "BC", byCode);
  }
  void PopulateJson(const Json& in) override {
    Read(in, "P", plain);
    Read(in, "T", time);
    Read(in, "F", flag);
    Read(in, "X", text);
    Read(in, "G", grade);
    Read(in, "UL", level);
    Read(in, "ON", on);
    Read(in, "LCL", locks);
    Read(in, "RD", resources);
    Read(in, "REC", records);
    Read(in, "BC", byCode);
  }
};

class SaveCodecTest : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SystemInfo::SetDeviceUniqueIdentifierOverride("device-a");
  }
};

TEST_F(SaveCodecTest, DefaultsAreLeftOutButReactiveValuesAndCollectionsAreWritten) {
  const Sample empty;
  EXPECT_EQ(empty.ToJsonText(), R"({"UL":0,"ON":false,"LCL":[],"RD":{},"REC":{},"BC":{}})");

  Sample full;
  full.plain = 7;
  full.time = 1'700'000'000'123;
  full.flag = true;
  full.text = "é\"\n\x01\xff";  // escapes, and a byte that is not UTF-8
  full.grade = GradeType::Legend;
  full.level.SetValue(3);
  full.locks = {LockContentType::Recruit, LockContentType::Patrol};
  full.resources.try_emplace(ResourceType::Energy).first->second.SetValue(30);
  full.resources.try_emplace(ResourceType::DrawCost).first->second.SetValue(1);
  full.records.insert_or_assign("u1", Record{2, "a"});
  full.records.insert_or_assign("u2", Record{});
  full.byCode.insert_or_assign(1003, 5);
  const std::string text = full.ToJsonText();
  EXPECT_EQ(text,
            R"({"P":7,"T":1700000000123,"F":true,"X":"é\"\n\u0001�","G":4,"UL":3,"ON":false,"LCL":[1,7],)"
            R"("RD":{"Energy":30,"DrawCost":1},"REC":{"u1":{"LV":2,"N":"a"},"u2":{}},"BC":{"1003":5}})");

  Sample back;
  back.PopulateFromJsonText(text);
  EXPECT_EQ(back.ToJsonText(), text);
  EXPECT_EQ(back.text, "é\"\n\x01\xEF\xBF\xBD");
  EXPECT_EQ(back.resources.at(ResourceType::Energy).Value(), 30);
  EXPECT_EQ(back.records.at("u1").name, "a");
}

TEST_F(SaveCodecTest, PopulatingKeepsWhatTheTextDoesNotSay) {
  Sample sample;
  sample.plain = 9;  // stands for a constructor value
  sample.locks = {LockContentType::Shop};
  sample.resources.try_emplace(ResourceType::Coin).first->second.SetValue(5);
  sample.resources.try_emplace(ResourceType::Gem).first->second.SetValue(6);
  // A missing key, a plain default in the text, an unknown key, a list to append to, an entry to replace.
  sample.PopulateFromJsonText(R"({"F":false,"UNKNOWN":[1,2],"LCL":[2],"RD":{"Gem":1},"ON":true})");
  EXPECT_EQ(sample.plain, 9);
  EXPECT_FALSE(sample.flag);
  EXPECT_TRUE(sample.on.Value());
  EXPECT_EQ(sample.locks, (std::vector{LockContentType::Shop, LockContentType::Unit}));
  EXPECT_EQ(sample.resources.at(ResourceType::Coin).Value(), 5);
  EXPECT_EQ(sample.resources.at(ResourceType::Gem).Value(), 1);

  Sample withMark;  // a leading byte-order mark is accepted
  withMark.PopulateFromJsonText("\xEF\xBB\xBF{\"P\":3}");
  EXPECT_EQ(withMark.plain, 3);
}

TEST_F(SaveCodecTest, TextsThatDoNotFitTheirMembersAreRefused) {
  const char* const bad[] = {
      "",                      // not JSON
      "[1]",                   // not an object
      R"({"P":"7"})",          // string for an integer
      R"({"P":1.5})",          // fraction for an integer
      R"({"P":4294967296})",   // beyond 32 bits
      R"({"UL":true})",        // boolean for a reactive integer
      R"({"RD":{"Gold":1}})",  // no such resource
      R"({"BC":{"x":1}})",     // key that is not an integer
      R"({"LCL":{}})",         // object for a list
  };
  for (const char* text : bad) {
    Sample sample;
    EXPECT_THROW(sample.PopulateFromJsonText(text), std::exception) << text;
  }
}

TEST_F(SaveCodecTest, EveryEncryptionDiffersAndDecrypts) {
  const std::string json = R"({"DV":13,"UL":0})";
  const std::string first = UtilEncryption::Encrypt(json);
  const std::string second = UtilEncryption::Encrypt(json);
  EXPECT_NE(first, second);
  EXPECT_EQ(UtilEncryption::Decrypt(first), json);
  EXPECT_EQ(UtilEncryption::Decrypt(second), json);
  // One line of padded standard Base64: 16 bytes of IV and 32 of ciphertext.
  EXPECT_EQ(first.size(), 64u);
  EXPECT_EQ(first.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
  // Empty text still has a padded block.
  EXPECT_EQ(UtilEncryption::Decrypt(UtilEncryption::Encrypt("")), "");
}

TEST_F(SaveCodecTest, KeyIsBoundToDeviceAndConstant) {
  const std::string saved = UtilEncryption::Encrypt(R"({"DV":13,"LPT":1700000000,"NG":[]})");
  engine::SystemInfo::SetDeviceUniqueIdentifierOverride("device-b");
  // CBC has no integrity check: a wrong key fails on the padding or yields text the JSON reader
  // refuses; either way the load fails.
  EXPECT_THROW(
      {
        Sample sample;
        sample.PopulateFromJsonText(UtilEncryption::Decrypt(saved));
      },
      std::exception);

  ::setenv("WV_DEVICE_ID", "device-a", 1);
  EXPECT_EQ(UtilEncryption::DeviceIdentifier(), "device-a");
  EXPECT_NO_THROW(UtilEncryption::Decrypt(saved));
  ::setenv("WV_SAVE_KEY", "another16charkey", 1);
  EXPECT_THROW(
      {
        Sample sample;
        sample.PopulateFromJsonText(UtilEncryption::Decrypt(saved));
      },
      std::exception);
  ::unsetenv("WV_SAVE_KEY");
  ::unsetenv("WV_DEVICE_ID");
}

TEST_F(SaveCodecTest, DamagedCipherTextsAreErrors) {
  const std::string good = UtilEncryption::Encrypt("{}");
  const std::string cases[] = {
      "",                                              // empty file
      UtilEncryption::ToBase64("short"),               // shorter than the IV
      UtilEncryption::ToBase64(std::string(16, 'x')),  // IV only
      UtilEncryption::ToBase64(std::string(40, 'x')),  // not whole blocks
      good.substr(0, good.size() - 1),                 // length not a multiple of 4
      "!" + good.substr(1),                            // outside the alphabet
      good + "\n",                                     // a line terminator
      "QQ==QUFB",                                      // padding inside
  };
  for (const std::string& text : cases)
    EXPECT_THROW(UtilEncryption::Decrypt(text), UtilEncryption::Error) << text;
}

TEST(Base64, RoundTripsEveryLength) {
  std::string bytes;
  for (int n = 0; n < 40; ++n) {
    EXPECT_EQ(UtilEncryption::FromBase64(UtilEncryption::ToBase64(bytes)), bytes);
    bytes += static_cast<char>(n * 37 + 200);
  }
  EXPECT_EQ(UtilEncryption::ToBase64("fo"), "Zm8=");
  EXPECT_EQ(UtilEncryption::ToBase64("f"), "Zg==");
}

}  // namespace
