// Every claim marks itself claimed before anything is saved, and the claim and its reward reach the
// disk in one commit: the game killed after any file of the claim's save keeps the reward granted
// exactly once in memory, and a game stopped at any step of that commit finds, once started again,
// the reward granted exactly once or not at all, with its claim marked to match.
#include <filesystem>

#include "engine/store/FileCommit.h"
#include "tables/generated/TableAccess_TableShop.h"
#include "ui/cells/ProductItemCell.h"

#include "tests/userdata/ProgressFixture.h"

namespace {

using progresstest::ProgressTest;
using progresstest::SaveKiller;

class ClaimOnceTest : public ProgressTest {
 public:
  struct Claim {
    const char* name;
    std::function<void(ClaimOnceTest&)> prepare;
    // Makes the claim; false when the game refused it.
    std::function<bool(ClaimOnceTest&)> claim;
    // What the reward raises.
    std::function<int(ClaimOnceTest&)> measure;
    int reward;
  };

  void FreshPlayer() {
    SetNow(kStart);
    container_.reset();
    for (const auto& entry : std::filesystem::directory_iterator(engine::Storage::PersistentDataPath()))
      std::filesystem::remove_all(entry.path());
    Start();
  }
  // Runs the claim with the save killed after `kill` files (0: never); false when the kill came.
  bool ClaimKilledAfter(const Claim& c, int kill) {
    killer_.saves = 0;
    killer_.countdown = kill;
    bool survived = true;
    try {
      c.claim(*this);
    } catch (const SaveKiller::Killed&) {
      survived = false;
    }
    killer_.countdown = 0;
    return survived;
  }
  // Runs the claim with the save stopped after `stop` steps of its commit (0: never); counts the steps.
  void ClaimStoppedAfter(const Claim& c, int stop) {
    steps_ = 0;
    engine::SetFileCommitStepHook([this, stop] {
      if (++steps_ == stop) throw SaveKiller::Killed();
    });
    try {
      c.claim(*this);
    } catch (const SaveKiller::Killed&) {
    }
    engine::SetFileCommitStepHook({});
  }
  // Units owned plus their duplicate copies: a second grant of a drawn unit shows as a copy.
  int OwnedUnits() {
    int units = 0;
    for (const ShooterData* shooter : Items().GetAllShooterDatas()) units += 1 + shooter->Count();
    return units;
  }
  static std::vector<Claim> Claims();

