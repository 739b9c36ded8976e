/*
 * Checks the arithmetic of stat modifiers. A StatData keeps an additive and a multiplying part,
 * and Execute gives (value + Add) * (1 + Multi), so 100 with parts 10 and 0.1 becomes 110 * 1.1 =
 * 121. An amount of type Change goes into neither part.
 */
#include <gtest/gtest.h>

#include "combat/StatData.h"

TEST(StatDataTest, ModifierResults) {
  struct Case {
    StatData stat;
    float value;
    float result;
  };
  const Case cases[] = {
      {StatData(AddType::Change, 5.0f), 40.0f, 40.0f},
      {StatData(AddType::None, 5.0f), 40.0f, 40.0f},
      {StatData(0.0f, 0.5f), 40.0f, 60.0f},
      {StatData(10.0f, 0.0f), 40.0f, 50.0f},
      {StatData(10.0f, 0.1f), 100.0f, 121.0f},  // the bonus points are multiplied too
      {StatData(0.0f, -1.0f), 37.0f, 0.0f},
      {StatData(0.0f, -1.5f), 10.0f, -5.0f},  // nothing clamps it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.stat.Execute(c.value), c.result) << c.stat.Add() << " " << c.stat.Multi();
  }
  const StatData change(AddType::Change, 5.0f);
  EXPECT_EQ(change.Add(), 0.0f);
  EXPECT_EQ(change.Multi(), 0.0f);
}

TEST(StatDataTest, PartsAddUpAndClear) {
  StatData stat;
  stat.AddByType(AddType::Multi, 0.5f);
  stat.AddByType(AddType::Multi, 0.5f);
  // Change leaves both parts alone, so 100 still becomes 100 * (1 + 1.0) = 200.
  stat.AddByType(AddType::Change, 9.0f);
  EXPECT_EQ(stat.Multi(), 1.0f);
  EXPECT_EQ(stat.Execute(100.0f), 200.0f);  // added, not compounded

  float value = 3.0f;
  stat.AddValue(1.0f);
  // (3 + 1) * 2 = 8, which is both returned and written back to the argument.
  EXPECT_EQ(stat.ExecuteInPlace(value), 8.0f);
  EXPECT_EQ(value, 8.0f);

  stat.ClearValue();
  EXPECT_EQ(stat.Execute(7.0f), 7.0f);

  // Removing a bonus is adding it with the opposite sign.
  StatDataMap<StatType> map;
  AccumulateStat(map, StatType::Atk, AddType::Add, 10.0f);
  AccumulateStat(map, StatType::Atk, AddType::Add, -10.0f);
  // The cancelled entry stays in the map with 0; at() would throw had it been erased.
  EXPECT_EQ(map.at(StatType::Atk)->Add(), 0.0f);
}
