/*
 * Checks how lists turn into texts, how an array is visited with its indexes, and when a grid cell
 * counts as outside its list.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/Extensions.h"
#include "framework/Util.h"

namespace {

using Tamborel::ArrayExtensions;
using Tamborel::ListExtensions;
using Tamborel::Util;

// The list is cut at the first null: 9 and "c" come after one and do not appear, and no blank
// takes their place.
TEST(ListText, StopsAtTheFirstAbsentElement) {
  const std::vector<std::shared_ptr<int>> values{std::make_shared<int>(7), nullptr, std::make_shared<int>(9)};
  EXPECT_EQ(ListExtensions::ToStringList(values), std::vector<std::string>{"7"});
  const std::vector<const char*> texts{"a", "b", nullptr, "c"};
  EXPECT_EQ(ListExtensions::ToStringList(texts), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(ListExtensions::ToStringList(std::vector<float>{1.5f, -0.1f, 3}),
            (std::vector<std::string>{"1.5", "-0.1", "3"}));
}

TEST(ArrayFor, VisitsInIndexOrderAndIgnoresAnAbsentAction) {
  const std::array<int, 3> values{4, 5, 6};
  std::vector<std::pair<int, int>> seen;
  ArrayExtensions::For(values, [&](int i, int v) { seen.emplace_back(i, v); });
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 4}, {1, 5}, {2, 6}}));
  ArrayExtensions::For(values, std::function<void(int, int)>{});  // nothing to call
}

TEST(OutOfRangeGrid, IndexIsYTimesXPlusOne) {
  const std::vector<int> six(6);
  struct Case {
    int x, y;
    bool out;
  };
  // The index is y * (x + 1), checked against six elements: (1, 2) gives 4 and is inside, (1, 3)
  // gives 6 and is out. The last row gives 65536 * 65536 = 2^32, which would wrap to 0 in 32 bits
  // and look valid.
  const Case cases[] = {{0, 5, false}, {1, 2, false},       {1, 3, true},
                        {2, 2, true},  {-1, 9, false},         // index 0
                        {0, -1, true}, {65535, 65536, true}};  // beyond 32 bits: no wrap-around
  for (const Case& c : cases) EXPECT_EQ(Util::OutOfRange(c.x, c.y, six), c.out) << c.x << "," << c.y;
  EXPECT_TRUE(Util::OutOfRange(0, 0, static_cast<const std::vector<int>*>(nullptr)));
}

}  // namespace
