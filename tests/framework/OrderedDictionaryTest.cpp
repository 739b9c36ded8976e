/*
 * Checks that an OrderedDictionary iterates in insertion order while still answering lookups by
 * key, through overwriting, erasing, copying, moving and clearing. Both tests flatten the
 * dictionary with Keys and compare whole vectors, so a wrong order fails just as a missing key
 * does. Within a test, later checks depend on the state left by earlier steps.
 */
#include "framework/OrderedDictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Enums.h"

namespace {

using Tamborel::OrderedDictionary;

template <class K, class V>
std::vector<K> Keys(const OrderedDictionary<K, V>& dict) {
  std::vector<K> keys;
  for (const auto& [key, value] : dict) keys.push_back(key);
  return keys;
}

TEST(OrderedDictionary, EnumeratesInInsertionOrder) {
  OrderedDictionary<std::string, int> dict;
  // The right side is evaluated before the subscript inserts the key, so the values are the sizes
  // before insertion: zeta 0, alpha 1, mid 2, beta 3.
  for (const char* key : {"zeta", "alpha", "mid", "beta"}) dict[key] = static_cast<int>(dict.size());
  EXPECT_EQ(Keys(dict), (std::vector<std::string>{"zeta", "alpha", "mid", "beta"}));

  dict.insert_or_assign("alpha", 99);  // a new value keeps its place
  EXPECT_FALSE(dict.TryAdd("mid", 7));
  EXPECT_EQ(dict.at("mid"), 2);
  EXPECT_EQ(dict.erase("zeta"), 1u);
  EXPECT_EQ(dict.erase("zeta"), 0u);
  dict["zeta"] = 5;  // erased and added again: now last
  EXPECT_EQ(Keys(dict), (std::vector<std::string>{"alpha", "mid", "beta", "zeta"}));
  EXPECT_EQ(dict.at("alpha"), 99);
  EXPECT_EQ(dict.TryGet("gone"), nullptr);
  EXPECT_THROW(dict.at("gone"), std::out_of_range);
  EXPECT_EQ(dict.Count(), 4);
}

TEST(OrderedDictionary, CopiesAndMovesKeepOrderAndLookups) {
  OrderedDictionary<StatType, float> stats{{StatType::Hp, 10.0f}, {StatType::Atk, 2.0f}};
  OrderedDictionary<StatType, float> copy = stats;
  copy[StatType::Mp] = 1.0f;
  // Erasing from the source after the copy shows that the two hold separate entries.
  stats.erase(StatType::Hp);
  EXPECT_EQ(Keys(copy), (std::vector<StatType>{StatType::Hp, StatType::Atk, StatType::Mp}));
  EXPECT_EQ(Keys(stats), (std::vector<StatType>{StatType::Atk}));

  OrderedDictionary<StatType, float> moved = std::move(copy);
  EXPECT_EQ(moved.at(StatType::Hp), 10.0f);
  moved.erase(moved.find(StatType::Atk));
  EXPECT_EQ(Keys(moved), (std::vector<StatType>{StatType::Hp, StatType::Mp}));
  stats = moved;
  EXPECT_TRUE(stats == moved);
  EXPECT_TRUE(stats.contains(StatType::Mp));
  stats.clear();
  EXPECT_TRUE(stats.empty());
  EXPECT_FALSE(stats.contains(StatType::Mp));
}

}  // namespace
