// The profile: experience and levels, resources, the energy catch-up and loop, and gems through the
// confirmation and shop popups. Tables are small fixtures written into the test's content folder.
#include <gtest/gtest.h>

#include <fstream>

#include "app/Clock.h"
#include "app/PoolManager.h"
#include "app/TimeManager.h"
#include "engine/di/Container.h"
#include "engine/res/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/store/SystemInfo.h"
#include "popups/OkCancelPopup.h"
#include "popups/PopupManager.h"
#include "popups/PopupTemplates.h"
#include "popups/ShopPopup.h"
#include "tables/TableAsset.h"
#include "tables/generated/TableDefine.h"
#include "tables/generated/TableLevel.h"
#include "tests/support/EngineTest.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataManager.h"

namespace {

using namespace Tamborel::Table;

// Describes one column for the schema; a list column takes its values separated by commas in one
// cell.
FieldInfo Column(std::string name, BasicFieldType type, bool isList) {
  FieldInfo f;
  f.name = std::move(name);
  f.type = type;
  f.isList = isList;
  return f;
}

// Passes the rows through the real table importer and saves the result as the asset JSON that the
// game loads, so a fixture has to satisfy the same parsing as real data. A failed import ends only
// this function: the test is marked as failed and no file is written.
template <class Table>
void WriteTable(const std::filesystem::path& folder, const char* name, const char* sheet,
                std::vector<FieldInfo> fields, std::vector<std::vector<std::string>> rows) {
  SerializeTableSchema schema;
  schema.sheetName = sheet;
  schema.fieldInfos = std::move(fields);
  int n = 3;
  for (auto& r : rows) schema.rows.push_back({std::move(r), n++});
  Table table;
  ASSERT_TRUE(table.Import(schema));
  std::ofstream(folder / (std::string(name) + ".json")) << WriteTableAsset(table);
}

class UserDataDefaultTest : public wvtest::EngineTest {
 protected:
  // The clock source must be set before a profile is made, because InitData() stamps the current
  // time into it. The content folder must exist before the first table is written, since an output
  // stream creates no folders.
  void SetUp() override {
    EngineTest::SetUp();
    engine::SystemInfo::SetDeviceUniqueIdentifierOverride("device-a");
    Clock::SetTimeSource([this] { return now_; });
    // Tables are cached for the whole process, so those of an earlier test would otherwise still
    // answer.
    TableCache::ResetAll();
    const std::filesystem::path content = tempDir() / "content";
    std::filesystem::create_directories(content);
    engine::Resources::SetRoot(content);
    WriteEnergy("30,30,1,300,5");
    const FieldInfo key = Column("key", BasicFieldType::String, false);
    WriteTable<TableLevel>(
        content, "TableLevel", "Level",
        {key, Column("level", BasicFieldType::Int, false), Column("exp", BasicFieldType::Int, false),
         Column("abilityList", BasicFieldType::String, true),
         Column("abilityCost", BasicFieldType::Int, false)},
        {{"L0", "0", "100", "A1,A2,A3", "10"}, {"L1", "1", "200", "B1", "10"}, {"L2", "2", "300", "", "10"}});
  }
  // Drops tables read from this test's folder, and the clock source, whose lambda points at this
  // fixture.
  void TearDown() override {
    TableCache::ResetAll();
    Clock::SetTimeSource({});
    EngineTest::TearDown();
  }
  // Clears the cache as well as writing the file, so a test can change the energy settings after
  // SetUp() and the next lookup reads them. Call it before making the profile that should use
  // them.
  void WriteEnergy(const std::string& values) {
    TableCache::ResetAll();
    WriteTable<TableDefine>(
        tempDir() / "content", "TableDefine", "Define",
        {Column("key", BasicFieldType::String, false), Column("val", BasicFieldType::Float, true),
         Column("strVal", BasicFieldType::String, true)},
        {{"ENERGY_DATA", values, ""}});
  }
  // A profile loaded from a save text (so every member can be set as a file would).
  std::shared_ptr<UserDataDefault> Profile(const std::string& json = "") {
    auto profile = std::make_shared<UserDataDefault>();
    profile->InitData();
    if (!json.empty()) profile->PopulateFromJsonText(json);
    return profile;
  }
  // Relies on the Energy entry that InitData() gives each new profile.
  int Energy(UserDataDefault& profile) { return profile.GetResource(ResourceType::Energy)->Value(); }

