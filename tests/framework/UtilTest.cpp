/*
 * Pins the edge behaviour of the Util helpers that need no scene: number conversion, weighted
 * picks, list checks, bit packing, text formatting, vector maths and splitting. Most tests are
 * plain tables of input and result. The weighted picks instead pass in a seeded generator, which
 * makes each draw repeatable and lets a second generator with the same seed foretell it.
 */
#include "framework/Util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "engine/core/Log.h"

namespace {

using Tamborel::Util;

// Converting a float that int cannot hold is undefined in C++, so the clamp has to come before the
// cast. NaN has no nearest end and gives 0.
TEST(UtilToIntRound, RoundsHalvesToEvenAndClampsWhatIntCannotHold) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  constexpr int intMax = std::numeric_limits<int>::max();
  constexpr int intMin = std::numeric_limits<int>::min();
  // Ties separate this from rounding away from zero: 2.5 gives 2 while 3.5 gives 4. 2147483520 is
  // the largest float below 2^31 and must pass through unclamped.
  const std::vector<std::pair<float, int>> cases = {
      {2.5f, 2},        {3.5f, 4},     {-2.5f, -2},    {-3.5f, -4},        {2.4999f, 2},
      {2.5001f, 3},     {0.5f, 0},     {1.5f, 2},      {-0.5f, 0},         {-1.5f, -2},
      {0.0f, 0},        {-0.0f, 0},    {-2.4999f, -2}, {-2.5001f, -3},     {1e10f, intMax},
      {-1e10f, intMin}, {inf, intMax}, {-inf, intMin}, {std::nanf(""), 0}, {2147483520.0f, 2147483520},
  };
  for (const auto& [value, expected] : cases) {
    EXPECT_EQ(Util::ToIntRound(value), expected) << "value " << value;
  }
  // Ceil and floor keep the same limits, and the same 0 for NaN, as rounding does.
  EXPECT_EQ(Util::ToIntCeil(2.1f), 3);
  EXPECT_EQ(Util::ToIntFloor(-2.1f), -3);
  EXPECT_EQ(Util::ToIntCeil(inf), intMax);
  EXPECT_EQ(Util::ToIntFloor(std::nanf("")), 0);
  EXPECT_EQ(Util::ToIntFloor(-1e20f), intMin);
}

// Which index the weights [0, 3, 1] give for each draw from 0 to 4: the first non-zero weight takes
// the draw 0 as well, so it wins 4 of 5.
TEST(UtilRandomIndex, DrawsFromZeroToTheSumInclusive) {
  const std::vector<int> weights = {0, 3, 1};
  const std::map<int, int> expectedByDraw = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 2}};
  std::map<int, int> seenDraws;
  for (uint32_t seed = 1; seed < 400; ++seed) {
    // The probe uses up its own generator, so the call under test gets a fresh one with the same
    // seed and sees the same number.
    engine::RandomGenerator probe(seed);
    const int draw = probe.Range(0, 5);  // the same draw RandomIndex makes: 0 .. sum + 1 exclusive
    engine::RandomGenerator random(seed);
    EXPECT_EQ(Util::RandomIndex(weights, random), expectedByDraw.at(draw)) << "draw " << draw;
    ++seenDraws[draw];
  }
  // Without this check the loop could pass without ever drawing 4, the one draw that reaches index
  // 2.
  EXPECT_EQ(seenDraws.size(), 5u) << "every draw 0..4 must occur, including the upper end";

  // With no weight to win, the result is -1 and not an index, so callers must check before using
  // it.
  engine::RandomGenerator random(7);
  EXPECT_EQ(Util::RandomIndex(std::vector<int>{}, random), -1);
  EXPECT_EQ(Util::RandomIndex(std::vector<int>{0, 0}, random), -1);
  EXPECT_EQ(Util::RandomIndex(std::vector<float>{}, random), -1);
  EXPECT_EQ(Util::RandomIndex(std::vector<float>{0.0f, 2.0f}, random), 1);
}

TEST(UtilRandomIndex, SeveralDistinctIndices) {
  engine::RandomGenerator random(3);
  // After the first pick the remaining weights sum to 0, so the draw stops early.
  EXPECT_EQ(Util::RandomIndex(std::vector<int>{5, 0, 0}, 2, false, random), (std::vector<int>{0}));
  // A list shorter than the count gives every index, weight 0 included, without drawing.
  EXPECT_EQ(Util::RandomIndex(std::vector<int>{3, 0}, 5, true, random), (std::vector<int>{0, 1}));
  // A count of 0 picks nothing, even though the weights could supply an index.
  EXPECT_TRUE(Util::RandomIndex(std::vector<int>{3, 1}, 0, false, random).empty());

  const std::vector<int> weights = {1, 1, 1, 1};
  // Spent weights must not win again: a later draw of 0 has to pass over them, or an index would
  // repeat. Sorting removes the pick order, which varies with the seed.
  for (uint32_t seed = 0; seed < 50; ++seed) {
    engine::RandomGenerator r(seed);
    std::vector<int> picked = Util::RandomIndex(weights, 4, false, r);
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(picked, (std::vector<int>{0, 1, 2, 3}));
  }
  // Picking treats a chosen weight as 0 for later draws, yet the caller's list must keep its
  // values.
  EXPECT_EQ(weights, (std::vector<int>{1, 1, 1, 1}));
}

