// The artifacts of a planet battle on the shipped rows: the pool of the stage's difficulty, the offer,
// taking one, the values and uses of its effects.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "planet/PlanetBattle.h"
#include "tables/TableArtifactData.h"
#include "tables/TablePlanetData.h"
#include "tables/generated/TableAccess_TablePlanet.h"
#include "tests/actors/ActorTestSupport.h"

namespace {

class ArtifactTest : public actorstest::ActorTest {
 protected:
  // The first stage of planet 1: its difficulty's group offers Artifact0001 (count 0, a UnitStat
  // effect), Artifact0002 (count 3, WaveIncome 5) and Artifact0003 (count 0, Capacity 2 and SellCost 0.1).
  void SetUp() override {
    ActorTest::SetUp();
    engine::ContainerBuilder builder;
    builder
        .RegisterInstance(std::make_shared<Tamborel::Table::TablePlanetData>(
            *Tamborel::Table::TableAccess::GetTablePlanetData("Planet1000")))
        .As<Tamborel::Table::ITableData>()
        .AsSelf();
    container = builder.Build();
    battle.StartPlanet(*container);
  }

  std::unique_ptr<engine::Container> container;
  PlanetBattle battle;
};

TEST_F(ArtifactTest, TheOfferHoldsAtMostTwoDistinctArtifactsOfThePool) {
  std::set<std::string> seen;
  for (int i = 0; i < 30; ++i) {
    const auto offer = battle.GetArtifactPool();
    ASSERT_EQ(offer.size(), 2u);
    EXPECT_NE(offer[0], offer[1]);
    for (const auto* artifact : offer) seen.insert(artifact->Key());
  }
  EXPECT_EQ(seen, (std::set<std::string>{"Artifact0001", "Artifact0002", "Artifact0003"}))
      << "every artifact of the pool is offered, the pool unchanged";

  ASSERT_TRUE(battle.AddArtifact("Artifact0001"));
  ASSERT_TRUE(battle.AddArtifact("Artifact0002"));
  ASSERT_EQ(battle.GetArtifactPool().size(), 1u) << "a pool of one offers one";
  ASSERT_TRUE(battle.AddArtifact("Artifact0003"));
  EXPECT_FALSE(battle.IsAvailableArtifact());
  EXPECT_TRUE(battle.GetArtifactPool().empty());
  EXPECT_FALSE(battle.AddArtifact("Artifact0002")) << "an empty pool takes nothing";
}

TEST_F(ArtifactTest, EffectsCountWhileTheyHaveUsesLeft) {
  EXPECT_FALSE(battle.AddArtifact("Artifact9999"));
  EXPECT_EQ(battle.GetArtifactValue(ArtifactStatType::WaveIncome), 0.0f);
  const float sellRate = battle.SellRate();

  ASSERT_TRUE(battle.AddArtifact("Artifact0002"));
  ASSERT_TRUE(battle.AddArtifact("Artifact0001"));
  ASSERT_TRUE(battle.AddArtifact("Artifact0003"));
  EXPECT_EQ(battle.ArtifactUses("AStat0001"), 9999) << "a count of 0 gives 9999 uses";
  EXPECT_FALSE(battle.UnitBuffDatas().empty()) << "the UnitStat effect buffs the squad";
  EXPECT_FLOAT_EQ(battle.SellRate(), sellRate + 0.1f);
  EXPECT_FLOAT_EQ(battle.GetArtifactValue(ArtifactStatType::WaveIncome), 5.0f);

  // Three wave ends spend the three uses of the wave income; the endless ones go on.
  const std::vector<ArtifactStatType> waveEnd = {ArtifactStatType::WaveIncome, ArtifactStatType::UnitStat,
                                                 ArtifactStatType::Capacity};
  for (int wave = 0; wave < 3; ++wave) {
    EXPECT_FLOAT_EQ(battle.GetArtifactValue(ArtifactStatType::WaveIncome), 5.0f) << "wave " << wave;
    battle.SpendArtifact(waveEnd);
  }
  EXPECT_EQ(battle.GetArtifactValue(ArtifactStatType::WaveIncome), 0.0f);
  EXPECT_EQ(battle.ArtifactUses("AStat0002"), 0);
  EXPECT_EQ(battle.ArtifactUses("AStat0001"), 9996);
  EXPECT_FLOAT_EQ(battle.SellRate(), sellRate + 0.1f) << "a sale spends it, not a wave";
}

// An artifact taken again (no longer in the pool) adds its uses to the same effect entry.
TEST_F(ArtifactTest, ASharedEffectRowAddsItsUses) {
  ASSERT_TRUE(battle.AddArtifact("Artifact0002"));
  ASSERT_TRUE(battle.AddArtifact("Artifact0002"));
  EXPECT_EQ(battle.ArtifactUses("AStat0002"), 6);
  EXPECT_FLOAT_EQ(battle.GetArtifactValue(ArtifactStatType::WaveIncome), 5.0f) << "one entry, one value";
}

}  // namespace
