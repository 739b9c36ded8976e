// Saved numbers at the ends of their types' ranges: the start routines (energy and patrol catch-up,
// monthly card days, the next planet) saturate their steps, so the save loads, starts and saves again.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>

#include "tests/userdata/ProgressFixture.h"

namespace {

using progresstest::ProgressTest;

constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();

class SavedNumbersTest : public ProgressTest {};

// Each case plants one save file and goes through a whole load, start and save. The values make
// plain arithmetic overflow: kStart minus kMin64 is larger than kMax64, so an elapsed time has to
// be clamped and not simply subtracted.
TEST_F(SavedNumbersTest, NumbersAtTheEndsOfTheirRangesStartAndSave) {
  // Writes the number as decimal digits, so the JSON holds the exact 64-bit integer.
  const auto n = [](int64_t value) { return std::to_string(value); };
  const struct {
    const char* name;
    UserDataType type;
    std::string json;
  } cases[] = {
      {"patrol times at both ends", UserDataType::Planet,
       R"({"LPT":)" + n(kMin64) + R"(,"LPRT":)" + n(kMax64) + "}"},
      {"patrol times the other way", UserDataType::Planet,
       R"({"LPT":)" + n(kMax64) + R"(,"LPRT":)" + n(kMin64) + "}"},
      {"last planet and level", UserDataType::Planet,
       R"({"CPNM":)" + n(kMax32) + R"(,"CPLV":)" + n(kMax32) + "}"},
      {"energy recharged at the start of time", UserDataType::Default,
       R"({"DV":13,"LERT":)" + n(kMin64) + "}"},
      {"energy recharged at the end of time", UserDataType::Default, R"({"DV":13,"LERT":)" + n(kMax64) + "}"},
      {"monthly card rewarded from the start of time", UserDataType::Shop,
       R"({"MC":)" + n(kStart + 10 * kDay) + R"(,"MCR":)" + n(kMin64) + "}"},
      {"cards that never end", UserDataType::Shop, R"({"MC":)" + n(kMax64) + R"(,"SMC":)" + n(kMax64) + "}"},
      {"cards that ended at the start of time", UserDataType::Shop,
       R"({"MC":)" + n(kMin64) + R"(,"SMC":)" + n(kMin64) + R"(,"SMCR":)" + n(kMax64) + "}"},
  };
  const std::filesystem::path folder = engine::Storage::PersistentDataPath();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Ends the previous case's run before its files are removed; in the first case there is
    // nothing to drop.
    container_.reset();
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      std::filesystem::remove_all(entry.path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Start() reads it. The other objects find no file and start new.
    std::ofstream(folder / UserDataManager::FileName(c.type), std::ios::binary)
        << UtilEncryption::Encrypt(c.json);
    // Keeps the error check at the end of the loop to messages of this case.
    ClearLog();
    Start();
    RunFrames(3);  // the recharge loops take a tick
    // A file with this prefix would mean the manager had set the planted save aside and started a
    // new player, and the case would then prove nothing about its numbers.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      EXPECT_FALSE(entry.path().filename().string().starts_with(UserDataManager::kKeptAsidePrefix));
    Manager().SaveAllData();
    EXPECT_TRUE(std::filesystem::exists(folder / UserDataManager::FileName(c.type)));
    EXPECT_FALSE(Logged(engine::LogType::Error, "could not be saved"));
  }
}

// Steps of saved counters at the top of their range stop there.
TEST_F(SavedNumbersTest, CounterStepsStopAtTheTopOfTheirRange) {
  // Both levels are planted at kMax32, where adding 1 to find the next level would overflow. The
  // lookups must answer null, and AddExp() must leave the level as it is.
  const std::filesystem::path folder = engine::Storage::PersistentDataPath();
  std::ofstream(folder / UserDataManager::FileName(UserDataType::Default), std::ios::binary)
      << UtilEncryption::Encrypt(R"({"DV":13,"UL":)" + std::to_string(kMax32) + R"(,"ML":)" +
                                 std::to_string(kMax32) + "}");
  Start();
  EXPECT_EQ(Profile().NextLevelData(), nullptr);
  EXPECT_EQ(Profile().NextMasterLevelData(), nullptr);
  Profile().AddExp(10);
  EXPECT_EQ(Profile().Lv().Value(), kMax32);
  Items().AddItem("Item_Plain", kMax32);
  // The count is already kMax32, so adding 5 must leave it there and not wrap to a negative
  // number.
  Items().AddItem("Item_Plain", 5);
  EXPECT_EQ(Items().GetItemCount("Item_Plain"), kMax32);
}

}  // namespace