TEST(UtilChecks, NullEmptyAndIndexChecks) {
  const std::vector<int> empty;
  const std::vector<int> three = {1, 2, 3};
  EXPECT_FALSE(Util::IsValid(empty, 0));
  // A null list has no valid index, so even 0 is out of range. The casts give the null a type to
  // choose the overload by.
  EXPECT_TRUE(Util::OutOfRange(0, static_cast<const std::vector<int>*>(nullptr)));
  EXPECT_TRUE(Util::IsNullOrEmpty(static_cast<const std::vector<int>*>(nullptr)));
  EXPECT_TRUE(Util::IsNullOrEmpty(std::string()));
  EXPECT_TRUE(Util::IsNullOrEmpty(static_cast<const char*>(nullptr)));
  EXPECT_TRUE(Util::IsValid(three, 2));
  EXPECT_FALSE(Util::IsValid(three, 3));
  EXPECT_FALSE(Util::IsValid(three, -1));
  EXPECT_TRUE(Util::OutOfRange(3, three));
  EXPECT_TRUE(Util::IsLast(2, three));
  EXPECT_FALSE(Util::IsLast(1, three));
  // The lower bound belongs to the range.
  EXPECT_TRUE(Util::IsInner(3, 3, 5));
  EXPECT_FALSE(Util::IsInner(5.01f, 3.0f, 5.0f));
  // Only 0 / 0, which would be NaN, is turned into 0; another numerator over zero still gives
  // infinity.
  EXPECT_EQ(Util::DivideByZero(0.0f, 0.0f), 0.0f);
  EXPECT_TRUE(std::isinf(Util::DivideByZero(1.0f, 0.0f)));
}

// HasBitExact wants all bits of the mask, so an empty mask passes; HasBit wants at least one, so
// it fails. Against 0b1010 the mask 0b0011 shares only 0b0010, enough for HasBit alone.
TEST(UtilBits, MasksAndSixteenBitHalves) {
  EXPECT_TRUE(Util::HasBitExact(0b1010, 0));
  EXPECT_FALSE(Util::HasBit(0b1010, 0));
  EXPECT_TRUE(Util::HasBit(0b1010, 0b0011));
  EXPECT_FALSE(Util::HasBitExact(0b1010, 0b0011));
  EXPECT_EQ(Util::AddBit(0b1000, 0b0001), 0b1001);
  EXPECT_EQ(Util::SubBit(0b1011, 0b0011), 0b1000);
  EXPECT_TRUE(Util::HasLayer(1 << 3, 35));         // layer mod 32
  // The first value moves up 16 bits to 0x20000, and bit 16 of the second joins it, giving a high
  // half of 3.
  EXPECT_EQ(Util::GetParam(2, 0x12345), 0x32345);  // r is not masked
  // The halves are read as signed 16-bit numbers, so 0x8000 comes back as -32768.
  EXPECT_EQ(Util::GetLParam(static_cast<int>(0x80000000u)), -32768);
  EXPECT_EQ(Util::GetRParam(static_cast<int>(0xFFFF1234u)), 0x1234);
  // The new half is cut to 16 bits, 0x7ABCD to 0xABCD, and the other half stays as it was.
  EXPECT_EQ(Util::SetLParam(0x11112222, 0x7ABCD), static_cast<int>(0xABCD2222u));
  EXPECT_EQ(Util::SetRParam(0x11112222, 0x5), 0x11110005);
}

