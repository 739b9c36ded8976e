// Purchase routing: each payment type, the store's confirmation, the queue behind the input block, and
// the block lifted however a request ends.
#include "app/AdsManager.h"
#include "app/PurchaseManager.h"
#include "engine/di/Container.h"
#include "engine/services/SandboxStore.h"
#include "tests/userdata/ProgressFixture.h"

namespace {

using progresstest::ProgressTest;

// Adverts whose answers the test gives.
class ScriptedAds final : public engine::RewardedAdProvider {
 public:
  bool ready = true;
  std::string Name() const override { return "scripted"; }
  void Initialize() override {}
  void Load(const std::string&) override {}
  bool IsReady(const std::string&) const override { return ready; }
  void Show(const std::string&) override {}
  void ShowDiagnostics() override {}
  // Load and Show do nothing, so a request hears of its advert only when the test calls this,
  // which emits the event at once.
  void Say(engine::RewardedAdEventType type) const {
    engine::RewardedAdEvent e;
    e.type = type;
    Emit(e);
  }
};

// Fixture with its own small shop table. The services own the store and advert providers; sandbox
// and adverts are plain pointers, taken before the move and valid only while those providers stay
// installed.
class PurchaseTest : public ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    const std::vector<std::string> columns = {
        "shopType",    "category",     "index", "inapp", "titleStr",  "descStr",       "titleImg",
        "item",        "purchaseType", "price", "time",  "resetType", "purchaseCount", "displayCondition",
        "displayValue"};
    // The values begin with the row's key, which columns does not list: 16 values stand against 15
    // names, so the second value, "Shop", is the shopType. Keep both lists in step.
    const auto row = [](const char* key, const char* inapp, const char* item, const char* type,
                        const char* price, const char* count, const char* condition = "None",
                        const char* value = "") {
      return std::vector<std::string>{key,  "Shop", "0",   "0", inapp,  "t",   "d",       "i",
                                      item, type,   price, "0", "None", count, condition, value};
    };
    // The rows that grant something share Reward_Last, worth 7 gems in these tests. Hidden asks
    // for PlanetLv 9999, which the fixture's progress does not reach.
    Write<Tamborel::Table::TableShop>(
        "Shop", columns,
        {row("FreeEmpty", "", "", "Free", "0", "0"), row("CoinGems", "", "Reward_Last", "Coin", "50", "2"),
         row("GemGems", "", "Reward_Last", "Gem", "10", "0"),
         row("AdGems", "", "Reward_Last", "Ads", "0", "1"),
         row("RealGems", "wv_gem_100", "Reward_Last", "Inapp", "0", "0"),
         row("NoStoreId", "", "Reward_Last", "Inapp", "0", "0"),
         row("Hidden", "", "Reward_Last", "Gem", "10", "0", "PlanetLv", "9999")});
    Start();
    auto store = std::make_unique<engine::SandboxStore>();
    sandbox = store.get();
    engine::StoreService::Current().SetProvider(std::move(store));
    auto ads = std::make_unique<ScriptedAds>();
    adverts = ads.get();
    engine::RewardedAdService::Current().SetProvider(std::move(ads));
    AdsManager::Instance()->Initialize();
    AdsManager::Instance()->InitializeRewardedAds();
    manager = PurchaseManager::Instance();
    manager->Initialize(Container());
  }
  bool Blocked() {
    engine::Transform* block = Popups().transform().Find("BlockCanvas/Block");
    return block && block->gameObject().activeSelf();
  }
  // Notes the name with + for true and - for false. The shared list shows the order of the answers
  // and whether one came twice.
  std::function<void(bool)> Record(const std::string& name) {
    return [this, name](bool ok) { answers.push_back(name + (ok ? "+" : "-")); };
  }
  int Gems() { return Balance(ResourceType::Gem); }
  // Plays the waiting popups, then runs 40 frames so that a request held up by them can end and
  // lift the block.
  void Finish() {
    PlayWaitList();
    RunFrames(40);
  }

  engine::SandboxStore* sandbox = nullptr;
  ScriptedAds* adverts = nullptr;
  PurchaseManager* manager = nullptr;
  std::vector<std::string> answers;
};

TEST_F(PurchaseTest, FreeRowWithoutAnItemCountsSavesAndAnswersAtOnce) {
  const int before = Shop().TotalPurchaseCount();
  manager->Purchase("FreeEmpty", Record("free"));
  // No frame has run yet, so the answer must come from inside the Purchase call; only the block is
  // given two frames to go.
  EXPECT_EQ(answers, std::vector<std::string>{"free+"});
  EXPECT_EQ(Shop().TotalPurchaseCount(), before + 1);
  RunFrames(2);
  EXPECT_FALSE(Blocked());
}

TEST_F(PurchaseTest, EachPaymentTypeTakesItsPriceOrChangesNothing) {
  // Coins short: the shortage toast, false, nothing counted.
  manager->Purchase("CoinGems", Record("coin"));
  Finish();
  EXPECT_EQ(answers, std::vector<std::string>{"coin-"});
  EXPECT_EQ(Shop().GetProductData("CoinGems")->PurchaseCount(), 0);
  // 60 coins less the price of 50 leave 10, and 10 gems plus the 7 granted make 17.
  Profile().AddResource(ResourceType::Coin, 60);
  Profile().AddResource(ResourceType::Gem, 10);
  manager->Purchase("CoinGems", Record("coin"));
  Finish();
  EXPECT_EQ(Balance(ResourceType::Coin), 10);
  EXPECT_EQ(Gems(), 17);
  EXPECT_EQ(Shop().GetProductData("CoinGems")->PurchaseCount(), 1);
  manager->Purchase("GemGems", Record("gem"));
  Finish();
  EXPECT_EQ(Gems(), 14);  // 10 paid, 7 granted
  EXPECT_EQ(answers, (std::vector<std::string>{"coin-", "coin+", "gem+"}));
  EXPECT_FALSE(Blocked());
}