  // Seconds. Tests move it directly, and the clock source passes the new value on at the next
  // read.
  int64_t now_ = 1'767'000'000;
};

// Both times in the text equal now_, which shows that they come from the device clock. The order
// of the keys is part of the expectation.
TEST_F(UserDataDefaultTest, NewPlayerProfileIsWrittenAsTheFileFormatSays) {
  const auto profile = Profile();
  EXPECT_EQ(
      profile->ToJsonText(),
      R"({"DV":13,"ML":0,"UL":0,"EP":0,"LPT":1767000000,"LERT":1767000000,"NG":[],"LCL":[1,2,3,4,5,6,7],)"
      R"("RD":{"Energy":30,"DrawCost":1},"RL":-1,"CLAL":[]})");
}

// The levels need 100, 200 and 300. Adding 350 passes level 0 and leaves 250, passes level 1 and
// leaves 50. Exactly 100 is not above the requirement, so the level stays 0. With 10,000 the rise
// ends at level 2, the last row, and the remaining 9,700 is kept although it exceeds 300.
TEST_F(UserDataDefaultTest, ExperienceRisesLevelsOnlyAboveTheRequirement) {
  const struct {
    int add, level, exp;
  } cases[] = {{150, 1, 50}, {350, 2, 50}, {100, 0, 100}, {10'000, 2, 9'700}};
  for (const auto& c : cases) {
    const auto profile = Profile();
    std::vector<int> levels;
    // Subscribing reports the current level at once, so a profile that ends at level 2 gives three
    // values: 0, 1 and 2. Hence the count of level plus one below.
    auto sub = profile->Lv().Subscribe([&](int lv) { levels.push_back(lv); });
    profile->AddExp(c.add);
    EXPECT_EQ(profile->Lv().Value(), c.level) << c.add;
    EXPECT_EQ(profile->Exp().Value(), c.exp) << c.add;
    EXPECT_EQ(levels.size(), static_cast<size_t>(c.level + 1)) << "observers see every level";
    EXPECT_TRUE(std::filesystem::exists(profile->FilePath()));
  }
}

TEST_F(UserDataDefaultTest, ResourcesAreSpentCheckedAndSaturated) {
  const auto profile = Profile();
  // Makes sure the pool manager exists before the shortages below, as toasts are taken from the
  // pool.
  PoolManager::Instance();
  // A missing entry is not the same as a balance of 0: even an amount of 0 is refused until the
  // entry exists. The first UseResource() creates it and answers false, and the second finds 0 and
  // succeeds.
  EXPECT_FALSE(profile->CheckResource(ResourceType::Coin, 0));
  EXPECT_FALSE(profile->UseResource(ResourceType::Coin, 0));  // no entry yet: made at 0, no toast
  EXPECT_TRUE(profile->UseResource(ResourceType::Coin, 0));
  profile->AddResource(ResourceType::Coin, 2'000'000'000);
  // The sum of 4,000,000,000 does not fit in 32 bits, so the balance stops at the largest int32_t.
  profile->AddResource(ResourceType::Coin, 2'000'000'000);
  EXPECT_EQ(profile->GetResource(ResourceType::Coin)->Value(), std::numeric_limits<int32_t>::max());
  // A negative amount is reported and takes nothing away, but the Gem entry is still created at 0.
  profile->AddResource(ResourceType::Gem, -5);
  EXPECT_TRUE(Logged(engine::LogType::Warning, "negative"));
  EXPECT_EQ(profile->GetResource(ResourceType::Gem)->Value(), 0);
  EXPECT_FALSE(profile->UseResource(ResourceType::Gem, 1));  // a shortage leaves the balance
  EXPECT_EQ(profile->GetResource(ResourceType::Gem)->Value(), 0);
  EXPECT_EQ(profile->GetResource(ResourceType::None), nullptr);
  // Exp is not kept as a balance but goes to the level logic: 150 is above the 100 that level 0
  // needs, so the level becomes 1.
  profile->AddResource(ResourceType::Exp, 150);
  EXPECT_EQ(profile->Lv().Value(), 1);
}

// In the first case 1000 s hold three whole ticks of 300 s, so energy goes from 5 to 8 and the
// recharge time moves forward by 900 s, to 100 s ago. In the second 10,000 s hold 33 ticks, which
// would give 38, so the cap of 30 applies and the remainder is dropped.
TEST_F(UserDataDefaultTest, EnergyCatchUpAtStartUp) {
  // Cap 30, one energy per 300 s.
  const struct {
    const char* name;
    int energy;
    int64_t lastAgo;
    int expectEnergy;
    int64_t expectLastAgo;
  } cases[] = {
      {"partial", 5, 1000, 8, 100},        // three ticks; the unfinished 100 s carry over
      {"long absence", 5, 10'000, 30, 0},  // filled to the cap
      {"above the cap", 40, 1000, 40, 0},  // not lowered
      {"clock set back", 5, -5000, 5, 0},  // nothing lost, the tick restarts now
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A negative lastAgo puts the saved recharge time in the future, as when the device clock has
    // been set back.
    const auto profile = Profile(R"({"RD":{"Energy":)" + std::to_string(c.energy) + R"(},"LERT":)" +
                                 std::to_string(now_ - c.lastAgo) + "}");
    profile->CheckEnergy();
    EXPECT_EQ(Energy(*profile), c.expectEnergy);
    EXPECT_EQ(profile->LastEnergyRechargeTime(), now_ - c.expectLastAgo);
  }
}

TEST_F(UserDataDefaultTest, EnergyLoopAddsOnePerTickUpToTheCapAndSaves) {
  // The loop reads the time manager's clock, which the game clock refreshes every second.
  engine::ContainerBuilder builder;
  builder.RegisterInstance(*UserDataManager::Instance());
  const std::unique_ptr<engine::Container> container = builder.Build();
  // The injection starts the game clock; the energy loop would otherwise see no time pass.
  container->Inject(*TimeManager::Instance());
  const auto profile = Profile(R"({"RD":{"Energy":28}})");
  profile->CheckEnergy();
  // Enough frames for one refresh of the game clock. No tick of 300 s has passed, so nothing is
  // added and no file is written.
  RunFrames(61);
  EXPECT_EQ(Energy(*profile), 28);
  EXPECT_FALSE(std::filesystem::exists(profile->FilePath()));
  // Each round moves the clock by exactly one tick. The third finds the cap reached and adds
  // nothing, yet the recharge time still follows the clock, as the last check shows, so no ticks
  // pile up while energy is full.
  for (const int expected : {29, 30, 30}) {
    now_ += 300;
    RunFrames(61);
    EXPECT_EQ(Energy(*profile), expected);
  }
  EXPECT_TRUE(std::filesystem::exists(profile->FilePath()));
  EXPECT_EQ(profile->LastEnergyRechargeTime(), now_);
}

TEST_F(UserDataDefaultTest, ZeroTickIsReportedAndDoesNotHang) {
  // The fourth value is the tick length, here 0, so no number of ticks can be worked out from the
  // elapsed time. The energy must stay at 5, and the test finishing its frames shows that the loop
  // does not spin.
  WriteEnergy("30,30,1,0,5");
  const auto profile = Profile(R"({"RD":{"Energy":5},"LERT":1})");
  profile->CheckEnergy();
  RunFrames(120);
  EXPECT_EQ(Energy(*profile), 5);
  EXPECT_TRUE(Logged(engine::LogType::Error, "ENERGY_DATA"));
}

// The profile owns 10 gems and the tests ask for 50, so UseGem() cannot pay at once and has to go
// through the popups. Its answer arrives only frames later.
class UseGemTest : public UserDataDefaultTest {
 protected:
  void SetUp() override {
    UserDataDefaultTest::SetUp();
    RegisterPopupTemplates();
    PopupManager::Instance()->Initialize();
    profile_ = Profile(R"({"RD":{"Gem":10}})");
    engine::ContainerBuilder builder;
    builder.RegisterInstance(*PopupManager::Instance());
    builder.RegisterInstance(profile_);
    container_ = builder.Build();
    // The popups resolve what they need from this container, so it must hold the same profile that
    // the test checks.
    PopupManager::Instance()->SetResolver(*container_);
  }
  // Null when no such view is open, so the tests assert on it before using it.
  template <class View>
  View* Shown() {
    return PopupManager::Instance()->Canvas()->gameObject().GetComponentInChildren<View>();
  }
  // Starts UseGem and keeps its answer once it has one.
  std::shared_ptr<std::optional<bool>> StartUseGem(int amount) {
    // Shared between the test and the coroutine, so it lives as long as either needs it. An empty
    // optional means that UseGem() is still waiting, which differs from an answer of false.
    auto answer = std::make_shared<std::optional<bool>>();
    Await(profile_->UseGem(amount), answer).Forget();
    return answer;
  }
  // Static with parameters by value: the coroutine frame owns the task and the answer, and nothing
  // depends on the fixture object or the caller's locals.
  static engine::Task<> Await(engine::Task<bool> task, std::shared_ptr<std::optional<bool>> answer) {
    *answer = co_await std::move(task);
  }
  std::shared_ptr<UserDataDefault> profile_;
  std::unique_ptr<engine::Container> container_;
};

TEST_F(UseGemTest, CancelAnswersFalse) {
  const auto answer = StartUseGem(50);
  RunFrames(2);
  auto* confirm = Shown<OkCancelPopupView>();
  ASSERT_NE(confirm, nullptr);
  // Closing the confirmation counts as a refusal: the answer is false and the 10 gems are
  // untouched.
  confirm->CloseButton()->Click();
  RunFrames(3);
  EXPECT_EQ(*answer, std::optional<bool>(false));
  EXPECT_EQ(profile_->GetResource(ResourceType::Gem)->Value(), 10);
}

TEST_F(UseGemTest, BuyingGemsInTheShopAnswersTrue) {
  const auto answer = StartUseGem(50);
  RunFrames(2);
  ASSERT_NE(Shown<OkCancelPopupView>(), nullptr);
  Shown<OkCancelPopupView>()->_okButton->Click();
  RunFrames(2);
  auto* shop = Shown<ShopPopupView>();
  ASSERT_NE(shop, nullptr);
  // Accepting the confirmation is not yet an answer; UseGem() waits until the shop closes.
  EXPECT_FALSE(answer->has_value());
  // The gems must arrive before the shop is closed, because the balance decides the answer after
  // that. 10 and 100 make 110, and the 50 asked for are then spent, which leaves 60.
  profile_->AddResource(ResourceType::Gem, 100);  // stands for a purchase in the shop
  shop->ViewModel()->Close(false);
  RunFrames(3);
  EXPECT_EQ(*answer, std::optional<bool>(true));
  EXPECT_EQ(profile_->GetResource(ResourceType::Gem)->Value(), 60);
}

}  // namespace