  int steps_ = 0;
};

std::vector<ClaimOnceTest::Claim> ClaimOnceTest::Claims() {
  return {
      {"wave reward",
       [](ClaimOnceTest& t) {
         t.Planet().SetPlayPlanet(0, 0);
         t.Planet().EndPlanet(PlanetResultType::Success, 0);
         t.Planet().SetPlayPlanet(1, 0);
         t.Planet().EndPlanet(PlanetResultType::Dead, 2);
       },
       [](ClaimOnceTest& t) {
         if (!t.Planet().IsAvailableReward()) return false;
         t.Planet().GetWaveReward();
         return true;
       },
       [](ClaimOnceTest& t) { return t.Balance(ResourceType::Coin); }, 100},
      {"patrol pile",
       [](ClaimOnceTest& t) {
         t.SetNow(kStart + 600);
         t.RunFrames(70);
       },
       [](ClaimOnceTest& t) {
         if (t.Planet().PatrolRewards().empty()) return false;
         t.Planet().PatrolReward();
         return true;
       },
       [](ClaimOnceTest& t) { return t.Balance(ResourceType::Coin); }, 100},
      {"fast patrol", [](ClaimOnceTest& t) {},
       [](ClaimOnceTest& t) {
         if (t.Planet().FastPatrolAD().Value() < 3 || !t.Planet().FastPatrol(true)) return false;
         t.Planet().FastPatrolReward();
         return true;
       },
       [](ClaimOnceTest& t) { return t.Balance(ResourceType::Coin); }, 600},
      {"quest",
       [](ClaimOnceTest& t) {
         t.Items().AddShooter("Unit4");
         t.Quests().UpdateLevelQuest(QuestType::UnitCnt);
       },
       [](ClaimOnceTest& t) { return t.Quests().ClearQuest("QUnitCnt"); },
       [](ClaimOnceTest& t) { return t.Balance(ResourceType::Gem); }, 20},
      {"draw meter",
       [](ClaimOnceTest& t) {
         for (int i = 0; i < 10; ++i) t.Shop().Draw("Draw10");
       },
       [](ClaimOnceTest& t) { return t.Shop().GetDrawReward(); },
       [](ClaimOnceTest& t) { return t.OwnedUnits(); }, 1},
      {"market purchase of three", [](ClaimOnceTest& t) { t.Profile().AddResource(ResourceType::Gem, 30); },
       [](ClaimOnceTest& t) {
         const auto* row = Tamborel::Table::TableAccess::GetTableShopData("Weekly");
         return BuyMarketProduct(t.Container(), *row, ResourceType::Gem, 3);
       },
       // The gems paid and granted, and the purchases counted: a count without its items shows.
       [](ClaimOnceTest& t) {
         return t.Balance(ResourceType::Gem) + 1000 * t.Shop().GetProductData("Weekly")->PurchaseCount();
       },
       -30 + 3 * 7 + 3000},
      {"monthly-card days",
       [](ClaimOnceTest& t) {
         t.Shop().AddMonthlyCard();  // the purchase day is paid at once
       },
       [](ClaimOnceTest& t) {
         if (TimeManager::Instance()->Now().Value() != kStart) return false;
         t.SetNow(kStart + 2 * kDay);  // the day change pays the two days since
         return true;
       },
       [](ClaimOnceTest& t) { return t.Balance(ResourceType::Gem); }, 200},
  };
}

TEST_F(ClaimOnceTest, AKilledSaveNeitherRepeatsNorLosesAClaim) {
  for (const Claim& c : Claims()) {
    SCOPED_TRACE(c.name);
    // How many files the claim writes when nothing goes wrong.
    FreshPlayer();
    c.prepare(*this);
    const int before = c.measure(*this);
    ASSERT_TRUE(ClaimKilledAfter(c, 0));
    ASSERT_EQ(c.measure(*this), before + c.reward);
    const int files = killer_.saves;
    ASSERT_GT(files, 0);

    for (int kill = 1; kill <= files; ++kill) {
      SCOPED_TRACE("killed after file " + std::to_string(kill) + " of " + std::to_string(files));
      FreshPlayer();
      c.prepare(*this);
      ClearLog();
      const int base = c.measure(*this);
      ClaimKilledAfter(c, kill);
      EXPECT_EQ(c.measure(*this), base + c.reward);
      ClaimKilledAfter(c, 0);  // claiming again: refused, or (fast patrols) not before the next day
      EXPECT_EQ(c.measure(*this), base + c.reward);
      // The next save that gets through writes the reward together with its claim.
      Manager().SaveAllData();
      Restart();
      EXPECT_EQ(c.measure(*this), base + c.reward);
      ClaimKilledAfter(c, 0);
      EXPECT_EQ(c.measure(*this), base + c.reward);
    }
  }
}

TEST_F(ClaimOnceTest, AGameStoppedAtAnyStepOfTheClaimsCommitFindsTheRewardOnceOrNotAtAll) {
  for (const Claim& c : Claims()) {
    SCOPED_TRACE(c.name);
    FreshPlayer();
    c.prepare(*this);
    ClaimStoppedAfter(c, 0);
    const int steps = steps_;
    // One commit of several files: staged files, the journal, the replacements, the journal removed.
    ASSERT_GE(steps, 4);

    for (int stop = 1; stop <= steps; ++stop) {
      SCOPED_TRACE("stopped after step " + std::to_string(stop) + " of " + std::to_string(steps));
      FreshPlayer();
      c.prepare(*this);
      Manager().SaveAllData();  // what the claim starts from is on disk, as the callers of draws save
      const int base = c.measure(*this);
      ClaimStoppedAfter(c, stop);
      Restart();  // a new run of the game, from what reached the disk
      const int granted = c.measure(*this) - base;
      EXPECT_TRUE(granted == 0 || granted == c.reward) << "granted " << granted;
      // The claim mark matches: claiming now pays only what the disk did not have yet.
      ClaimKilledAfter(c, 0);
      EXPECT_EQ(c.measure(*this), base + c.reward);
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(engine::Storage::PersistentDataPath()) /
                                           UserDataManager::kSaveJournalName));
    }
  }
}

}  // namespace
