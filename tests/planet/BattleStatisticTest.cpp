// The battle statistics of a planet battle: a row per unit id in the order units were first recorded,
// three columns with their maxima, keys of the global owner left out, and a wave's clearing.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "planet/PlanetBattle.h"
#include "tests/support/EngineTest.h"

namespace {

class BattleStatisticTest : public wvtest::EngineTest {
 protected:
  PlanetBattle battle;
};

// The same rules hold for each column: amounts add up per unit, the column's maximum follows the
// best unit, and a negative amount lowers a total down to 0 at most (it never wraps round).
TEST_F(BattleStatisticTest, EachColumnAddsUpPerUnitAndKeepsItsMaximum) {
  struct Column {
    const char* name;
    void (PlanetBattle::*add)(int, const std::string&, int);
    uint64_t StatisticData::*field;
  };
  const Column columns[] = {{"damage", &PlanetBattle::AddDamage, &StatisticData::Damage},
                            {"tank", &PlanetBattle::AddTank, &StatisticData::Tank},
                            {"heal", &PlanetBattle::AddHeal, &StatisticData::Heal}};
  for (const Column& column : columns) {
    SCOPED_TRACE(column.name);
    battle.ClearStatistic();
    (battle.*column.add)(5, "Unit0001", 30);
    (battle.*column.add)(2, "Unit0002", 50);
    (battle.*column.add)(5, "Unit0001", 40);
    (battle.*column.add)(5, "Unit0001", -20);
    (battle.*column.add)(2, "Unit0002", -80);
    (battle.*column.add)(7, "Unit0003", std::numeric_limits<int>::min());
    const auto& rows = battle.StatisticDic();
    std::vector<int> ids;
    for (const auto& [id, row] : rows) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{5, 2, 7}));
    EXPECT_EQ(rows.at(5).ShooterKey, "Unit0001");
    EXPECT_EQ(rows.at(5).*column.field, 50u);
    EXPECT_EQ(rows.at(2).*column.field, 0u) << "clamped at 0, not wrapped";
    EXPECT_EQ(rows.at(7).*column.field, 0u);
    EXPECT_EQ(battle.MaxStatisticData().*column.field, 70u) << "the best total seen";
    for (const Column& other : columns) {
      if (other.field != column.field) EXPECT_EQ(battle.MaxStatisticData().*other.field, 1u);
    }
  }
}

TEST_F(BattleStatisticTest, TheGlobalOwnerIsNotCountedAndAClearedWaveStartsAtOne) {
  battle.AddDamage(1, "Global000000", 500);
  battle.AddHeal(1, "Global000000", 500);
  EXPECT_TRUE(battle.StatisticDic().empty());
  EXPECT_EQ(battle.MaxStatisticData().Damage, 1u);

  battle.AddDamage(3, "Unit0001", 0);
  ASSERT_EQ(battle.StatisticDic().size(), 1u) << "a unit of the squad gets its row at the fight's start";
  battle.AddDamage(3, "Unit0001", 900);
  battle.AddTank(3, "Unit0001", 40);
  battle.ClearStatistic();
  EXPECT_TRUE(battle.StatisticDic().empty());
  EXPECT_EQ(battle.MaxStatisticData().Damage, 1u);
  EXPECT_EQ(battle.MaxStatisticData().Tank, 1u);
  EXPECT_EQ(battle.MaxStatisticData().Heal, 1u);
}

}  // namespace
