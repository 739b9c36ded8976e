// The shop records: offers and their limits by reset period, timed offers, draw buttons and the draw
// meter, and the monthly cards' days.
#include <filesystem>
#include <fstream>

#include "app/PurchaseManager.h"
#include "engine/services/SandboxStore.h"
#include "tests/userdata/ProgressFixture.h"

namespace {

using progresstest::ProgressTest;

class ShopTest : public ProgressTest {
 protected:
  // 00:00 UTC+4 of the first day (kStart is 12:00 that day, a Tuesday).
  static constexpr int64_t kDayStart = kStart - 12 * 3600;

  void Buy(const std::string& key) { Shop().GetProductData(key)->Purchase(); }
  // Moves to `hours` past midnight of the day `days` after the first one.
  void GoTo(int days, int hours) { SetNow(kDayStart + days * kDay + hours * 3600); }
};

TEST_F(ShopTest, LimitsStartAgainWithTheirPeriod) {
  Start();
  Buy("Free");
  EXPECT_TRUE(Shop().IsAvailable("Free"));  // no limit
  EXPECT_EQ(Shop().GetProductData("Free")->RemainCount(), 0);
  for (int i = 0; i < 3; ++i) Buy("Weekly");
  Buy("Daily");
  Buy("Daily");
  Buy("Monthly");
  EXPECT_FALSE(Shop().IsAvailable("Weekly"));
  EXPECT_FALSE(Shop().IsAvailable("Monthly"));
  EXPECT_FALSE(Shop().IsAvailable("Daily"));
  EXPECT_FALSE(Shop().IsAvailable("AtLevel"));  // not listed

  GoTo(1, 1);  // Wednesday: a new day, the same week
  EXPECT_TRUE(Shop().IsAvailable("Daily"));
  EXPECT_FALSE(Shop().IsAvailable("Weekly"));
  GoTo(6, 1);  // Monday: a new ISO week
  EXPECT_TRUE(Shop().IsAvailable("Weekly"));
  EXPECT_EQ(Shop().GetProductData("Weekly")->RemainCount(), 3);
  EXPECT_EQ(Shop().GetProductData("Weekly")->Time(), now_);
  EXPECT_EQ(Shop().GetProductData("Weekly")->PurchaseCount(), 3);
  EXPECT_FALSE(Shop().IsAvailable("Monthly"));
  GoTo(26, 1);  // 1 February: a new month
  EXPECT_TRUE(Shop().IsAvailable("Monthly"));
}

TEST_F(ShopTest, ATimedOfferLastsItsSecondsFromItsListing) {
  Start();
  const int64_t listed = Shop().GetProductData("Timed")->Time();
  EXPECT_EQ(listed, kStart);
  SetNow(listed + 86400);  // Wednesday noon, the last second of the window
  EXPECT_TRUE(Shop().IsAvailable("Timed"));
  SetNow(listed + 86401);
  EXPECT_FALSE(Shop().IsAvailable("Timed"));
  GoTo(6, 1);  // its weekly reset starts the window again
  EXPECT_TRUE(Shop().IsAvailable("Timed"));
}

TEST_F(ShopTest, AnOfferWhoseRowIsGoneLeavesAtTheNextDayChange) {
  const std::filesystem::path file = std::filesystem::path(engine::Storage::PersistentDataPath()) / "wv_shp";
  std::ofstream(file, std::ios::binary) << UtilEncryption::Encrypt(R"({"PD":{"Gone":{"T":1,"RC":1}}})");
  Start();
  EXPECT_NE(Shop().GetProductData("Gone"), nullptr);
  EXPECT_FALSE(Shop().IsAvailable("Gone"));
  GoTo(1, 1);
  EXPECT_EQ(Shop().GetProductData("Gone"), nullptr);
  EXPECT_NE(Shop().GetProductData("Free"), nullptr);
}

// Draw rows whose drop is missing or weighs nothing are refused when the table loads: their button
// never shows. A meter whose reward drop is gone keeps what the player filled.
TEST_F(ShopTest, DrawRowsThatCannotRollAreRefusedAndAMeterWithoutItsRewardKeepsItsCount) {
  Write<Tamborel::Table::TableDropItem>("DropItem", {"isDuplication", "itemKeys", "itemWeights", "itemCount"},
                                        {{"DrawPool", "true", "Item_Unit7", "1", "1"},
                                         {"Weightless", "true", "Item_Unit7,Item_Unit6", "0,0", "1,1"}});
  Write<Tamborel::Table::TableDrawItem>(
      "DrawItem",
      {"category", "index", "dropItem", "drawCnt", "drawResource", "resetType", "limitCnt", "drawCost"},
      {{"Draw10", "0", "0", "DrawPool", "10", "DrawCost", "None", "0", "10"},
       {"DrawGone", "0", "1", "NoSuchDrop", "1", "DrawCost", "None", "0", "1"},
       {"DrawZero", "0", "2", "Weightless", "1", "DrawCost", "None", "0", "1"},
       {"DrawNone", "0", "3", "DrawPool", "0", "DrawCost", "None", "0", "1"}});
  Start();
  EXPECT_TRUE(Shop().IsAvailableDraw("Draw10"));
  for (const char* key : {"DrawGone", "DrawZero", "DrawNone"}) {
    EXPECT_FALSE(Shop().IsAvailableDraw(key)) << key;
    EXPECT_TRUE(Logged(engine::LogType::Error, std::string("DrawItem \"") + key)) << key;
  }
  // DRAW_REWARD_DATA names "DrawRewardDrop", which this DropItem table lacks.
  for (int i = 0; i < 11; ++i) Shop().Draw("Draw10");
  ASSERT_TRUE(Shop().IsAvailableReward());
  EXPECT_FALSE(Shop().GetDrawReward());
  EXPECT_EQ(Shop().DrawReward().Value(), 110);
}

TEST_F(ShopTest, DrawButtonsAndTheDrawMeter) {
  Start();
  EXPECT_TRUE(Shop().IsAvailableAD());
  EXPECT_TRUE(Shop().Draw("Draw00000"));
  EXPECT_TRUE(Shop().Draw("Draw00000"));
  EXPECT_FALSE(Shop().IsAvailableAD());  // two a day
  for (int i = 0; i < 13; ++i) Shop().Draw("Draw10");
  EXPECT_EQ(Shop().DrawCount(), 132);
  ASSERT_TRUE(Shop().IsAvailableReward());
  EXPECT_TRUE(Shop().GetDrawReward());
  EXPECT_EQ(Shop().DrawReward().Value(), 32);  // what is above the threshold carries over
  EXPECT_NE(Items().GetShooterData("Unit6"), nullptr);
  EXPECT_FALSE(Shop().GetDrawReward());

  // A button without its DrawItem row answers false and records nothing.
  EXPECT_FALSE(Shop().IsAvailableDraw("NoSuchDraw"));
  EXPECT_FALSE(Shop().Draw("NoSuchDraw"));
  EXPECT_TRUE(Logged(engine::LogType::Warning, "NoSuchDraw"));
  EXPECT_EQ(Shop().DrawCount(), 132);
  GoTo(1, 1);
  EXPECT_TRUE(Shop().IsAvailableAD());
  Manager().SaveAllData();
  EXPECT_NE(FileJson(UserDataType::Shop)
                .find(R"("Draw00000":{"T":)" + std::to_string(now_) + R"(,"RC":2,"PC":2,"RemainCount":2})"),
            std::string::npos);
}

TEST_F(ShopTest, MonthlyCardDaysAcrossAPurchaseAnAbsenceAndTheExpiry) {
  Start();
  Shop().AddMonthlyCard();
  const int64_t expiry = kDayStart + 30 * kDay;
  EXPECT_EQ(Shop().RemainMonthlyCard(), expiry - now_);
  EXPECT_EQ(Shop().MonthlyCardRewardTime(), kDayStart);
  EXPECT_EQ(Balance(ResourceType::Gem), 100);  // the purchase day at once
  // Buying again while it runs: 31 more days (the expiry lies on a day start), nothing at once.
  Shop().AddMonthlyCard();
  EXPECT_EQ(Shop().RemainMonthlyCard(), expiry + 31 * kDay - now_);
  EXPECT_EQ(Balance(ResourceType::Gem), 100);

  GoTo(3, 2);  // three days later: three days at once
  EXPECT_EQ(Balance(ResourceType::Gem), 400);
  EXPECT_EQ(Shop().MonthlyCardRewardTime(), kDayStart + 3 * kDay);
  GoTo(3, 20);  // the same day: nothing more
  EXPECT_EQ(Balance(ResourceType::Gem), 400);
  GoTo(80, 1);  // long after the expiry: every day up to and including the one that starts at it
  EXPECT_EQ(Balance(ResourceType::Gem), 100 * 62);
  EXPECT_EQ(Shop().MonthlyCardRewardTime(), expiry + 31 * kDay);
  EXPECT_FALSE(Shop().IsAvailableMonthlyCard());
  // Bought again after running out: it starts from the purchase, with the purchase day at once.
  Shop().AddMonthlyCard();
  EXPECT_EQ(Shop().RemainMonthlyCard(), kDayStart + 110 * kDay - now_);
  EXPECT_EQ(Balance(ResourceType::Gem), 100 * 63);
}

TEST_F(ShopTest, AClockSetBackGrantsNoDayTwice) {
  Start();
  Shop().AddSpecialMonthlyCard();
  EXPECT_EQ(Balance(ResourceType::Gem), 200);
  GoTo(5, 1);
  EXPECT_EQ(Balance(ResourceType::Gem), 1200);
  GoTo(2, 1);  // the clock set back three days: a day change, but no day is due
  EXPECT_EQ(Balance(ResourceType::Gem), 1200);
  EXPECT_EQ(Shop().SpecialMonthlyCardRewardTime(), kDayStart + 5 * kDay);
  Shop().AddSpecialMonthlyCard();  // bought again meanwhile: the paid days stay paid
  EXPECT_EQ(Shop().SpecialMonthlyCardRewardTime(), kDayStart + 5 * kDay);
  GoTo(6, 1);  // the clock right again: only the new day
  EXPECT_EQ(Balance(ResourceType::Gem), 1400);
}

}  // namespace

namespace {

TEST_F(ShopTest, ACardIsExtendedOnlyWhenItsPurchaseSucceeds) {
  Start();
  auto store = std::make_unique<engine::SandboxStore>();
  engine::SandboxStore* sandbox = store.get();
  engine::StoreService::Current().SetProvider(std::move(store));
  PurchaseManager::Instance()->Initialize(Container());
  sandbox->SetDecision(engine::SandboxStore::Decision::Hold);
  int completed = 0;
  const auto finish = [&] {
    PlayWaitList();
    RunFrames(40);
  };

  Shop().PurchaseMonthlyCard([&] { ++completed; });
  RunFrames(5);
  sandbox->DeclineHeld();
  finish();
  EXPECT_FALSE(Shop().IsAvailableMonthlyCard());
  EXPECT_EQ(completed, 0);

  Shop().PurchaseSpecialMonthlyCard([&] { ++completed; });
  RunFrames(5);
  sandbox->ApproveHeld();
  finish();
  EXPECT_TRUE(Shop().IsAvailableSpecialMonthlyCard());
  EXPECT_EQ(completed, 1);
  // The row's own drop (7 gems here), then the purchase day of the card (200).
  EXPECT_EQ(Balance(ResourceType::Gem), 207);
}

}  // namespace