TEST_F(PurchaseTest, RealMoneyIsGrantedOnlyOnTheStoresConfirmation) {
  // Hold stays in force for the whole test: a request the store accepts waits until DeclineHeld or
  // ApproveHeld answers it.
  sandbox->SetDecision(engine::SandboxStore::Decision::Hold);
  manager->Purchase("RealGems", Record("declined"));
  RunFrames(5);
  EXPECT_TRUE(Blocked());
  EXPECT_EQ(Gems(), 0);  // nothing before the store has answered
  sandbox->DeclineHeld();
  Finish();
  EXPECT_EQ(Gems(), 0);
  manager->Purchase("RealGems", Record("approved"));
  RunFrames(5);
  sandbox->ApproveHeld();
  Finish();
  EXPECT_EQ(Gems(), 7);
  // Nothing held is released for this row: with an empty inapp the request must end false by
  // itself.
  manager->Purchase("NoStoreId", Record("no product"));  // a row the store cannot sell
  Finish();
  EXPECT_EQ(Gems(), 7);
  EXPECT_EQ(answers, (std::vector<std::string>{"declined-", "approved+", "no product-"}));
  EXPECT_FALSE(Blocked());
}

TEST_F(PurchaseTest, QueuedRequestsRunInOrderBehindOneBlock) {
  Profile().AddResource(ResourceType::Gem, 30);
  manager->Purchase("GemGems", Record("first"));
  manager->Purchase("FreeEmpty", Record("second"));
  // The running request is not counted, only the one waiting behind it.
  EXPECT_EQ(manager->QueuedCount(), 1u);
  RunFrames(5);
  EXPECT_TRUE(answers.size() == 1 && answers[0] == "first+");  // the second waits for the first's popups
  EXPECT_TRUE(Blocked());
  Finish();
  EXPECT_EQ(answers, (std::vector<std::string>{"first+", "second+"}));
  EXPECT_FALSE(Blocked());
}

TEST_F(PurchaseTest, AnErrorInsideARequestEndsItAndTheQueueGoesOn) {
  // The exception must stay inside the manager; if it came out of Purchase, the next request would
  // never be made.
  manager->Purchase("FreeEmpty", [](bool) { throw std::runtime_error("a requester that fails"); });
  manager->Purchase("FreeEmpty", Record("next"));
  RunFrames(5);
  EXPECT_EQ(answers, std::vector<std::string>{"next+"});
  EXPECT_TRUE(Logged(engine::LogType::Error, "a requester that fails"));
  EXPECT_FALSE(Blocked());
}

TEST_F(PurchaseTest, AnErrorInsideAnIndependentPurchaseAnswersItFalse) {
  // Armed after SetUp, so that no save made there uses the countdown up.
  killer_.countdown = 1;  // the purchase's save fails
  manager->IndependentPurchase("FreeEmpty", Record("cell"));
  RunFrames(5);
  EXPECT_EQ(answers, std::vector<std::string>{"cell-"});
  EXPECT_TRUE(Logged(engine::LogType::Error, "killed during a save"));
}

TEST_F(PurchaseTest, ARequestAfterTheInjectingScopeIsGoneIsAnsweredFalse) {
  {
    engine::ContainerBuilder builder;
    const std::unique_ptr<engine::Container> scope = builder.Build();
    // The manager outlives this container, so a later request must notice that the scope is gone
    // instead of reaching into it.
    manager->Initialize(*scope);
  }  // disposed and freed before any other scope injects the manager
  manager->Purchase("FreeEmpty", Record("late"));
  EXPECT_EQ(answers, std::vector<std::string>{"late-"});
  EXPECT_FALSE(Blocked());
}

TEST_F(PurchaseTest, UnlistedOrMissingRowsAreAnsweredFalse) {
  manager->Purchase("Hidden", Record("hidden"));
  manager->Purchase("NoSuchRow", Record("missing"));
  manager->IndependentPurchase("NoSuchRow", Record("independent"));
  // No frames are run: the refusals are given during the calls, in the order of the calls.
  EXPECT_EQ(answers, (std::vector<std::string>{"hidden-", "missing-", "independent-"}));
  EXPECT_FALSE(Blocked());
}

TEST_F(PurchaseTest, AnAdvertThatNeverAnswersFailsAfterItsTimeAndLiftsTheBlock) {
  manager->Purchase("AdGems", Record("silent"));
  RunFrames(60);
  EXPECT_TRUE(Blocked());
  EXPECT_TRUE(answers.empty());
  // The limit is 60 * 35 = 2100 frames, or 35 seconds at 60 frames a second; the wait stops at the
  // first answer.
  RunUntil([&] { return !answers.empty(); }, 60 * 35);
  EXPECT_EQ(answers, std::vector<std::string>{"silent-"});
  RunFrames(40);
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(Gems(), 0);
  // A watched advert pays; its late reward for the timed-out request changed nothing.
  manager->Purchase("AdGems", Record("watched"));
  // The request gets two frames to start its advert, because Say does not keep an event for later.
  RunFrames(2);
  adverts->Say(engine::RewardedAdEventType::RewardReceived);
  Finish();
  EXPECT_EQ(Gems(), 7);
  EXPECT_EQ(answers.back(), "watched+");
}

}  // namespace
