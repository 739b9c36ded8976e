// The profile with the other user data: a first start, the master level's reward, and the energy cap
// of the monthly card.
#include "tests/userdata/ProgressFixture.h"

namespace {

class ProfileProgressTest : public progresstest::ProgressTest {
 protected:
  void SetEnergy(int energy) {
    const int balance = Balance(ResourceType::Energy);
    if (energy >= balance) {
      Profile().AddResource(ResourceType::Energy, energy - balance);
    } else {
      ASSERT_TRUE(Profile().UseResource(ResourceType::Energy, balance - energy));
    }
  }
};

TEST_F(ProfileProgressTest, FirstStartOfTheSixClassesWritesOnlyTheInventory) {
  Manager().Initialize();
  for (const UserDataType type : kUserDataTypes) {
    const std::filesystem::path file =
        std::filesystem::path(engine::Storage::PersistentDataPath()) / UserDataManager::FileName(type);
    EXPECT_EQ(std::filesystem::exists(file), type == UserDataType::Item) << UserDataManager::FileName(type);
  }
  EXPECT_EQ(Profile().DataVersion(), UserDataDefault::DATA_VERSION);
}

TEST_F(ProfileProgressTest, MasterLevelUpGrantsItsRewardOnce) {
  Start();
  const int gems = Balance(ResourceType::Gem);
  EXPECT_FALSE(Profile().MasterLevelUp());  // the level's quests are not all claimed
  Quests().ResetLevelQuest(nullptr);        // nothing left to claim
  ASSERT_TRUE(Profile().MasterLevelUp());
  EXPECT_EQ(Profile().MasterLv().Value(), 1);
  EXPECT_EQ(Balance(ResourceType::Gem), gems + 50);
  EXPECT_NE(FileJson(UserDataType::Default).find(R"("ML":1)"), std::string::npos);
  EXPECT_EQ(PlayWaitList(), std::vector<std::string>{"BaseItemListPopupView"});
  EXPECT_FALSE(Profile().MasterLevelUp());  // no row for the next level
  EXPECT_EQ(Balance(ResourceType::Gem), gems + 50);
  EXPECT_TRUE(PlayWaitList().empty());
}

TEST_F(ProfileProgressTest, MonthlyCardAtStartRaisesTheEnergyCap) {
  // Without the card the cap is 60: 79 energy earns nothing.
  Start();
  SetEnergy(79);
  SetNow(now_ + 301);
  RunFrames(61);
  EXPECT_EQ(Balance(ResourceType::Energy), 79);

  // With the card at start-up the run's cap is 80.
  Shop().AddMonthlyCard();
  Restart();
  SetEnergy(79);
  for (const int expected : {80, 80}) {
    SetNow(now_ + 301);
    RunFrames(61);
    EXPECT_EQ(Balance(ResourceType::Energy), expected);
  }
}

}  // namespace