TEST(UtilText, SuffixesDigitsAndTheSharedBuilder) {
  // The last two digits decide before the last one: 111 ends in 11 and takes "th", while 101 takes
  // "st".
  const std::vector<std::pair<int, std::string_view>> suffixes = {
      {1, "st"},   {21, "st"}, {101, "st"}, {11, "th"}, {12, "th"}, {13, "th"},
      {111, "th"}, {22, "nd"}, {23, "rd"},  {-1, "th"}, {0, "th"}};
  for (const auto& [n, suffix] : suffixes) EXPECT_EQ(Util::OrdinalSuffixOf(n), suffix) << n;

  EXPECT_EQ(Util::GetCommaThreeDigits(1234567), "1,234,567");
  EXPECT_EQ(Util::GetCommaThreeDigits(-1234), "-1,234");
  EXPECT_EQ(Util::GetCommaThreeDigits(0), "0");
  EXPECT_EQ(Util::GetCommaThreeDigits(1234.5), "1,234.5");
  // Rounding to two decimals comes before grouping, so the carry to 1000 still gets its comma and
  // the zero decimals drop.
  EXPECT_EQ(Util::GetCommaThreeDigits(999.999), "1,000");
  EXPECT_EQ(Util::GetCommaThreeDigits(0.125), "0.13");  // half away from zero
  // A value that rounds to zero loses its minus sign.
  EXPECT_EQ(Util::GetCommaThreeDigits(-0.001), "0");
  // The magnitude of this minimum does not fit in int64_t, so simply negating it would overflow.
  EXPECT_EQ(Util::GetCommaThreeDigits(std::numeric_limits<int64_t>::min()), "-9,223,372,036,854,775,808");

  EXPECT_EQ(Util::GetString("a", std::string("bc"), "d"), "abcd");
  // Fetching the builder empties it, so text must be used before the next fetch.
  Util::GetStringBuilder() += "left over";
  EXPECT_TRUE(Util::GetStringBuilder().empty());
}

TEST(UtilVectors, AnglesRotationsAndPicks) {
  using engine::Vector3;
  EXPECT_FLOAT_EQ(Util::Vector3AngleWith360({1, 0, 0}, {0, 1, 0}), 90.0f);
  // The angle runs one way round from the first vector to the second, so a quarter turn back reads
  // 270, not 90. A zero vector gives 0.
  EXPECT_FLOAT_EQ(Util::Vector3AngleWith360({1, 0, 0}, {0, -1, 0}), 270.0f);
  EXPECT_FLOAT_EQ(Util::Vector3AngleWith360({1, 0, 0}, {1, 0, 0}), 0.0f);
  EXPECT_FLOAT_EQ(Util::Vector3AngleWith360({0, 0, 0}, {1, 0, 0}), 0.0f);
  // A perpendicular direction still counts as in front.
  EXPECT_TRUE(Util::IsFront({1, 0, 0}, {0, 1, 0}));
  EXPECT_FALSE(Util::IsFront({1, 0, 0}, {-1, -0.1f, 0}));
  // The sign tells whether the cross product of the first two vectors points along the third or
  // against it.
  EXPECT_EQ(Util::AngleDir({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 1.0f);
  EXPECT_EQ(Util::AngleDir({1, 0, 0}, {0, -1, 0}, {0, 0, 1}), -1.0f);
  EXPECT_EQ(Util::RotateZ({1, 0, 0}, 90.0f), Vector3(0, 1, 0));
  EXPECT_EQ(Util::RotateY({1, 0, 0}, 90.0f), Vector3(0, 0, -1));
  EXPECT_EQ(Util::RotateX({0, 1, 0}, 90.0f), Vector3(0, 0, 1));
  // At 0.5 the weights are 0.25, 0.5 and 0.25, so x is 0.5 + 0.5 = 1 and y is 0.5 * 2 = 1.
  EXPECT_EQ(Util::GetBezier(Vector3(0, 0, 0), Vector3(1, 2, 0), Vector3(2, 0, 0), 0.5f), Vector3(1, 1, 0));

  const std::vector<int> values = {5, 3, 3, 8};
  const auto distance = [](int v) { return static_cast<float>(v); };
  EXPECT_EQ(Util::GetNear(values, distance), 3);
  EXPECT_EQ(Util::GetFar(values, distance), 8);
  const std::vector<int> atZero = {4, 4};
  EXPECT_EQ(Util::GetFar(atZero, [](int) { return 0.0f; }), 0);  // nothing beyond 0: the default
  // An empty list gives the default value, here 0, which a caller cannot tell from a real element
  // 0.
  EXPECT_EQ(Util::GetNear(std::vector<int>{}, distance), 0);
}

}  // namespace

// The result has one piece more than there are separators, so "_" gives two empty pieces and ""
// gives one. Keeping empty pieces holds later fields at their positions.
TEST(UtilSplit, EverySeparatorCutsAndEmptyPiecesStay) {
  using Pieces = std::vector<std::string>;
  const std::vector<std::pair<std::string, Pieces>> cases = {
      {"Unit0001_3", {"Unit0001", "3"}}, {"a__b", {"a", "", "b"}}, {"_", {"", ""}},
      {"plain", {"plain"}},             {"", {""}},                {"a_b_c", {"a", "b", "c"}}};
  for (const auto& [text, pieces] : cases) EXPECT_EQ(Tamborel::Util::Split(text, '_'), pieces) << text;
}
