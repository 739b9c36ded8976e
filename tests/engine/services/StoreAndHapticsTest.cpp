/*
 * Exercises the purchase and vibration services through their Current() instances, swapping
 * providers to see how each service reacts. A purchase goes from Buy through StoreService to the
 * installed provider, and its answer comes back on a later frame through a callback that appends
 * to outcomes. The store tests therefore run at least one frame between buying and checking an
 * answer. The haptics test feeds preset numbers to the service and reads the result from the log,
 * then from a counting provider.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/services/Haptics.h"
#include "engine/services/SandboxStore.h"
#include "engine/services/Store.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::PurchaseOutcome;
using engine::SandboxStore;
using engine::StoreService;

class StoreTest : public wvtest::EngineTest {
 protected:
  StoreService& store() { return StoreService::Current(); }
  // The reference form of dynamic_cast throws std::bad_cast when the installed provider is of
  // another type, so this works only while a SandboxStore is in place.
  SandboxStore& sandbox() { return dynamic_cast<SandboxStore&>(store().Provider()); }
  engine::PurchaseRequestId Buy(const std::string& product) {
    // Answers are appended in the order they arrive, so an index into outcomes is an arrival
    // position, not a request id. The callback holds the fixture's address and must not run after
    // the test object is gone.
    return store().Purchase(product, [this](const PurchaseOutcome& o) { outcomes.push_back(o); });
  }
  std::vector<PurchaseOutcome> outcomes;
};

TEST_F(StoreTest, TheSandboxGrantsOnlyOnItsConfirmation) {
  EXPECT_TRUE(store().Provider().IsSandbox());
  EXPECT_NE(store().Provider().Note().find("no money is charged"), std::string::npos);

  Buy("gem_pack_1");
  EXPECT_TRUE(outcomes.empty()) << "never answered inside Purchase";
  RunFrames(1);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_TRUE(outcomes[0].granted);
  EXPECT_EQ(outcomes[0].productId, "gem_pack_1");
  EXPECT_EQ(outcomes[0].transactionId, "sandbox-1");
  EXPECT_TRUE(Logged(engine::LogType::Log, "sandbox, no money was charged"));

  sandbox().SetDecision(SandboxStore::Decision::Decline);
  Buy("gem_pack_2");
  // An empty product name is still answered through the callback, with a message of its own, even
  // though the sandbox is set to decline everything at this point.
  Buy("");
  RunFrames(1);
  ASSERT_EQ(outcomes.size(), 3u);
  EXPECT_FALSE(outcomes[1].granted);
  EXPECT_FALSE(outcomes[2].granted);
  EXPECT_EQ(outcomes[2].message, "no product was named");
}

TEST_F(StoreTest, HeldPurchasesWaitForTheStore) {
  sandbox().SetDecision(SandboxStore::Decision::Hold);
  const auto first = Buy("monthly_card");
  const auto second = Buy("starter_pack");
  RunFrames(30);
  EXPECT_TRUE(outcomes.empty());
  EXPECT_TRUE(store().IsPending(first));
  // Holding is not the same as losing: both requests stay pending in the service and held in the
  // sandbox until ApproveHeld, and are then answered in the order they were made.
  EXPECT_EQ(sandbox().HeldCount(), 2u);
  sandbox().ApproveHeld();
  RunFrames(1);
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(outcomes[0].requestId, first);
  EXPECT_EQ(outcomes[1].requestId, second);
  EXPECT_TRUE(outcomes[0].granted && outcomes[1].granted);
  EXPECT_EQ(store().PendingCount(), 0u);
}

TEST_F(StoreTest, EachRequestIsAnsweredExactlyOnce) {
  // A misbehaving store: answers twice, and answers requests it was never given.
  struct Chatty final : engine::StoreProvider {
    std::string Name() const override { return "chatty"; }
    bool IsSandbox() const override { return false; }
    void BeginPurchase(engine::PurchaseRequestId id, const std::string&) override {
      // The first Confirm settles the request. The Decline for the same id and the Confirm for an
      // id never issued are both dropped with a warning, which gives one outcome and two warnings
      // below.
      Confirm(id, "t1");
      Decline(id, "changed my mind");
      Confirm(id + 100, "forged");
    }
  };
  store().SetProvider(std::make_unique<Chatty>());
  Buy("gems");
  RunFrames(1);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_TRUE(outcomes[0].granted);
  EXPECT_EQ(Warnings().size(), 2u);

  // Replacing a store that holds purchases declines them instead of leaving them unanswered.
  auto held = std::make_unique<SandboxStore>();
  // Configured through the local pointer because ownership moves to the service on the next line,
  // which leaves held null.
  held->SetDecision(SandboxStore::Decision::Hold);
  store().SetProvider(std::move(held));
  Buy("gems");
  store().SetProvider(std::make_unique<SandboxStore>());
  RunFrames(1);
  // One outcome comes from the chatty store and one from the purchase that was held when its store
  // was replaced.
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_FALSE(outcomes[1].granted);
  EXPECT_EQ(store().PendingCount(), 0u);
}

class HapticsTest : public wvtest::EngineTest {};

TEST_F(HapticsTest, PresetsAreLoggedAndUnknownOnesRefused) {
  const std::pair<int, const char*> cases[] = {{0, "selection (0)"},
                                               {3, "failure (3)"},
                                               {4, "light impact (4)"},
                                               {6, "heavy impact (6)"},
                                               {8, "soft impact (8)"}};
  for (const auto& [number, text] : cases) {
    engine::HapticsService::Current().Play(number);
    EXPECT_TRUE(Logged(engine::LogType::Log, std::string("Haptics: ") + text)) << number;
  }
  // Without this the "Haptics" lines logged by the valid presets would still be found by the last
  // check of this block.
  ClearLog();
  engine::HapticsService::Current().Play(9);
  engine::HapticsService::Current().Play(-1);
  EXPECT_EQ(Warnings().size(), 2u);
  EXPECT_FALSE(Logged(engine::LogType::Log, "Haptics"));

  struct Counter final : engine::HapticsProvider {
    // The count lives outside the provider because the service takes ownership of the provider,
    // leaving the test no pointer to read it from.
    int* played;
    explicit Counter(int* p) : played(p) {}
    void Play(engine::HapticPreset) override { ++*played; }
  };
  int played = 0;
  engine::HapticsService::Current().SetProvider(std::make_unique<Counter>(&played));
  engine::HapticsService::Current().Play(5);
  EXPECT_EQ(played, 1);
}

}  // namespace
