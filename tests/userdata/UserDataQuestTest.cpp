// The quests of the master level: built from its row, recomputed from the other saves or counted, and
// claimed once.
#include <filesystem>
#include <fstream>

#include "popups/BaseItemListPopup.h"
#include "tests/userdata/ProgressFixture.h"

namespace {

using progresstest::ProgressTest;

class QuestTest : public ProgressTest {
 protected:
  const Quest* Find(const std::string& key) {
    for (const auto& quest : Quests().GetLevelQuestList()) {
      if (quest->Key() == key) return quest.get();
    }
    return nullptr;
  }
  int Value(const std::string& key) { return Find(key)->ValueProperty().Value(); }
  std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (const auto& quest : Quests().GetLevelQuestList()) keys.push_back(quest->Key());
    return keys;
  }
  void Win(int planet, int level) {
    Planet().SetPlayPlanet(planet, level);
    Planet().EndPlanet(PlanetResultType::Success, 0);
  }
};

TEST_F(QuestTest, TheListFollowsTheMasterLevelRowAndTheOtherSaves) {
  Start();
  // The row's key without a quest row is left out.
  EXPECT_EQ(Keys(), (std::vector<std::string>{"QUnitCnt", "QUnitLv", "QStage", "QWins", "QDraw"}));
  EXPECT_EQ(Value("QUnitCnt"), 3);

  Items().AddShooter("Unit4");
  Items().AddShooter("Unit5");
  Profile().AddResource(ResourceType::Coin, 1000);
  Items().LevelUp("Unit1");
  Win(0, 0);
  Win(1, 0);
  Quests().UpdateLevelQuest(QuestType::UnitCnt);
  EXPECT_EQ(Value("QUnitCnt"), 4);  // 5 owned, capped at the target
  EXPECT_EQ(Value("QUnitLv"), 0);   // recomputed only when asked for its type (or all)
  EXPECT_EQ(Value("QStage"), 0);
  Quests().UpdateLevelQuest(QuestType::None);
  EXPECT_EQ(Value("QUnitLv"), 1);
  EXPECT_EQ(Value("QStage"), 1001);
  Win(1, 1);
  Win(1, 2);
  Quests().UpdateLevelQuest(QuestType::None);
  EXPECT_EQ(Value("QStage"), 1002);  // level code 2000, capped

  // Counted kinds move only when reported; any report saves.
  Quests().AddValue(QuestType::PatrolCnt, 1);
  EXPECT_EQ(Value("QWins"), 0);
  Quests().AddValue(QuestType::StageCnt, 1);
  Quests().AddValue(QuestType::StageCnt, 5);
  EXPECT_EQ(Value("QWins"), 2);
  Restart();
  EXPECT_EQ(Value("QWins"), 2);
  EXPECT_EQ(Value("QStage"), 1002);
}

TEST_F(QuestTest, AQuestIsClaimedOnceAtItsTarget) {
  Start();
  EXPECT_FALSE(Quests().IsLevelQuestReward());
  EXPECT_FALSE(Quests().ClearQuest("QUnitCnt"));  // 3 of 4
  Items().AddShooter("Unit4");
  Quests().UpdateLevelQuest(QuestType::UnitCnt);
  EXPECT_TRUE(Quests().IsLevelQuestReward());
  int closed = 0;
  EXPECT_TRUE(Quests().ClearQuest("QUnitCnt", [&] { ++closed; }));
  EXPECT_EQ(closed, 0);  // the callback waits for the list popup to close
  ASSERT_EQ(Shown<BaseItemListPopupView>().size(), 1u);
  for (int frame = 0; frame < 60 && closed == 0; ++frame) {
    Shown<BaseItemListPopupView>()[0]->ViewModel()->Close(true);
    RunFrames(1);
  }
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Balance(ResourceType::Gem), 20);
  EXPECT_FALSE(Quests().ClearQuest("QUnitCnt"));
  EXPECT_FALSE(Quests().ClearQuest("QMissing"));
  EXPECT_EQ(Balance(ResourceType::Gem), 20);
  EXPECT_EQ(Quests().LevelQuestClearCount(), 1);
  EXPECT_FALSE(Quests().IsLevelQuestClear());
  Restart();
  EXPECT_TRUE(Find("QUnitCnt")->IsClear());
  EXPECT_FALSE(Quests().ClearQuest("QUnitCnt"));
  EXPECT_EQ(Balance(ResourceType::Gem), 20);
}

TEST_F(QuestTest, SavedQuestsWhoseRowsAreGoneAreDroppedAtStart) {
  const std::filesystem::path file = std::filesystem::path(engine::Storage::PersistentDataPath()) / "wv_qst";
  std::ofstream(file, std::ios::binary)
      << UtilEncryption::Encrypt(R"({"LQL":[{"K":"QGone","V":3},{"K":"QWins","V":1,"C":true}]})");
  Start();
  EXPECT_EQ(Keys(), (std::vector<std::string>{"QWins"}));
  EXPECT_TRUE(Find("QWins")->IsClear());
  EXPECT_TRUE(Quests().IsLevelQuestClear());

  // An empty master level: the list is empty and counts as cleared.
  Quests().ResetLevelQuest(nullptr);
  EXPECT_TRUE(Keys().empty());
  EXPECT_TRUE(Quests().IsLevelQuestClear());
}

}  // namespace
